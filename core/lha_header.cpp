#include "core/lha_header.h"

#include <cstring>

#include "core/crc16.h"
#include "core/lha_coder.h"
#include "core/sjis.h"

namespace lha {

namespace {

constexpr char kPathMark = '\xFF';  // separator of directory parts in extended headers
constexpr int kExtCrc = 0x00, kExtName = 0x01, kExtDirectory = 0x02, kExtAttribute = 0x40, kExtWindowsTimes = 0x41,
              kExtLargeSizes = 0x42, kExtUnixTime = 0x54, kExtWideName = 0x44, kExtWideDirectory = 0x45;
constexpr size_t kLevel2BaseSize = 26;
constexpr size_t kLevel3BaseSize = 32;
constexpr size_t kLongestHeader = 0x100000;  // no sound header is longer
constexpr uint64_t kFileTimeOf1970 = 116444736000000000ULL;

uint32_t Le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

uint64_t Le64(const std::string& b, size_t at) { return uint64_t(Le(b, at + 4, 4)) << 32 | Le(b, at, 4); }

std::u16string Utf16(const std::string& b, size_t at, size_t bytes) {
  std::u16string out;
  for (size_t i = 0; i + 1 < bytes; i += 2) out.push_back(char16_t(Le(b, at + i, 2)));
  return out;
}

void PutLe(std::string* b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b->push_back(char(v >> (8 * i)));
}

void SetLe(std::string* b, size_t at, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) (*b)[at + size_t(i)] = char(v >> (8 * i));
}

uint8_t Checksum(const std::string& b, size_t from) {
  unsigned sum = 0;
  for (size_t i = from; i < b.size(); ++i) sum += uint8_t(b[i]);
  return uint8_t(sum);
}

// A stored path with '/' between parts: '\' (of whole characters) and the extended headers'
// mark become '/'; leading and trailing separators go.
std::string NormalName(std::string_view stored) {
  std::string out(stored);
  // The mark is no byte of any Shift-JIS character, so it is replaced wherever it stands.
  for (char& c : out)
    if (c == kPathMark) c = '/';
  out = sjis::Replaced(out, '\\', '/');
  while (!out.empty() && out.back() == '/' && sjis::IsCharStart(out, out.size() - 1)) out.pop_back();
  size_t lead = 0;
  while (lead < out.size() && out[lead] == '/') ++lead;
  return out.substr(lead);
}

// Splits a normal name at its last '/' into directory and file name.
void SplitName(const std::string& name, std::string* directory, std::string* file) {
  const size_t sep = sjis::FindLastSeparator(name);
  *directory = sep == std::string::npos ? "" : name.substr(0, sep);
  *file = sep == std::string::npos ? name : name.substr(sep + 1);
}

std::string WithSeparator(std::string path, char separator) { return sjis::Replaced(path, '/', separator); }

// What the extended headers say; a name or directory given there wins over the base header's.
struct Extended {
  bool hasName = false, hasDirectory = false;
  std::string name, directory;
  bool hasWideName = false, hasWideDirectory = false;
  std::u16string wideName, wideDirectory;
  bool crcAt = false;
  size_t crcOffset = 0;  // where the header CRC is in the raw header
  uint16_t headerCrc = 0;
};

// One extended header (type and data) into h and ext; false when it is malformed. Each ends
// with the size of the next one, sizeWidth bytes (4 in level 3, else 2).
bool TakeExtended(const std::string& raw, size_t at, size_t size, size_t sizeWidth, Header* h, Extended* ext) {
  const int type = uint8_t(raw[at]);
  const size_t data = at + 1, length = size - 1 - sizeWidth;
  switch (type) {
    case kExtCrc:
      if (length < 2) return false;
      ext->crcAt = true;
      ext->crcOffset = data;
      ext->headerCrc = uint16_t(Le(raw, data, 2));
      break;
    case kExtName:
      ext->hasName = true;
      ext->name = raw.substr(data, length);
      break;
    case kExtDirectory:
      ext->hasDirectory = true;
      ext->directory = raw.substr(data, length);
      break;
    case kExtWideName:
      ext->hasWideName = true;
      ext->wideName = Utf16(raw, data, length);
      break;
    case kExtWideDirectory:
      ext->hasWideDirectory = true;
      ext->wideDirectory = Utf16(raw, data, length);
      break;
    case kExtAttribute:
      if (length >= 2) h->attribute = uint8_t(raw[data]);
      break;
    case kExtWindowsTimes:
      if (length >= 24) {
        const uint64_t t = Le64(raw, data + 8);
        if (t > kFileTimeOf1970) h->mtime = uint32_t((t - kFileTimeOf1970) / 10000000ULL);
      }
      break;
    case kExtLargeSizes:
      if (length >= 16) {
        h->compressedSize = Le64(raw, data);
        h->originalSize = Le64(raw, data + 8);
      }
      break;
    case kExtUnixTime:
      if (length >= 4) h->mtime = Le(raw, data, 4);
      break;
    default:
      break;
  }
  return true;
}

// Walks the chain of extended headers starting with firstSize at raw[at]; reads more of the
// stream into raw when readMore is set (level 1), else they must lie inside raw (levels 2, 3).
bool TakeExtendedChain(bytes::Source& in, std::string* raw, size_t at, size_t firstSize, bool readMore, Header* h,
                       Extended* ext, uint64_t* total, size_t sizeWidth = 2) {
  *total = 0;
  for (size_t size = firstSize; size != 0;) {
    if (size < 1 + sizeWidth) return false;
    if (readMore) {
      if (raw->size() > kLongestHeader) return false;
      const size_t old = raw->size();
      raw->resize(old + size);
      if (!bytes::ReadExactly(in, &(*raw)[old], size)) return false;
    } else if (at + size > raw->size()) {
      return false;
    }
    if (!TakeExtended(*raw, at, size, sizeWidth, h, ext)) return false;
    *total += size;
    at += size;
    size = Le(*raw, at - sizeWidth, int(sizeWidth));
  }
  return true;
}

std::string JoinedName(const std::string& directory, const std::string& file) {
  return directory.empty() ? file : file.empty() ? directory : directory + "/" + file;
}

// A UTF-16 path as NormalName leaves a stored one: '/' between parts, none at the ends. The
// mark 0xFFFF and '\\' separate parts.
std::u16string NormalWideName(std::u16string path) {
  for (char16_t& c : path)
    if (c == 0xFFFF || c == u'\\') c = u'/';
  const size_t first = path.find_first_not_of(u'/');
  if (first == std::u16string::npos) return u"";
  return path.substr(first, path.find_last_not_of(u'/') - first + 1);
}

void FinishName(const std::string& baseName, const Extended& ext, Header* h) {
  h->codePageFile = NormalName(ext.hasName ? ext.name : baseName);
  h->codePageDirectory = ext.hasDirectory ? NormalName(ext.directory) : std::string();
  h->name = JoinedName(h->codePageDirectory, h->codePageFile);
  h->hasWideFile = ext.hasWideName;
  h->hasWideDirectory = ext.hasWideDirectory;
  h->wideFile = NormalWideName(ext.wideName);
  h->wideDirectory = NormalWideName(ext.wideDirectory);
}

ReadStatus ReadLevel0Or1(bytes::Source& in, std::string* raw, Header* h) {
  const size_t total = uint8_t((*raw)[0]) + size_t(2);
  raw->resize(total);
  if (total < 24 || !bytes::ReadExactly(in, &(*raw)[3], total - 3)) return ReadStatus::kDamaged;
  if (Checksum(*raw, 2) != uint8_t((*raw)[1])) return ReadStatus::kDamaged;
  h->method = raw->substr(2, 5);
  h->compressedSize = Le(*raw, 7, 4);
  h->originalSize = Le(*raw, 11, 4);
  h->mtime = SecondsFromDosTime(Le(*raw, 15, 4));
  h->attribute = uint8_t((*raw)[19]);
  const size_t nameLength = uint8_t((*raw)[21]);
  if (22 + nameLength > total) return ReadStatus::kDamaged;
  const std::string baseName = raw->substr(22, nameLength);
  Extended ext;
  if (h->level == 0) {
    if (22 + nameLength + 2 <= total) h->crc = uint16_t(Le(*raw, 22 + nameLength, 2));
  } else {
    if (22 + nameLength + 5 > total) return ReadStatus::kDamaged;
    h->crc = uint16_t(Le(*raw, 22 + nameLength, 2));
    h->os = (*raw)[24 + nameLength];
    uint64_t extTotal = 0;
    if (!TakeExtendedChain(in, raw, total, Le(*raw, total - 2, 2), true, h, &ext, &extTotal))
      return ReadStatus::kDamaged;
    // A level-1 header counts its extended headers in the compressed size.
    if (extTotal > h->compressedSize) return ReadStatus::kDamaged;
    h->compressedSize -= extTotal;
  }
  FinishName(baseName, ext, h);
  return ReadStatus::kHeader;
}

// Levels 2 and 3 share their layout; level 3 counts in 4-byte sizes (the header's total at 24,
// the first extended header's size at 28) where level 2 has 2-byte ones (the total at 0).
ReadStatus ReadLevel2Or3(bytes::Source& in, std::string* raw, Header* h) {
  const bool level3 = h->level == 3;
  const size_t sizeWidth = level3 ? 4 : 2, baseSize = level3 ? kLevel3BaseSize : kLevel2BaseSize;
  if (level3 && Le(*raw, 0, 2) != 4) return ReadStatus::kDamaged;  // the size width it declares
  size_t total = Le(*raw, 0, 2);
  if (level3) {
    raw->resize(baseSize);
    if (!bytes::ReadExactly(in, &(*raw)[3], baseSize - 3)) return ReadStatus::kDamaged;
    total = Le(*raw, 24, 4);
  }
  if (total < baseSize || total > kLongestHeader) return ReadStatus::kDamaged;
  const size_t have = raw->size();
  raw->resize(total);
  if (!bytes::ReadExactly(in, &(*raw)[have], total - have)) return ReadStatus::kDamaged;
  h->method = raw->substr(2, 5);
  h->compressedSize = Le(*raw, 7, 4);
  h->originalSize = Le(*raw, 11, 4);
  h->mtime = Le(*raw, 15, 4);
  h->crc = uint16_t(Le(*raw, 21, 2));
  h->os = (*raw)[23];
  Extended ext;
  uint64_t extTotal = 0;
  if (!TakeExtendedChain(in, raw, baseSize, Le(*raw, baseSize - sizeWidth, int(sizeWidth)), false, h, &ext, &extTotal,
                         sizeWidth))
    return ReadStatus::kDamaged;
  if (ext.crcAt) {
    std::string zeroed = *raw;
    SetLe(&zeroed, ext.crcOffset, 0, 2);
    if (crc16::Update(0, zeroed.data(), zeroed.size()) != ext.headerCrc) return ReadStatus::kDamaged;
  }
  FinishName("", ext, h);
  return ReadStatus::kHeader;
}

void PutExtended(std::string* b, int type, std::string_view data) {
  PutLe(b, data.size() + 3, 2);  // the size of this header goes before it, in its predecessor
  b->push_back(char(type));
  b->append(data);
}

bool BuildLevel0Or1(const Header& h, std::string* out) {
  std::string directory, file;
  SplitName(h.name, &directory, &file);
  // Level 1 keeps the directory part in an extended header; a directory is all directory part.
  const std::string baseName = h.level == 0       ? WithSeparator(h.name, '\\') + (h.IsDirectory() ? "\\" : "")
                               : h.IsDirectory() ? std::string()
                                                 : file;
  std::string exts;
  if (h.level == 1 && !directory.empty()) PutExtended(&exts, kExtDirectory, WithSeparator(directory, kPathMark) + kPathMark);
  if (h.level == 1 && h.IsDirectory()) {
    exts.clear();
    PutExtended(&exts, kExtDirectory, WithSeparator(h.name, kPathMark) + kPathMark);
  }
  const size_t baseTotal = 22 + baseName.size() + 2 + (h.level == 1 ? 3 : 0);
  if (baseTotal - 2 > 255 || h.compressedSize > 0xFFFFFFFFu || h.originalSize > 0xFFFFFFFFu) return false;
  std::string b;
  b.push_back(char(baseTotal - 2));
  b.push_back(0);
  b.append(h.method.substr(0, 5));
  b.resize(7, ' ');
  // The size of the extended headers goes with the data's in level 1.
  const uint64_t extSize = exts.empty() ? 0 : exts.size();
  PutLe(&b, h.compressedSize + extSize, 4);
  PutLe(&b, h.originalSize, 4);
  PutLe(&b, DosTimeFromSeconds(h.mtime), 4);
  b.push_back(char(h.attribute));
  b.push_back(char(h.level));
  b.push_back(char(baseName.size()));
  b.append(baseName);
  PutLe(&b, h.crc, 2);
  if (h.level == 1) {
    b.push_back(h.os);
    // exts starts with the size of its first header; the chain ends with a zero size.
    if (exts.empty()) PutLe(&b, 0, 2);
  }
  b[1] = char(Checksum(b, 2));
  if (h.level == 1 && !exts.empty()) {
    // The base header ends in the size of the first extended header (checksummed with it).
    b.append(exts.substr(0, 2));
    b[1] = char(Checksum(b, 2));
    b.append(exts.substr(2));
    PutLe(&b, 0, 2);
  }
  *out = b;
  return true;
}

bool BuildLevel2(const Header& h, std::string* out) {
  std::string directory, file;
  SplitName(h.name, &directory, &file);
  if (h.IsDirectory()) {
    directory = h.name;
    file.clear();
  }
  std::string b;
  b.resize(2);
  b.append(h.method.substr(0, 5));
  b.resize(7, ' ');
  PutLe(&b, h.compressedSize, 4);
  PutLe(&b, h.originalSize, 4);
  PutLe(&b, h.mtime, 4);
  b.push_back(0x20);
  b.push_back(2);
  PutLe(&b, h.crc, 2);
  b.push_back(h.os);
  PutExtended(&b, kExtCrc, std::string(2, '\0'));
  const size_t crcOffset = b.size() - 2;
  PutExtended(&b, kExtName, file);
  if (!directory.empty()) PutExtended(&b, kExtDirectory, WithSeparator(directory, kPathMark) + kPathMark);
  std::string attribute;
  PutLe(&attribute, h.attribute, 2);
  PutExtended(&b, kExtAttribute, attribute);
  if (h.compressedSize > 0xFFFFFFFFu || h.originalSize > 0xFFFFFFFFu) {
    std::string sizes;
    PutLe(&sizes, h.compressedSize, 8);
    PutLe(&sizes, h.originalSize, 8);
    PutExtended(&b, kExtLargeSizes, sizes);
    SetLe(&b, 7, 0, 4);
    SetLe(&b, 11, 0, 4);
  }
  PutLe(&b, 0, 2);
  // A header whose length ends in a zero byte would start like the end mark: one byte more.
  if ((b.size() & 0xFF) == 0) b.push_back(0);
  if (b.size() > 0xFFFF) return false;
  SetLe(&b, 0, b.size(), 2);
  SetLe(&b, crcOffset, crc16::Update(0, b.data(), b.size()), 2);
  *out = b;
  return true;
}

// Days since 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = int64_t(yoe) + era * 400 + (*m <= 2);
}

}  // namespace

