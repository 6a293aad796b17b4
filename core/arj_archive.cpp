// The headers of ARJ archives: a two-byte mark, the size of the basic header, the basic header
// itself (fixed fields, name and comment) and its CRC-32, then extended headers to skip.
#include "core/arj_archive.h"

#include "core/crc32.h"
#include "core/sjis.h"

namespace arj {

namespace {

constexpr unsigned char kMark0 = 0x60, kMark1 = 0xEA;
constexpr size_t kMaxBasicHeader = 2600;
constexpr size_t kFixedFields = 30;  // through the host data; the first byte says how many there are

uint16_t Get16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint32_t Get32(const std::string& b, size_t at) { return Get16(b, at) | uint32_t(Get16(b, at + 2)) << 16; }

bool Read16(bytes::Source& in, uint16_t* v) {
  char b[2];
  if (!bytes::ReadExactly(in, b, 2)) return false;
  *v = uint16_t(uint8_t(b[0]) | uint8_t(b[1]) << 8);
  return true;
}

// Names have '/' between their parts (a flag says so, but not every packer sets it, and '/' is in
// no DOS name); the filer's side wants '\\'.
std::string WithBackslashes(std::string_view name) {
  return sjis::Replaced(name, '/', '\\');
}

// Reads a basic header after its mark: 0 for the end of the archive, 1 for a header, -1 for
// damage.
int ReadBasicHeader(bytes::Source& in, Member* m) {
  char mark[2];
  if (!bytes::ReadExactly(in, mark, 2) || uint8_t(mark[0]) != kMark0 || uint8_t(mark[1]) != kMark1) return -1;
  uint16_t size = 0;
  if (!Read16(in, &size)) return -1;
  if (size == 0) return 0;
  if (size > kMaxBasicHeader) return -1;
  std::string h(size, '\0');
  char crc[4];
  if (!bytes::ReadExactly(in, h.data(), size) || !bytes::ReadExactly(in, crc, 4)) return -1;
  if (crc32::Update(0, h.data(), h.size()) != Get32(std::string(crc, 4), 0)) return -1;
  const size_t first = uint8_t(h[0]);
  if (first < kFixedFields || first >= h.size()) return -1;
  const size_t nameEnd = h.find('\0', first);
  if (nameEnd == std::string::npos) return -1;
  m->hostOs = uint8_t(h[3]);
  m->flags = uint8_t(h[4]);
  m->method = uint8_t(h[5]);
  m->fileType = uint8_t(h[6]);
  m->modified = Get32(h, 8);
  m->compressedSize = Get32(h, 12);
  m->originalSize = Get32(h, 16);
  m->crc = Get32(h, 20);
  m->fileMode = Get16(h, 26);
  const std::string_view name(h.data() + first, nameEnd - first);
  m->name = WithBackslashes(name);
  // Extended headers: a size, that many bytes and their CRC-32, until a size of 0.
  for (uint16_t ext = 0;;) {
    if (!Read16(in, &ext)) return -1;
    if (ext == 0) return 1;
    if (!bytes::SkipBytes(in, uint64_t(ext) + 4)) return -1;
  }
}

}  // namespace

bool ReadMainHeader(bytes::Source& in, Member* archive) {
  return ReadBasicHeader(in, archive) == 1 && archive->fileType == kTypeComment;
}

HeaderResult ReadMemberHeader(bytes::Source& in, Member* member) {
  *member = Member();
  switch (ReadBasicHeader(in, member)) {
    case 0:
      return HeaderResult::kEnd;
    case 1:
      return HeaderResult::kMember;
    default:
      return HeaderResult::kDamaged;
  }
}

}  // namespace arj
