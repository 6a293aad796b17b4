// The members of an ARJ archive file, read header by header while their data are stepped over.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/arj_archive.h"

namespace unarj32j {

// Every member's header; false when the file is no ARJ archive or a header is damaged.
bool ReadMembers(const std::string& path, std::vector<arj::Member>* members);

// The member's modification time, and the same as a local DOS date and time.
FILETIME ModifiedTime(const arj::Member& member);
void DosModified(const arj::Member& member, WORD* date, WORD* time);

}  // namespace unarj32j
