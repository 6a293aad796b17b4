// The members of a RAR archive as the stand-in UNRAR32.DLL shows and extracts them: listed by
// libarchive (RAR 4 and 5, every method, the volumes that follow), with the packed sizes and
// CRCs of the headers themselves.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/rar_format.h"
#include "standins/archive_io/library_archive.h"

namespace unrar32 {

struct Member {
  archive_io::LibraryMember listed;
  uint64_t packedSize = 0;  // the size of its data in the archive (its size when unknown)
  uint32_t crc = 0;
  bool stored = false;
  uint8_t hostOs = 0;
};

// The members of the archive and the volumes that follow it as the headers alone tell them,
// each member split across volumes once (see rar::JoinedVolumes). False when a volume cannot be
// opened or a header not read.
bool ReadHeaders(const std::string& path, std::vector<rar::Member>* members);

// False when the file cannot be opened or is no readable RAR archive.
bool ReadMembers(const char* path, std::vector<Member>* members);

// The member's name in Shift-JIS as stored ('/' or '\' between its parts).
inline std::string ShiftJisName(const Member& member) { return member.listed.name; }

}  // namespace unrar32
