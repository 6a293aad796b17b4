#include "core/tar_archive.h"

#include <cstring>

#include "core/sjis.h"

namespace tar {

namespace {

// Field positions of the ustar header block.
struct Field {
  size_t offset, size;
};
constexpr Field kName{0, 100}, kMode{100, 8}, kUid{108, 8}, kGid{116, 8}, kSize{124, 12},
    kMtime{136, 12}, kChecksum{148, 8}, kType{156, 1}, kMagic{257, 6}, kVersion{263, 2},
    kPrefix{345, 155};

std::string_view FieldText(std::string_view block, Field f) {
  std::string_view raw = block.substr(f.offset, f.size);
  const size_t end = raw.find('\0');
  return end == std::string_view::npos ? raw : raw.substr(0, end);
}

// Octal number, leading blanks allowed, ended by NUL, blank or the field's end; or, with the
// first byte 0x80, a big-endian binary number in the rest of the field (the form GNU tar and
// bsdtar use for sizes of 8 GiB and more).
bool ParseOctal(std::string_view block, Field f, uint64_t* value) {
  std::string_view raw = block.substr(f.offset, f.size);
  if (static_cast<unsigned char>(raw[0]) == 0x80) {
    uint64_t v = 0;
    for (size_t k = 1; k < raw.size(); ++k) {
      if (v >> 56) return false;
      v = v << 8 | static_cast<unsigned char>(raw[k]);
    }
    *value = v;
    return true;
  }
  size_t i = 0;
  while (i < raw.size() && raw[i] == ' ') ++i;
  uint64_t v = 0;
  size_t digits = 0;
  for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '7'; ++i, ++digits) {
    if (v >> 60) return false;
    v = v * 8 + uint64_t(raw[i] - '0');
  }
  if (i < raw.size() && raw[i] != '\0' && raw[i] != ' ') return false;
  *value = v;
  return digits > 0;
}

uint32_t ChecksumOf(std::string_view block) {
  uint32_t sum = 0;
  for (size_t i = 0; i < kBlockSize; ++i) {
    const bool inField = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.size;
    sum += inField ? uint32_t(' ') : uint32_t(static_cast<unsigned char>(block[i]));
  }
  return sum;
}

bool IsZero(std::string_view bytes) {
  for (char c : bytes)
    if (c != '\0') return false;
  return true;
}

uint64_t Padded(uint64_t size) { return (size + kBlockSize - 1) / kBlockSize * kBlockSize; }

void PutText(char* block, Field f, std::string_view text) {
  if (!text.empty()) memcpy(block + f.offset, text.data(), text.size());
}

// Octal digits while they fit the field (with its NUL); beyond that the binary form, which
// holds any 64-bit value: cutting digits off would store another size.
void PutOctal(char* block, Field f, uint64_t value) {
  if ((f.size - 1) * 3 < 64 && value >> ((f.size - 1) * 3)) {
    block[f.offset] = char(0x80);
    for (size_t k = f.size - 1; k >= 1; --k, value >>= 8) block[f.offset + k] = char(value & 0xFF);
    return;
  }
  char text[24];
  sjis::FormatBounded(text, sizeof text, "%0*llo", int(f.size - 1), static_cast<unsigned long long>(value));
  memcpy(block + f.offset, text, f.size - 1);
  block[f.offset + f.size - 1] = '\0';
}

// Splits a stored name over the prefix and name fields at a '/' that starts a character.
bool SplitName(std::string_view stored, std::string_view* prefix, std::string_view* name) {
  if (stored.size() <= kName.size) {
    *prefix = {};
    *name = stored;
    return true;
  }
  for (size_t i = sjis::Find(stored, '/'); i != std::string_view::npos; i = sjis::Find(stored, '/', i + 1)) {
    if (i > kPrefix.size) break;
    const std::string_view rest = stored.substr(i + 1);
    if (i > 0 && !rest.empty() && rest.size() <= kName.size) {
      *prefix = stored.substr(0, i);
      *name = rest;
      return true;
    }
  }
  return false;
}

}  // namespace

