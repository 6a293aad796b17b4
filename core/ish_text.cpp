/*
 * Converts one file to and from a line-based text form. Encode writes a header, then data lines of
 * up to kBytesPerLine bytes each carrying a LineCheck value, then a CRC-32 trailer. Reading goes
 * through LineReader: ReadHeader comes first, skipping any text before the header and filling the
 * FileInfo that DecodeBody then uses to know how many bytes to expect. Names from a header pass
 * through IsPlainName.
 */
#include "core/ish_text.h"

#include <cstdio>

#include "core/crc16.h"
#include "core/crc32.h"
#include "core/sjis.h"

namespace ish {

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-";
constexpr std::string_view kHeaderMark = "<<<tovak-ish>>> ";
constexpr std::string_view kTrailerMark = "<<<end>>> ";

// The inverse of kAlphabet; -1 marks a character outside it, which DecodeData refuses.
int ValueOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 36;
  if (c == '+') return 62;
  if (c == '-') return 63;
  return -1;
}

uint16_t LineCheck(uint32_t lineNumber, const unsigned char* data, size_t n) {
  const unsigned char number[4] = {uint8_t(lineNumber), uint8_t(lineNumber >> 8), uint8_t(lineNumber >> 16),
                                   uint8_t(lineNumber >> 24)};
  // The line number goes in before the data, so the same bytes on another line give another check.
  return crc16::Update(crc16::Update(0, number, sizeof number), data, n);
}

std::string Hex(uint32_t value, int digits) {
  char text[16];
  snprintf(text, sizeof text, "%0*X", digits, unsigned(value));
  return text;
}

// Exactly `digits` hex digits in capitals, as written (a changed case is a changed line).
bool ParseHex(std::string_view text, size_t digits, uint32_t* value) {
  if (text.size() != digits) return false;
  uint32_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v << 4 | uint32_t(d);
  }
  *value = v;
  return true;
}

bool ParseSize(std::string_view text, uint64_t* size) {
  if (text.empty() || text.size() > 19) return false;  // 19 digits cannot overflow 64 bits
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + uint64_t(c - '0');
  }
  *size = v;
  return true;
}

std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

std::string EncodeLine(uint32_t lineNumber, const unsigned char* data, size_t n) {
  std::string line;
  line.reserve(kBytesPerLine / 3 * 4 + 8);
  for (size_t i = 0; i < n; i += 3) {
    // A group of k bytes writes k + 1 characters: 1 byte gives 2, 2 bytes give 3, 3 bytes give 4.
    const size_t group = n - i < 3 ? n - i : 3;
    uint32_t v = uint32_t(data[i]) << 16;
    if (group > 1) v |= uint32_t(data[i + 1]) << 8;
    if (group > 2) v |= data[i + 2];
    // Characters take six bits at a time from the top of the 24-bit value: byte 0xFF alone is v =
    // 0xFF0000, giving indexes 63 and 48, that is "-m".
    for (size_t k = 0; k <= group; ++k) line += kAlphabet[(v >> (18 - 6 * k)) & 63];
  }
  line += ' ';
  line += Hex(LineCheck(lineNumber, data, n), 4);
  line += "\r\n";
  return line;
}

// The bytes of a line's data field; false when a character or the padding bits are wrong.
bool DecodeData(std::string_view text, unsigned char* out, size_t* n) {
  // A group of one character cannot hold a whole byte, and a full line of 48 bytes takes 64
  // characters, so these lengths are refused.
  if (text.size() % 4 == 1 || text.size() > kBytesPerLine / 3 * 4) return false;
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += 4) {
    const size_t chars = text.size() - i < 4 ? text.size() - i : 4;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int d = k < chars ? ValueOf(text[i + k]) : 0;
      if (d < 0) return false;
      v = v << 6 | uint32_t(d);
    }
    const size_t bytes = chars - 1;
    // Unused low bits must be zero: with 2 characters (1 byte) the low 16 bits of v are checked,
    // with 3 characters the low 8.
    if (bytes < 3 && (v & ((1u << (8 * (3 - bytes))) - 1)) != 0) return false;
    for (size_t k = 0; k < bytes; ++k) out[count++] = uint8_t(v >> (16 - 8 * k));
  }
  *n = count;
  return true;
}

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9, with or without an extension, open a device
// instead of a file.
bool IsDeviceName(std::string_view name) {
  const size_t dot = sjis::Find(name, '.');
  const std::string_view stem = name.substr(0, dot);
  auto is = [&](const char* device) { return sjis::EqualNoCase(stem, device); };
  if (is("CON") || is("PRN") || is("AUX") || is("NUL")) return true;
  if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9') return false;
  const std::string_view head = stem.substr(0, 3);
  return sjis::EqualNoCase(head, "COM") || sjis::EqualNoCase(head, "LPT");
}

}  // namespace