ReadStatus ReadHeader(bytes::Source& in, Header* header, std::string* raw) {
  std::string local;
  std::string& bytes = raw ? *raw : local;
  bytes.assign(3, '\0');
  const size_t got = in.Read(&bytes[0], 1);
  if (got == 0 || bytes[0] == 0) return ReadStatus::kEnd;
  if (!bytes::ReadExactly(in, &bytes[1], 2)) return ReadStatus::kDamaged;
  // The level is at offset 20 in every level; read up to it first.
  bytes.resize(22);
  if (!bytes::ReadExactly(in, &bytes[3], 19)) return ReadStatus::kDamaged;
  *header = Header();
  header->level = uint8_t(bytes[20]);
  if (bytes[2] != '-' || bytes[6] != '-') return ReadStatus::kDamaged;
  std::string head = bytes;
  // Re-read from the already read bytes: hand the parsers a stream that first gives them back.
  class Rest : public bytes::Source {
   public:
    Rest(std::string_view done, bytes::Source& more) : done_(done), more_(more) {}
    size_t Read(char* buf, size_t n) override {
      if (at_ < done_.size()) {
        const size_t take = n < done_.size() - at_ ? n : done_.size() - at_;
        memcpy(buf, done_.data() + at_, take);
        at_ += take;
        return take;
      }
      return more_.Read(buf, n);
    }

   private:
    std::string_view done_;
    bytes::Source& more_;
    size_t at_ = 3;
  } rest(head, in);
  bytes.resize(3);
  switch (header->level) {
    case 0:
    case 1:
      return ReadLevel0Or1(rest, &bytes, header);
    case 2:
    case 3:
      return ReadLevel2Or3(rest, &bytes, header);
    default:
      return ReadStatus::kDamaged;
  }
}