HeaderKind ParseHeader(std::string_view block, Member* m, uint64_t* dataSize) {
  if (block.size() < kBlockSize) return HeaderKind::kDamaged;
  block = block.substr(0, kBlockSize);
  if (IsZero(block)) return HeaderKind::kEnd;
  uint64_t checksum = 0, size = 0, mtime = 0, mode = 0;
  if (!ParseOctal(block, kChecksum, &checksum) || checksum != ChecksumOf(block)) return HeaderKind::kDamaged;
  if (!ParseOctal(block, kSize, &size) || !ParseOctal(block, kMtime, &mtime) || !ParseOctal(block, kMode, &mode))
    return HeaderKind::kDamaged;
  const char type = block[kType.offset];
  *m = Member();
  std::string_view name = FieldText(block, kName);
  const bool ustar = FieldText(block, kMagic).substr(0, 5) == "ustar";
  if (ustar && !FieldText(block, kPrefix).empty()) {
    m->name.assign(FieldText(block, kPrefix));
    m->name += '/';
  }
  m->name.append(name);
  m->directory = type == '5' || (!m->name.empty() && m->name.back() == '/' && sjis::IsCharStart(m->name, m->name.size() - 1));
  while (!m->name.empty() && m->name.back() == '/' && sjis::IsCharStart(m->name, m->name.size() - 1)) m->name.pop_back();
  // "tar cf x.tar ." names every member "./..." and the folder itself ".": the members are
  // what follows, the folder is the destination itself.
  size_t dotParts = 0;
  while (m->name.size() >= dotParts + 2 && m->name.compare(dotParts, 2, "./") == 0) dotParts += 2;
  m->name.erase(0, dotParts);
  if (m->name == ".") m->name.clear();
  m->size = m->directory ? 0 : size;
  m->mtime = mtime;
  m->mode = uint32_t(mode & 07777);
  *dataSize = size;
  // Regular files and directories are members; links and extended headers are passed over.
  const bool listed = type == '0' || type == '\0' || type == '7' || type == '5';
  return listed && !m->name.empty() ? HeaderKind::kMember : HeaderKind::kSkipped;
}

uint64_t PaddedSize(uint64_t size) { return Padded(size); }

bool ReadListing(std::string_view image, Listing* listing) {
  listing->members.clear();
  listing->endOffset = 0;
  if (image.empty()) return false;
  uint64_t pos = 0;
  std::vector<Member> members;
  while (pos < image.size()) {
    if (image.size() - pos < kBlockSize) {
      if (!IsZero(image.substr(pos))) return false;
      break;
    }
    Member m;
    uint64_t size = 0;
    const HeaderKind kind = ParseHeader(image.substr(pos, kBlockSize), &m, &size);
    // The end mark: after members and two zero blocks anything may follow (tar ignores it);
    // without a member only zeros, or this is something else that merely starts like an
    // archive (a disk image, a preallocated file).
    if (kind == HeaderKind::kEnd) {
      if (!IsZero(image.substr(pos)) && !(pos > 0 && IsZero(image.substr(pos, 2 * kBlockSize)) &&
                                          image.size() - pos >= 2 * kBlockSize))
        return false;
      break;
    }
    if (kind == HeaderKind::kDamaged) return false;
    const uint64_t dataStart = pos + kBlockSize;
    if (size > image.size() - dataStart) return false;  // data cut off
    const uint64_t span = Padded(size);
    m.dataOffset = dataStart;
    if (kind == HeaderKind::kMember) members.push_back(std::move(m));
    pos = dataStart + (span > image.size() - dataStart ? image.size() - dataStart : span);
  }
  listing->members = std::move(members);
  listing->endOffset = pos < image.size() ? pos : image.size();
  return true;
}

std::string_view MemberData(std::string_view image, const Member& member) {
  if (member.dataOffset > image.size()) return {};
  return image.substr(member.dataOffset, member.size);
}

std::string HeaderBlock(const Member& member, uint64_t dataSize) {
  std::string stored = member.name;
  if (member.directory) stored += '/';
  std::string_view prefix, name;
  if (stored.empty() || !SplitName(stored, &prefix, &name)) return std::string();
  char block[kBlockSize] = {};
  PutText(block, kName, name);
  PutText(block, kPrefix, prefix);
  PutOctal(block, kMode, member.mode & 07777);
  PutOctal(block, kUid, 0);
  PutOctal(block, kGid, 0);
  PutOctal(block, kSize, member.directory ? 0 : dataSize);
  PutOctal(block, kMtime, member.mtime);
  block[kType.offset] = member.directory ? '5' : '0';
  PutText(block, kMagic, std::string_view("ustar\0", 6));
  PutText(block, kVersion, "00");
  char checksum[8];
  sjis::FormatBounded(checksum, sizeof checksum, "%06o", unsigned(ChecksumOf(std::string_view(block, kBlockSize))));
  memcpy(block + kChecksum.offset, checksum, 7);  // six digits, NUL, and the blank kept below
  block[kChecksum.offset + 7] = ' ';
  return std::string(block, kBlockSize);
}

bool AppendMember(std::string* image, const Member& member, std::string_view data) {
  const std::string header = HeaderBlock(member, data.size());
  if (header.empty()) return false;
  image->append(header);
  if (!member.directory) {
    image->append(data);
    image->append(Padded(data.size()) - data.size(), '\0');
  }
  return true;
}

void AppendEndMark(std::string* image) { image->append(2 * kBlockSize, '\0'); }

bool IsSafeMemberName(std::string_view name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); i += i < name.size() ? sjis::CharLen(name, i) : 1) {
    const bool end = i == name.size();
    if (!end && name[i] != '/' && name[i] != '\\') continue;
    const std::string_view part = name.substr(start, i - start);
    if (part == "." || part == ".." || part.empty()) return false;
    start = i + 1;
  }
  return true;
}

}  // namespace tar
