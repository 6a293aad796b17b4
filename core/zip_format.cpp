/*
 * Reads and writes the byte layout of ZIP archives through the Source interface. ReadDirectory
 * finds the end record by scanning back from the tail, follows the ZIP64 locator when a count,
 * size or offset there is at its maximum, then turns each central header into an Entry with its
 * extra fields, a UTF-8 guess for the name and offsets shifted by any bytes in front of the
 * archive. DataOffset takes such an Entry to the start of its data. The writing side builds local
 * and central headers and end records as little-endian byte strings, and SafeRelativeName turns a
 * stored name into a relative path for extraction.
 */
#include "core/zip_format.h"

#include "core/crc32.h"

#include <algorithm>
#include <cstring>

#include "core/sjis.h"

namespace zip {

// The test is written as size > size() - offset so that offset + size cannot overflow; e.g. offset
// 10 in 12 bytes allows at most 2 bytes, and a zero-size read at the very end succeeds.
bool MemorySource::ReadAt(uint64_t offset, void* buffer, size_t size) {
  if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
  if (size) memcpy(buffer, bytes_.data() + offset, size);
  return true;
}

namespace {

// Each record starts with its signature as a little-endian 32-bit value; the sizes are the fixed
// parts of the records, before any name, extra field or comment.
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint16_t kZip64Field = 0x0001;
constexpr uint16_t kTimestampField = 0x5455;
constexpr uint16_t kUnicodePathField = 0x7075;
constexpr size_t kEndSize = 22, kEnd64Size = 56, kLocatorSize = 20, kCentralSize = 46, kLocalSize = 30;
constexpr size_t kMaxComment = 0xFFFF;

uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const unsigned char* p) { return uint32_t(Get16(p)) | uint32_t(Get16(p + 2)) << 16; }
uint64_t Get64(const unsigned char* p) { return uint64_t(Get32(p)) | uint64_t(Get32(p + 4)) << 32; }

void Put16(std::string* out, uint32_t v) {
  out->push_back(char(v & 0xFF));
  out->push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put64(std::string* out, uint64_t v) {
  Put32(out, uint32_t(v));
  Put32(out, uint32_t(v >> 32));
}

// Applies the extra fields a reader needs: ZIP64 sizes and offset (only those whose 32-bit
// field is full), the extended timestamp, and the Unicode path when it belongs to this name.
void ApplyExtraFields(const unsigned char* p, size_t size, Entry* e, bool sizes32Full[3]) {
  // Each field is a 2-byte id, a 2-byte length and its data; the walk stops at a field that runs
  // past the extra area, and a trailing piece shorter than 4 bytes is ignored.
  for (size_t i = 0; i + 4 <= size;) {
    const uint16_t id = Get16(p + i), len = Get16(p + i + 2);
    const unsigned char* d = p + i + 4;
    if (i + 4 + len > size) break;
    if (id == kZip64Field) {
      size_t at = 0;
      // ZIP64 values are present only for the 32-bit fields that were full, in this fixed order,
      // so at advances only past values actually taken; e.g. with only the offset full, the first
      // 8 bytes are the offset.
      uint64_t* const targets[3] = {&e->size, &e->compressedSize, &e->localHeaderOffset};
      for (int k = 0; k < 3; ++k) {
        if (!sizes32Full[k] || at + 8 > len) continue;
        *targets[k] = Get64(d + at);
        at += 8;
      }
    } else if (id == kTimestampField && len >= 5 && (d[0] & 1)) {
      // Bit 0 of the flag byte says the modification time comes first, right after the flags.
      e->hasUnixTime = true;
      e->unixTime = Get32(d + 1);
    } else if (id == kUnicodePathField && len > 5 && d[0] == 1 && Get32(d + 1) == crc32::Update(0, e->name.data(), e->name.size()) && !e->utf8) {
      e->name.assign(reinterpret_cast<const char*>(d + 5), len - 5);
      e->utf8 = true;
    }
    i += 4 + len;
  }
}

// Whether bytes hold non-ASCII text that is well-formed UTF-8 (Shift-JIS names almost never are).
bool IsNonAsciiUtf8(std::string_view s) {
  bool nonAscii = false;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // n is the sequence length from the lead byte; a continuation byte or a byte 0xF8 and above
    // gives 0, and lead bytes 0xC0 and 0xC1 are rejected.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    nonAscii = nonAscii || n > 1;
    i += n;
  }
  // Pure ASCII gives false, as such a name reads the same in both encodings.
  return nonAscii;
}

// Systems whose tools write names in the local code page (Shift-JIS in Japan): MS-DOS, NTFS, VFAT.
bool WritesCodePageNames(uint16_t madeBy) {
  // The host system is the high byte of "version made by".
  const int host = madeBy >> 8;
  return host == 0 || host == 11 || host == 14;
}

bool FindEnd(Source& source, uint64_t* endOffset, unsigned char record[kEndSize]) {
  const uint64_t size = source.Size();
  if (size < kEndSize) return false;
  // The comment length is 16 bits, so the end record starts within the last 22 + 65535 bytes;
  // smaller files are read whole.
  const uint64_t tail = size < kEndSize + kMaxComment ? size : kEndSize + kMaxComment;
  std::string buffer(size_t(tail), '\0');
  if (!source.ReadAt(size - tail, &buffer[0], buffer.size())) return false;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(buffer.data());
  // Scans from the last place a whole record fits towards the front, so the signature nearest the
  // end wins; e.g. a 100-byte file is scanned from index 78 down to 0.
  for (size_t i = buffer.size() - kEndSize + 1; i-- > 0;) {
    if (Get32(b + i) != kEndSignature) continue;
    *endOffset = size - tail + i;
    std::copy(b + i, b + i + kEndSize, record);
    return true;
  }
  return false;
}

}  // namespace

