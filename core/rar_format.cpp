/*
 * Lists the members of a RAR 4 or RAR 5 archive by walking its headers through a zip::Source.
 * ReadMembers picks the version from the signature. Each version's walker reads a header, verifies
 * its CRC and hands file headers to its own ReadFile to fill a Member. It then jumps over the data
 * to the next header, stopping at the end mark or the end of the source. JoinedVolumes afterwards
 * merges members split across consecutive volumes.
 */
#include "core/rar_format.h"

#include "core/crc32.h"

namespace rar {

namespace {

constexpr char kSignature4[] = "Rar!\x1A\x07\x00";     // 7 bytes
constexpr char kSignature5[] = "Rar!\x1A\x07\x01\x00"; // 8 bytes
constexpr uint64_t kMaxHeader5 = 2u << 20;  // larger headers are damage

// Builds a little-endian value from the highest byte down; the caller must already have checked
// that the bytes lie within b.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

bool Read(zip::Source& s, uint64_t offset, size_t n, std::string* out) {
  // Compared this way so that offset + n cannot overflow; a read that would pass the end fails
  // without touching the source.
  if (offset > s.Size() || n > s.Size() - offset) return false;
  out->assign(n, '\0');
  // A zero-length read succeeds without calling ReadAt.
  return n == 0 || s.ReadAt(offset, &(*out)[0], n);
}

bool HasSignature(zip::Source& s, const char* signature, size_t n) {
  std::string b;
  return Read(s, 0, n, &b) && b == std::string(signature, n);
}

// RAR 4: blocks of a 7-byte base (CRC-16 part, type, flags, size) and, with flag 0x8000, a
// 32-bit size of the data that follows the header.
namespace v4 {

constexpr uint8_t kMainHeader = 0x73, kFileHeader = 0x74, kEndMark = 0x7B;
constexpr uint16_t kFromPrevious = 0x01, kIntoNext = 0x02, kEncrypted = 0x04;
constexpr uint16_t kDirectoryBits = 0xE0, kLargeSizes = 0x100, kUnicodeName = 0x200;
constexpr uint16_t kHasDataSize = 0x8000;
constexpr uint8_t kMethodStored = 0x30;
constexpr size_t kFileFixed = 32;

// Field offsets after the 7-byte base: packed size 7, size 11, host OS 15, CRC 16, DOS time 20,
// method 25, name length 26, attributes 28. The name starts at 32, or at 40 when the 64-bit high
// halves follow.
bool ReadFile(const std::string& h, uint16_t flags, uint64_t dataOffset, Member* m) {
  if (h.size() < kFileFixed) return false;
  uint64_t packed = Le(h, 7, 4), size = Le(h, 11, 4);
  size_t at = kFileFixed;
  if (flags & kLargeSizes) {
    if (h.size() < at + 8) return false;
    packed |= uint64_t(Le(h, at, 4)) << 32;
    size |= uint64_t(Le(h, at + 4, 4)) << 32;
    at += 8;
  }
  const size_t nameSize = Le(h, 26, 2);
  // at is at most h.size() here, so the subtraction in the name length check cannot wrap.
  if (h.size() - at < nameSize) return false;
  m->name = h.substr(at, nameSize);
  // A Unicode name follows the plain one after a zero byte; the plain one is taken.
  if (flags & kUnicodeName) {
    const size_t zero = m->name.find('\0');
    if (zero != std::string::npos) m->name.resize(zero);
  }
  m->version = 4;
  m->packedSize = packed;
  m->size = size;
  m->hostOs = static_cast<uint8_t>(h[15]);
  m->hasCrc = true;
  m->crc = Le(h, 16, 4);
  m->dosDateTime = Le(h, 20, 4);
  m->stored = static_cast<uint8_t>(h[25]) == kMethodStored;
  m->attributes = Le(h, 28, 4);
  // Only a value with all three bits set marks a directory.
  m->directory = (flags & kDirectoryBits) == kDirectoryBits;
  m->encrypted = (flags & kEncrypted) != 0;
  m->fromPrevious = (flags & kFromPrevious) != 0;
  m->intoNext = (flags & kIntoNext) != 0;
  m->split = m->fromPrevious || m->intoNext;
  m->dataOffset = dataOffset;
  return true;
}

bool ReadMembers(zip::Source& s, std::vector<Member>* members) {
  // Headers start right after the 7-byte signature.
  uint64_t at = 7;
  while (at < s.Size()) {
    std::string h;
    if (!Read(s, at, 7, &h)) return false;
    const uint8_t type = static_cast<uint8_t>(h[2]);
    const uint16_t flags = uint16_t(Le(h, 3, 2));
    const size_t headSize = Le(h, 5, 2);
    // headSize includes the 7-byte base, so a smaller value means damage; otherwise the header is
    // read again in full.
    if (headSize < 7 || !Read(s, at, headSize, &h)) return false;
    // Only main and file headers are verified: the low 16 bits of a CRC-32 over the header from
    // byte 2 must equal its first two bytes.
    if ((type == kMainHeader || type == kFileHeader) &&
        (crc32::Update(0, h.data() + 2, headSize - 2) & 0xFFFF) != Le(h, 0, 2))
      return false;
    uint64_t dataSize = 0;
    if (flags & kHasDataSize) {
      // The 32-bit data size follows the base at offset 7, so the header must be at least 11 bytes
      // long.
      if (headSize < 11) return false;
      dataSize = Le(h, 7, 4);
    }
    // The end mark ends the walk with success, and anything after it is not read.
    if (type == kEndMark) return true;
    if (type == kFileHeader) {
      Member m;
      if (!ReadFile(h, flags, at + headSize, &m)) return false;
      dataSize = m.packedSize;  // a file's data follows its header whatever the flag says
      members->push_back(std::move(m));
    }
    // The data must lie within the source; because headSize is at least 7, at always advances and
    // the loop ends.
    if (dataSize > s.Size() - (at + headSize)) return false;
    at += headSize + dataSize;
  }
  return true;
}

}  // namespace v4

// RAR 5: headers of a CRC-32, a variable-length size and that many bytes (type, flags,
// optional extra and data sizes, the type's fields, the extra area); numbers are 7 bits a
// byte, least significant first, the top bit saying that more follow.
namespace v5 {

constexpr uint64_t kFileHeader = 2, kEncryptionHeader = 4, kEndMark = 5;
constexpr uint64_t kHasExtra = 0x01, kHasData = 0x02, kFromPrevious = 0x08, kIntoNext = 0x10;
constexpr uint64_t kFileDirectory = 0x01, kFileTime = 0x02, kFileCrc = 0x04;
constexpr uint64_t kExtraEncryption = 0x01;

class Cursor {
 public:
  // Reads b between at and end. b must outlive the cursor, which keeps only a reference, and at
  // never passes end, so end_ - at_ cannot wrap.
  Cursor(const std::string& b, size_t at, size_t end) : b_(b), at_(at), end_(end) {}
  bool Number(uint64_t* v) {
    *v = 0;
    // Reads up to ten bytes (shifts 0 to 63), and a number still unfinished after them or at end
    // fails. For example, bytes 0x85 0x01 give 5 + (1<<7) = 133.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= end_) return false;
      const unsigned char c = static_cast<unsigned char>(b_[at_++]);
      *v |= uint64_t(c & 0x7F) << shift;
      if (!(c & 0x80)) return true;
    }
    return false;
  }
  bool Fixed32(uint32_t* v) {
    if (end_ - at_ < 4) return false;
    *v = Le(b_, at_, 4);
    at_ += 4;
    return true;
  }
  bool Bytes(uint64_t n, std::string* out) {
    // Compared against the room left, so n cannot push at_ past end_.
    if (n > end_ - at_) return false;
    *out = b_.substr(at_, size_t(n));
    at_ += size_t(n);
    return true;
  }
  bool Skip(uint64_t n) {
    if (n > end_ - at_) return false;
    at_ += size_t(n);
    return true;
  }
  size_t At() const { return at_; }

