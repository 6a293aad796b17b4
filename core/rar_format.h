// The RAR container, versions 4 and 5: the members of an archive read header by header
// through a random-access source, their data skipped. Decompression is not done here: a
// member tells whether its data is stored as it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/zip_format.h"

namespace rar {

struct Member {
  std::string name;     // as stored, '/' or '\' between parts; UTF-8 when utf8 is set
  bool utf8 = false;
  bool directory = false;
  bool stored = false;     // the data is the file itself
  bool encrypted = false;
  bool split = false;      // continued from or into another volume
  bool fromPrevious = false, intoNext = false;  // which way it is continued
  uint64_t size = 0, packedSize = 0;
  uint64_t dataOffset = 0;
  bool hasCrc = false;
  uint32_t crc = 0;
  uint32_t dosDateTime = 0;  // RAR 4: date in the high half, time in the low
  bool hasUnixTime = false;  // RAR 5: seconds since 1970
  uint32_t unixTime = 0;
  uint32_t attributes = 0;
  uint8_t hostOs = 0;
  int version = 4;
};

// The members in archive order. False when the source is not a RAR archive or a header is
// damaged or leaves the source; headers after the end mark are not read.
bool ReadMembers(zip::Source& source, std::vector<Member>* members);

// The members of a set of volumes (each volume's members in order), each member once: a member
// split across volumes keeps its first piece's fields, the packed sizes of all its pieces, and
// the CRC of its last piece, which covers the whole file (the others cover their own piece).
// One whose first or last piece is missing stays split.
std::vector<Member> JoinedVolumes(const std::vector<std::vector<Member>>& volumes);

}  // namespace rar
