// The command function of the stand-in UNARJ32J.DLL: "e" extracts without paths, "x" with
// them, "l" lists; "-u" replaces only older files, "-c" (or neither) replaces any, "-i" hides the
// progress window. Other switches ("-jd") change nothing here.
#pragma once
#include <string>

namespace unarj32j {

// Runs one command line; appends a line per member handled to *log. 0 or a result code.
int RunCommand(const char* commandLine, std::string* log);

}  // namespace unarj32j
