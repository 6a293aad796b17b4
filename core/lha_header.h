// The member headers of LHA archives, levels 0, 1 and 2: reading them from an archive stream
// and writing them. Names are Shift-JIS with '/' between their parts, as the filer lists them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/byte_stream.h"

namespace lha {

constexpr std::string_view kDirectoryMethod = "-lhd-";

struct Header {
  std::string method = "-lh5-";
  std::string name;             // no trailing '/' for directories
  uint64_t compressedSize = 0;
  uint64_t originalSize = 0;
  uint32_t mtime = 0;           // seconds since 1970-01-01 (UTC, or local in level 0 and 1)
  uint8_t attribute = 0x20;     // MS-DOS attribute bits
  uint16_t crc = 0;             // CRC-16 of the original bytes
  int level = 2;
  char os = 'M';
  // The parts of the name the archive also gives in UTF-16 (extended headers 0x44 and 0x45,
  // beside code-page ones that may have lost characters), and the code page's parts, as read.
  // NameWithWideParts puts them together.
  bool hasWideDirectory = false, hasWideFile = false;
  std::u16string wideDirectory, wideFile;  // '/' between parts
  std::string codePageDirectory, codePageFile;

  bool IsDirectory() const { return method == kDirectoryMethod; }
  // A symbolic link as Unix LHA stores it: a directory entry named "link|target".
  bool IsLink() const;
};

enum class ReadStatus { kHeader, kEnd, kDamaged };

// The name of a header read by ReadHeader with each part the archive gives in UTF-16 taken from
// there, turned into the caller's form of names by convert; the name itself when there is none.
std::string NameWithWideParts(const Header& h, const std::function<std::string(const std::u16string&)>& convert);

// Reads the header in is positioned at; on kHeader in is left at the member's compressed data,
// and *raw (when given) holds the header's bytes as they are in the archive. The archive's end
// mark (a zero byte) and the end of the stream are kEnd.
ReadStatus ReadHeader(bytes::Source& in, Header* header, std::string* raw = nullptr);

// The bytes of a header at its level; false when the name does not fit that level's header.
// The length depends only on the name, method and level, so that a header written before its
// member's data can be written again in place with the final sizes and CRC.
bool BuildHeader(const Header& header, std::string* out);

// MS-DOS date and time (date in the high 16 bits) from seconds since 1970 and back, without
// time zones; times outside 1980-2107 are clamped.
uint32_t DosTimeFromSeconds(uint32_t seconds);
uint32_t SecondsFromDosTime(uint32_t dos);

// Whether a stored name is safe to write below a destination directory: relative, with no
// "." or ".." parts and no drive.
bool IsSafeMemberName(std::string_view name);

}  // namespace lha

namespace lha {

// How far into a file a self-extracting program's archive is looked for.
constexpr size_t kSelfExtractingSearch = 1 << 20;

// Where the first member header lies in the first bytes of a file (a self-extracting program
// carries its archive after its own code): the first place a whole header of a known method
// reads, or std::string_view::npos.
size_t FindArchiveStart(std::string_view head);

}  // namespace lha
