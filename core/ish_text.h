// The ISH text form written and read by the ISH32.DLL stand-in: one file as lines of plain
// ASCII that survive a text channel. It is the stand-in's own form, not the historical one:
//
//   <<<tovak-ish>>> SIZE DOSTIME NAME       header: decimal size, 8 hex digits of the DOS date
//                                           (high word) and time (low word), the file's name
//   DATA CHECK                              data lines: up to 48 bytes as up to 64 characters of
//                                           kAlphabet (3 bytes to 4 characters, a short last
//                                           group as 2 or 3 characters), a blank, and 4 hex
//                                           digits of the CRC-16 of the line's number (4 bytes,
//                                           least significant first, counted from 0) followed by
//                                           its bytes, so that a lost, doubled or swapped line
//                                           is caught where it stands
//   <<<end>>> CRC                           trailer: 8 hex digits of the CRC-32 of all bytes
//
// Hex digits are capitals.
//
// Lines end in CR LF when written; any line end, and trailing blanks, are taken when read.
// Text before the header and after the trailer is ignored (a log with the text inside it).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_stream.h"

namespace ish {

constexpr size_t kBytesPerLine = 48;
constexpr size_t kMaxLine = 1024;  // longer lines are not of this form

struct FileInfo {
  std::string name;  // a plain name, no directory part
  uint64_t size = 0;
  uint32_t dosDateTime = 0;
};

enum class Result { kOk, kNoHeader, kBadName, kBadLine, kBadLength, kBadCrc, kWriteFailed };

// Writes the text form of info.size bytes of in; false when in ends early or out refuses.
bool Encode(const FileInfo& info, bytes::Source& in, bytes::Sink& out);

// The lines of a source, each without its line end; a line longer than kMaxLine is cut there
// and reported as too long.
class LineReader {
 public:
  explicit LineReader(bytes::Source& in) : in_(in) {}
  // False at the end of the source.
  bool Next(std::string* line, bool* tooLong);

 private:
  bool Fill();
  bytes::Source& in_;
  char buffer_[4096];
  size_t at_ = 0, end_ = 0;
  bool ended_ = false;
};

// Skips lines up to the header and reads it.
Result ReadHeader(LineReader& in, FileInfo* info);
// Decodes the data lines after the header into out and checks them against the trailer.
// Bytes reach out as they are decoded: a caller that must not keep a damaged file writes
// into a temporary one.
Result DecodeBody(LineReader& in, const FileInfo& info, bytes::Sink& out);

// Whether a name from a header is a plain file name to write in a directory (no directory
// part, no device name).
bool IsPlainName(std::string_view name);

// The name of the text made of a file: its name with the extension replaced by ".ish" (added
// when it has none).
std::string TextFileName(std::string_view fileName);

}  // namespace ish