std::string NameWithWideParts(const Header& h, const std::function<std::string(const std::u16string&)>& convert) {
  if (!h.hasWideDirectory && !h.hasWideFile) return h.name;
  return JoinedName(h.hasWideDirectory ? convert(h.wideDirectory) : h.codePageDirectory,
                    h.hasWideFile ? convert(h.wideFile) : h.codePageFile);
}

bool BuildHeader(const Header& header, std::string* out) {
  if (header.level == 2) return BuildLevel2(header, out);
  if (header.level == 0 || header.level == 1) return BuildLevel0Or1(header, out);
  return false;
}

uint32_t DosTimeFromSeconds(uint32_t seconds) {
  int64_t y;
  unsigned m, d;
  CivilFromDays(int64_t(seconds / 86400), &y, &m, &d);
  if (y < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
  if (y > 2107) y = 2107;
  const uint32_t s = seconds % 86400;
  const uint32_t date = uint32_t(y - 1980) << 9 | m << 5 | d;
  const uint32_t time = (s / 3600) << 11 | (s / 60 % 60) << 5 | (s % 60) / 2;
  return date << 16 | time;
}

uint32_t SecondsFromDosTime(uint32_t dos) {
  const uint32_t date = dos >> 16, time = dos & 0xFFFF;
  unsigned m = (date >> 5) & 15, d = date & 31;
  if (m < 1) m = 1;
  if (m > 12) m = 12;
  if (d < 1) d = 1;
  const int64_t days = DaysFromCivil(1980 + int64_t(date >> 9), m, d);
  return uint32_t(days * 86400 + int64_t(time >> 11) * 3600 + int64_t((time >> 5) & 63) * 60 + int64_t(time & 31) * 2);
}

size_t FindArchiveStart(std::string_view head) {
  for (size_t at = 0; at + 22 <= head.size(); ++at) {
    // The method sits at offset 2 of every level: "-lh?-" or "-lz?-".
    if (head[at + 2] != '-' || head[at + 3] != 'l' || head[at + 6] != '-') continue;
    const std::string_view method = head.substr(at + 2, 5);
    if (method != kDirectoryMethod && DictionaryBits(method) < 0) continue;
    // A program's own bytes may pass for one header by chance; the member after it (or the end,
    // or the end of what was read) must read too.
    bytes::ViewSource in(head.substr(at));
    Header h;
    if (ReadHeader(in, &h) != ReadStatus::kHeader) continue;
    if (at + h.compressedSize >= head.size()) return at;
    if (!bytes::SkipBytes(in, h.compressedSize)) continue;
    if (ReadHeader(in, &h) != ReadStatus::kDamaged) return at;
  }
  return std::string_view::npos;
}

bool Header::IsLink() const { return IsDirectory() && sjis::Find(name, '|') != std::string::npos; }

bool IsSafeMemberName(std::string_view name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  for (size_t i = 0; i < name.size(); i += sjis::CharLen(name, i))
    if (name[i] == ':' || name[i] == '\\') return false;
  size_t start = 0;
  for (;;) {
    size_t end = sjis::Find(name, '/', start);
    const std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace lha