 private:
  const std::string& b_;
  size_t at_, end_;
};

// Whether the extra area holds an encryption record.
bool ExtraSaysEncrypted(const std::string& h, size_t at, size_t end) {
  // Each record is a size, counted from just after the size field, followed by a type and its
  // data. The walk stops at the first encryption record, or fails on a malformed record.
  Cursor c(h, at, end);
  while (c.At() < end) {
    uint64_t size = 0, type = 0;
    if (!c.Number(&size)) return false;
    const size_t start = c.At();
    if (!c.Number(&type)) return false;
    if (type == kExtraEncryption) return true;
    // The record must fit before end and be large enough to hold its type; the rest of it is
    // skipped.
    if (size > end - start || start + size < c.At() || !c.Skip(start + size - c.At())) return false;
  }
  return false;
}

bool ReadFile(Cursor& c, const std::string& h, size_t extraStart, uint64_t headerFlags, uint64_t dataSize,
              uint64_t dataOffset, Member* m) {
  // The file fields come in this order: flags, size, attributes, optional 32-bit time, optional
  // CRC, compression info, host OS, name length and name.
  uint64_t fileFlags = 0, size = 0, attributes = 0, compression = 0, hostOs = 0, nameSize = 0;
  if (!c.Number(&fileFlags) || !c.Number(&size) || !c.Number(&attributes)) return false;
  if ((fileFlags & kFileTime) && !c.Fixed32(&m->unixTime)) return false;
  if ((fileFlags & kFileCrc) && !c.Fixed32(&m->crc)) return false;
  if (!c.Number(&compression) || !c.Number(&hostOs) || !c.Number(&nameSize) || !c.Bytes(nameSize, &m->name))
    return false;
  // These fields may not run into the extra area that ends the header.
  if (c.At() > extraStart) return false;
  m->version = 5;
  m->utf8 = true;
  m->hasUnixTime = (fileFlags & kFileTime) != 0;
  m->hasCrc = (fileFlags & kFileCrc) != 0;
  m->directory = (fileFlags & kFileDirectory) != 0;
  m->size = size;
  m->packedSize = dataSize;
  m->attributes = uint32_t(attributes);
  m->hostOs = uint8_t(hostOs);
  // Bits 7 to 9 of the compression info hold the method, and 0 means stored.
  m->stored = ((compression >> 7) & 7) == 0;
  // Encryption is signalled only by a record in the extra area, which runs to the header's end.
  m->encrypted = ExtraSaysEncrypted(h, extraStart, h.size());
  m->fromPrevious = (headerFlags & kFromPrevious) != 0;
  m->intoNext = (headerFlags & kIntoNext) != 0;
  m->split = m->fromPrevious || m->intoNext;
  m->dataOffset = dataOffset;
  return true;
}

bool ReadMembers(zip::Source& s, std::vector<Member>* members) {
  // Headers start after the 8-byte signature.
  uint64_t at = 8;
  while (at < s.Size()) {
    // The CRC and the size take at most 4 + 3 bytes; the size says how many follow.
    std::string head;
    const uint64_t available = s.Size() - at;
    // Near the end of the source fewer than 7 bytes are read; at least 5 are needed, for the CRC
    // and one size byte.
    if (!Read(s, at, size_t(available < 7 ? available : 7), &head)) return false;
    Cursor sizeCursor(head, 4, head.size());
    uint64_t headerSize = 0;
    // A size that is still unfinished at the last byte read makes Number fail, and the cap limits
    // how much a damaged size can cause to be read.
    if (head.size() < 5 || !sizeCursor.Number(&headerSize) || headerSize == 0 || headerSize > kMaxHeader5) return false;
    const size_t sizeEnd = sizeCursor.At();
    std::string h;
    // The full header: the CRC, the size field and headerSize more bytes.
    if (!Read(s, at, sizeEnd + size_t(headerSize), &h)) return false;
    // The CRC-32 covers everything after the CRC field itself.
    if (crc32::Update(0, h.data() + 4, h.size() - 4) != Le(h, 0, 4)) return false;
    Cursor c(h, sizeEnd, h.size());
    uint64_t type = 0, flags = 0, extraSize = 0, dataSize = 0;
    if (!c.Number(&type) || !c.Number(&flags)) return false;
    if ((flags & kHasExtra) && !c.Number(&extraSize)) return false;
    if ((flags & kHasData) && !c.Number(&dataSize)) return false;
    // The extra area sits at the end of the header, so it must fit in the bytes not yet read.
    if (extraSize > h.size() - c.At()) return false;
    const uint64_t dataOffset = at + h.size();
    // The data follows the header directly and must lie within the source.
    if (dataSize > s.Size() - dataOffset) return false;
    if (type == kEncryptionHeader) return false;  // headers we cannot read without a password
    if (type == kEndMark) return true;
    if (type == kFileHeader) {
      Member m;
      // The extra area starts extraSize bytes before the header's end.
      if (!ReadFile(c, h, h.size() - size_t(extraSize), flags, dataSize, dataOffset, &m)) return false;
      members->push_back(std::move(m));
    }
    // h holds at least 5 bytes, so at always advances.
    at = dataOffset + dataSize;
  }
  return true;
}

}  // namespace v5

}  // namespace

