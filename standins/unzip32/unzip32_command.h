// The command function of the stand-in UNZIP32.DLL: extraction ("-x" always replacing, "-u"
// replacing only older files; "-j" without paths), the way the filer's command lines ask.
#pragma once
#include <string>

namespace unzip32 {

// Runs one command line; appends a line per member extracted to *log. 0 or a result code.
int RunCommand(const char* commandLine, std::string* log);

}  // namespace unzip32