// A trailing '\' counts only when it is a character of its own, not the second byte of a Shift-JIS
// character; the directory attribute counts only for an empty member.
bool Entry::IsDirectory() const {
  if (!name.empty() && (name.back() == '/' || (name.back() == '\\' && sjis::IsCharStart(name, name.size() - 1))))
    return true;
  return (externalAttributes & 0x10) != 0 && size == 0;
}

bool Entry::IsSymbolicLink() const {
  constexpr int kUnixHost = 3;
  constexpr uint32_t kTypeMask = 0xF000, kLinkType = 0xA000;
  return (madeBy >> 8) == kUnixHost && ((externalAttributes >> 16) & kTypeMask) == kLinkType;
}

bool ReadDirectory(Source& source, std::vector<Entry>* entries) {
  entries->clear();
  uint64_t endOffset = 0;
  unsigned char end[kEndSize];
  if (!FindEnd(source, &endOffset, end)) return false;
  uint64_t count = Get16(end + 10), dirSize = Get32(end + 12), dirOffset = Get32(end + 16);
  uint64_t dirEnd = endOffset;  // where the directory is expected to end
  // A value at its maximum means the real one is in the ZIP64 end record, found through the
  // locator just before the end record.
  if ((count == 0xFFFF || dirSize == kMax32 || dirOffset == kMax32) && endOffset >= kLocatorSize) {
    unsigned char locator[kLocatorSize], end64[kEnd64Size];
    if (source.ReadAt(endOffset - kLocatorSize, locator, sizeof locator) &&
        Get32(locator) == kEnd64LocatorSignature) {
      // at assumes the ZIP64 record lies right before the locator; it is used when the recorded
      // offset is past the end or holds no signature, as when bytes were put in front of the
      // archive.
      const uint64_t at = endOffset - kLocatorSize - kEnd64Size;  // a record without extension data
      const uint64_t recorded = Get64(locator + 8);
      const uint64_t where = recorded < source.Size() && source.ReadAt(recorded, end64, sizeof end64) &&
                                     Get32(end64) == kEnd64Signature
                                 ? recorded
                                 : at;
      // Re-reads at the chosen place so that end64 holds that record whichever way it was chosen.
      if (!source.ReadAt(where, end64, sizeof end64) || Get32(end64) != kEnd64Signature) return false;
      count = Get64(end64 + 32);
      dirSize = Get64(end64 + 40);
      dirOffset = Get64(end64 + 48);
      dirEnd = where;
    }
  }
  // Bytes in front of the archive shift every recorded offset by the same amount.
  if (dirSize > dirEnd || dirOffset > dirEnd - dirSize) return false;
  // shift is how far the directory really lies from where it is recorded; e.g. recorded at 1000,
  // 200 bytes, ending at 1300 gives shift 100.
  const uint64_t shift = dirEnd - dirSize - dirOffset;
  std::string dir(size_t(dirSize), '\0');
  if (dirSize && !source.ReadAt(dirOffset + shift, &dir[0], dir.size())) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(dir.data());
  size_t at = 0;
  for (uint64_t n = 0; n < count; ++n) {
    // The count from the end record decides how many headers are read; each must fit and start
    // with the central signature.
    if (at + kCentralSize > dir.size() || Get32(p + at) != kCentralSignature) return false;
    const unsigned char* h = p + at;
    Entry e;
    e.madeBy = Get16(h + 4);
    e.versionNeeded = Get16(h + 6);
    e.flags = Get16(h + 8);
    e.method = Get16(h + 10);
    e.dosTime = Get16(h + 12);
    e.dosDate = Get16(h + 14);
    e.crc = Get32(h + 16);
    e.compressedSize = Get32(h + 20);
    e.size = Get32(h + 24);
    const size_t nameLen = Get16(h + 28), extraLen = Get16(h + 30), commentLen = Get16(h + 32);
    e.externalAttributes = Get32(h + 38);
    e.localHeaderOffset = Get32(h + 42);
    if (at + kCentralSize + nameLen + extraLen + commentLen > dir.size()) return false;
    e.name.assign(reinterpret_cast<const char*>(h + kCentralSize), nameLen);
    e.utf8 = (e.flags & kFlagUtf8) != 0;
    bool full[3] = {e.size == kMax32, e.compressedSize == kMax32, e.localHeaderOffset == kMax32};
    ApplyExtraFields(h + kCentralSize + nameLen, extraLen, &e, full);
    // Tools on other systems often store UTF-8 names without saying so.
    if (!e.utf8 && !WritesCodePageNames(e.madeBy) && IsNonAsciiUtf8(e.name)) e.utf8 = true;
    // The shift is added after any ZIP64 offset was applied, so both kinds of offset are
    // corrected.
    e.localHeaderOffset += shift;
    entries->push_back(std::move(e));
    at += kCentralSize + nameLen + extraLen + commentLen;
  }
  return true;
}