bool ReadMembers(zip::Source& source, std::vector<Member>* members) {
  // Cleared first, so a source with neither signature leaves the list empty; a damaged archive
  // keeps the members read before the damage.
  members->clear();
  if (HasSignature(source, kSignature5, 8)) return v5::ReadMembers(source, members);
  if (HasSignature(source, kSignature4, 7)) return v4::ReadMembers(source, members);
  return false;
}

std::vector<Member> JoinedVolumes(const std::vector<std::vector<Member>>& volumes) {
  std::vector<Member> joined;
  bool open = false;  // the member the previous volume ended with goes on in the next
  for (const std::vector<Member>& volume : volumes) {
    for (size_t i = 0; i < volume.size(); ++i) {
      const Member& piece = volume[i];
      // Only a volume's first member continues the one before it.
      if (i == 0 && open && piece.fromPrevious && piece.name == joined.back().name) {
        Member& whole = joined.back();
        whole.packedSize += piece.packedSize;
        whole.hasCrc = piece.hasCrc;
        whole.crc = piece.crc;
        whole.intoNext = piece.intoNext;
        whole.split = whole.fromPrevious || whole.intoNext;
      } else {
        joined.push_back(piece);
      }
    }
    // An empty volume closes any open member, so a member interrupted by it stays split.
    open = !volume.empty() && volume.back().intoNext;
  }
  return joined;
}

}  // namespace rar
