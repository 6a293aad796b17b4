// The command function of the stand-in CAB32.DLL: extraction ("-x" with "-o" replacing and
// "-n" replacing only older files) of stored and MSZIP folders, and creation ("-a", "-r")
// stored or with MSZIP ("-mz"); LZX, Quantum and self-extracting output are refused with a
// code.
#pragma once
#include <string>

#include "core/cab_format.h"

namespace cab32 {

int RunCommand(const char* commandLine, std::string* log);

// A member's name in Shift-JIS (names flagged UTF-8 converted).
std::string ShiftJisName(const cab::File& file);

}  // namespace cab32