bool DataOffset(Source& source, const Entry& entry, uint64_t* offset) {
  unsigned char h[kLocalSize];
  if (!source.ReadAt(entry.localHeaderOffset, h, sizeof h) || Get32(h) != kLocalSignature) return false;
  *offset = entry.localHeaderOffset + kLocalSize + Get16(h + 26) + Get16(h + 28);
  return *offset + entry.compressedSize <= source.Size();
}

namespace {

// Only the modification time is written: flag 1 and the 4-byte time, 5 data bytes; empty without a
// Unix time.
std::string TimestampField(const Entry& e) {
  std::string f;
  if (!e.hasUnixTime) return f;
  Put16(&f, kTimestampField);
  Put16(&f, 5);
  f.push_back(1);
  Put32(&f, e.unixTime);
  return f;
}

// The fields common to both headers from "version needed" to the extra field's length.
void PutCommon(std::string* h, const Entry& e, size_t extraLen) {
  Put16(h, e.versionNeeded);
  Put16(h, e.flags);
  Put16(h, e.method);
  Put16(h, e.dosTime);
  Put16(h, e.dosDate);
  Put32(h, e.crc);
  Put32(h, uint32_t(e.compressedSize));
  Put32(h, uint32_t(e.size));
  Put16(h, uint32_t(e.name.size()));
  Put16(h, uint32_t(extraLen));
}

}  // namespace

