// The command function of the stand-in ZIP32J.DLL: creating and adding to ZIP archives
// (stored or deflated, levels 0-9, recursing, moving, without paths, DOS short names) and
// turning an archive into a self-extracting program ("--sfx").
#pragma once
#include <string>

namespace zip32j {

// Runs one command line; appends a line per member added to *log. 0 or a result code.
int RunCommand(const char* commandLine, std::string* log);

}  // namespace zip32j