bool Encode(const FileInfo& info, bytes::Source& in, bytes::Sink& out) {
  const std::string header = std::string(kHeaderMark) + std::to_string(info.size) + " " + Hex(info.dosDateTime, 8) +
                             " " + info.name + "\r\n";
  if (!out.Write(header.data(), header.size())) return false;
  uint32_t crc = 0, lineNumber = 0;
  unsigned char data[kBytesPerLine];
  // lineNumber counts from 0 in step with DecodeBody's count, on which LineCheck depends.
  for (uint64_t left = info.size; left > 0; ++lineNumber) {
    const size_t n = left < kBytesPerLine ? size_t(left) : kBytesPerLine;
    if (!bytes::ReadExactly(in, reinterpret_cast<char*>(data), n)) return false;
    crc = crc32::Update(crc, data, n);
    const std::string line = EncodeLine(lineNumber, data, n);
    if (!out.Write(line.data(), line.size())) return false;
    left -= n;
  }
  const std::string trailer = std::string(kTrailerMark) + Hex(crc, 8) + "\r\n";
  return out.Write(trailer.data(), trailer.size());
}

bool LineReader::Fill() {
  if (ended_) return false;
  end_ = in_.Read(buffer_, sizeof buffer_);
  at_ = 0;
  if (end_ == 0) ended_ = true;
  return end_ > 0;
}

bool LineReader::Next(std::string* line, bool* tooLong) {
  line->clear();
  *tooLong = false;
  bool any = false;
  for (;;) {
    // A final line with no line end still counts as a line; false comes only when no byte at all
    // was left.
    if (at_ == end_ && !Fill()) return any;
    any = true;
    const char c = buffer_[at_++];
    if (c == '\n') return true;
    // Bytes past kMaxLine are dropped, but reading goes on to the line end so that the next call
    // starts on the next line.
    if (line->size() < kMaxLine) {
      *line += c;
    } else {
      *tooLong = true;
    }
  }
}

Result ReadHeader(LineReader& in, FileInfo* info) {
  std::string line;
  bool tooLong = false;
  while (in.Next(&line, &tooLong)) {
    const std::string_view text = TrimEnd(line);
    // Lines that are too long or lack the mark are taken as surrounding text; once the mark is
    // found, any fault in the rest of that line ends the search with an error.
    if (tooLong || text.substr(0, kHeaderMark.size()) != kHeaderMark) continue;
    std::string_view rest = text.substr(kHeaderMark.size());
    const size_t blank1 = rest.find(' ');
    if (blank1 == std::string_view::npos || !ParseSize(rest.substr(0, blank1), &info->size)) return Result::kBadLine;
    rest = rest.substr(blank1 + 1);
    // The date and time field is exactly 8 digits and a blank, and at least one character of name
    // must follow.
    if (rest.size() < 10 || rest[8] != ' ' || !ParseHex(rest.substr(0, 8), 8, &info->dosDateTime))
      return Result::kBadLine;
    const std::string_view name = rest.substr(9);
    if (!IsPlainName(name)) return Result::kBadName;
    info->name.assign(name);
    return Result::kOk;
  }
  return Result::kNoHeader;
}

Result DecodeBody(LineReader& in, const FileInfo& info, bytes::Sink& out) {
  std::string line;
  bool tooLong = false;
  uint32_t crc = 0, lineNumber = 0;
  unsigned char data[kBytesPerLine];
  for (uint64_t left = info.size; left > 0; ++lineNumber) {
    if (!in.Next(&line, &tooLong)) return Result::kBadLength;
    const std::string_view text = TrimEnd(line);
    // The check is the last blank-separated field; everything before it is the data field.
    const size_t blank = text.rfind(' ');
    uint32_t check = 0;
    size_t n = 0;
    if (tooLong || blank == std::string_view::npos || !ParseHex(text.substr(blank + 1), 4, &check) ||
        !DecodeData(text.substr(0, blank), data, &n))
      return Result::kBadLine;
    // The line check comes before the length, so a damaged or misplaced line gives kBadCrc rather
    // than kBadLength.
    if (LineCheck(lineNumber, data, n) != check) return Result::kBadCrc;
    const size_t expected = left < kBytesPerLine ? size_t(left) : kBytesPerLine;
    if (n != expected) return Result::kBadLength;
    crc = crc32::Update(crc, data, n);
    if (!out.Write(reinterpret_cast<const char*>(data), n)) return Result::kWriteFailed;
    left -= n;
  }
  // With size 0 no data line is read, and the trailer must follow the header directly.
  if (!in.Next(&line, &tooLong)) return Result::kBadLength;
  const std::string_view text = TrimEnd(line);
  uint32_t stored = 0;
  if (tooLong || text.substr(0, kTrailerMark.size()) != kTrailerMark)
    return Result::kBadLength;  // more data than the header's size, or the trailer lost
  if (!ParseHex(text.substr(kTrailerMark.size()), 8, &stored)) return Result::kBadLine;
  return stored == crc ? Result::kOk : Result::kBadCrc;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ') return false;  // the system would drop them
  if (IsDeviceName(name)) return false;
  // A lead byte must be followed by a trail byte; the pair then skips the checks below, so a trail
  // byte with the value of a reserved character is allowed.
  for (size_t i = 0; i < name.size(); i += sjis::CharLen(name, i)) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (sjis::IsLead(c)) {
      if (i + 1 >= name.size() || !sjis::IsTrail(static_cast<unsigned char>(name[i + 1]))) return false;
      continue;
    }
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::string TextFileName(std::string_view fileName) {
  const size_t dot = sjis::FindLast(fileName, '.');
  // A name whose only dot comes first keeps its whole name: ".profile" gives ".profile.ish", while
  // "a.b.c" gives "a.b.ish".
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  return std::string(stem) + ".ish";
}

}  // namespace ish