std::string LocalHeader(const Entry& e) {
  const std::string extra = TimestampField(e);
  std::string h;
  Put32(&h, kLocalSignature);
  PutCommon(&h, e, extra.size());
  return h + e.name + extra;
}

std::string CentralHeader(const Entry& e) {
  const std::string extra = TimestampField(e);
  std::string h;
  Put32(&h, kCentralSignature);
  Put16(&h, e.madeBy);
  PutCommon(&h, e, extra.size());
  Put16(&h, 0);  // comment
  Put16(&h, 0);  // disk
  Put16(&h, 0);  // internal attributes
  Put32(&h, e.externalAttributes);
  // An offset of 4 GiB or more is stored as the maximum value.
  Put32(&h, uint32_t(e.localHeaderOffset >= kMax32 ? kMax32 : e.localHeaderOffset));
  return h + e.name + extra;
}

std::string EndRecords(uint64_t count, uint64_t directoryOffset, uint64_t directorySize) {
  std::string r;
  // The ZIP64 records are written whenever a value reaches its 16- or 32-bit maximum, since the
  // maximum in the classic record is what sends readers to them.
  const bool big = count >= 0xFFFF || directoryOffset >= kMax32 || directorySize >= kMax32;
  if (big) {
    // The ZIP64 end record goes right after the directory; the locator records that position.
    const uint64_t end64At = directoryOffset + directorySize;
    Put32(&r, kEnd64Signature);
    // The size counts the bytes after the size field: 56 minus the 4-byte signature and the 8-byte
    // size.
    Put64(&r, kEnd64Size - 12);
    Put16(&r, 45);
    Put16(&r, 45);
    Put32(&r, 0);
    Put32(&r, 0);
    Put64(&r, count);
    Put64(&r, count);
    Put64(&r, directorySize);
    Put64(&r, directoryOffset);
    Put32(&r, kEnd64LocatorSignature);
    Put32(&r, 0);
    Put64(&r, end64At);
    Put32(&r, 1);
  }
  Put32(&r, kEndSignature);
  Put16(&r, 0);
  Put16(&r, 0);
  Put16(&r, uint32_t(count >= 0xFFFF ? 0xFFFF : count));
  Put16(&r, uint32_t(count >= 0xFFFF ? 0xFFFF : count));
  Put32(&r, uint32_t(directorySize >= kMax32 ? kMax32 : directorySize));
  Put32(&r, uint32_t(directoryOffset >= kMax32 ? kMax32 : directoryOffset));
  Put16(&r, 0);
  return r;
}

std::string SafeRelativeName(std::string_view name) {
  std::string n = sjis::Replaced(name, '\\', '/');
  while (n.size() >= 2 && n[0] == '.' && n[1] == '/') n.erase(0, 2);
  if (!n.empty() && n.back() == '/') n.pop_back();
  // An absolute path, or a colon in second place as after a drive letter, yields empty.
  if (n.empty() || n[0] == '/' || (n.size() >= 2 && n[1] == ':')) return {};
  size_t start = 0;
  // The loop runs one step past the end so the last part is checked, and steps whole Shift-JIS
  // characters so a '/' byte inside one is not taken as a separator.
  for (size_t i = 0; i <= n.size(); i += i < n.size() ? sjis::CharLen(n, i) : 1) {
    if (i < n.size() && n[i] != '/') continue;
    const std::string_view part = std::string_view(n).substr(start, i - start);
    // Empty parts (as in "a//b"), "." , ".." or any ':' reject the whole name; e.g. "a/../b" gives
    // empty.
    if (part == "." || part == ".." || part.empty() || sjis::Find(part, ':') != std::string_view::npos) return {};
    start = i + 1;
  }
  return n;
}

}  // namespace zip
