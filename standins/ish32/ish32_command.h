// The command function of the stand-in ISH32.DLL: "/s FILE /f=DIR" writes FILE as ISH text
// into DIR (named after the file, extension ".ish"), "/q FILE /f=DIR" decodes the ISH text
// FILE into DIR under the name its header gives. Without "/f=" the file's own directory is
// taken. The text form is the stand-in's own (core/ish_text.h).
#pragma once
#include <string>

namespace ish32 {

// Runs one command line; appends a line for the file handled to *log. 0 or a result code.
int RunCommand(const char* commandLine, std::string* log);

// Whether path holds ISH text that decodes completely and matches its checks.
bool IsIshFile(const char* path);

// What the library says it is, for a command line without a command.
extern const char kVersionText[];

}  // namespace ish32
