// The command function of the stand-in UNRAR32.DLL: extraction ("-x") through libarchive,
// keeping existing files ("-o-"), replacing older ones ("-u") or always replacing ("-o").
#pragma once
#include <string>

namespace unrar32 {

// Runs one command line; appends a line per member extracted to *log. 0 or a result code.
int RunCommand(const char* commandLine, std::string* log);

}  // namespace unrar32
