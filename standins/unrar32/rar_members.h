// The members of a RAR archive as the stand-in UNRAR32.DLL shows and extracts them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/rar_format.h"

namespace unrar32 {

// False when the file cannot be opened or is no readable RAR archive.
bool ReadMembers(const char* path, std::vector<rar::Member>* members);

// The member's name in Shift-JIS as stored ('/' or '\' between its parts).
std::string ShiftJisName(const rar::Member& member);

// The member's modification time (RAR 4 keeps local DOS time, RAR 5 seconds since 1970).
FILETIME MemberTime(const rar::Member& member);

}  // namespace unrar32
