// Listing and checking archives: headers are read one after another, data stepped over (or,
// for the full check, decoded and thrown away).
#include <cstdio>

#include "core/lha_coder.h"
#include "core/sjis.h"
#include "standins/archive_io/member_choice.h"
#include "standins/unlha32/file_stream.h"
#include "standins/unlha32/unlha32_command.h"

namespace unlha32 {

// Collects every member header, stepping over the data; true only when the end is reached and at
// least one member was found, so an archive without members fails.
bool ReadHeaders(const std::string& path, std::vector<lha::Header>* headers) {
  headers->clear();
  FileSource in(path);
  // SeekArchiveStart lets self-extracting programs be read as well.
  if (!in.IsOpen() || !in.SeekArchiveStart()) return false;
  lha::Header h;
  lha::ReadStatus status;
  while ((status = ReadMemberHeader(in, &h)) == lha::ReadStatus::kHeader) {
    if (!in.Skip(h.compressedSize)) return false;
    headers->push_back(h);
  }
  return status == lha::ReadStatus::kEnd && !headers->empty();
}

int List(const lha::Command& c, std::string* log) {
  std::vector<lha::Header> headers;
  if (!ReadHeaders(c.archive, &headers)) return kDamaged;
  *log += "   Original     Packed  Ratio Method CRC   Date       Time     Name\n";
  uint64_t original = 0, packed = 0;
  const archive_io::MemberChoice choice(c.files);
  int count = 0;
  for (const lha::Header& h : headers) {
    if (!choice.Chooses(h.name)) continue;
    FILETIME local;
    const FILETIME utc = MemberFileTime(h);
    SYSTEMTIME t{};
    // When the local conversion fails, t stays zeroed and the date prints as 0000-00-00.
    if (FileTimeToLocalFileTime(&utc, &local)) FileTimeToSystemTime(&local, &t);
    // The ratio is packed over original in percent, e.g. 300 of 1000 gives 30.0%, and 0.0% for an
    // empty member; names print with backslashes, directories with a trailing one.
    char line[128];
    sjis::FormatBounded(line, sizeof line, "%11llu %10llu %5.1f%% %s %04X %04u-%02u-%02u %02u:%02u:%02u ",
                        static_cast<unsigned long long>(h.originalSize), static_cast<unsigned long long>(h.compressedSize),
                        h.originalSize ? 100.0 * double(h.compressedSize) / double(h.originalSize) : 0.0,
                        h.method.c_str(), h.crc, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    *log += line + sjis::Replaced(h.name, '/', '\\') + (h.IsDirectory() ? "\\" : "") + "\n";
    // The totals and count cover only the chosen members.
    original += h.originalSize;
    packed += h.compressedSize;
    ++count;
  }
  char total[96];
  sjis::FormatBounded(total, sizeof total, "%11llu %10llu  %d files\n", static_cast<unsigned long long>(original),
                      static_cast<unsigned long long>(packed), count);
  *log += total;
  return 0;
}

bool CheckArchive(const std::string& path, int mode) {
  // Modes other than 2 only walk the headers; mode 2 also decodes each file and compares its CRC.
  if (mode != 2) {
    std::vector<lha::Header> headers;
    return ReadHeaders(path, &headers);
  }
  FileSource in(path);
  if (!in.IsOpen() || !in.SeekArchiveStart()) return false;
  lha::Header h;
  lha::ReadStatus status;
  int members = 0;
  while ((status = ReadMemberHeader(in, &h)) == lha::ReadStatus::kHeader) {
    ++members;
    // A directory has no file data to decode, so it is stepped over.
    if (h.IsDirectory()) {
      if (!in.Skip(h.compressedSize)) return false;
      continue;
    }
    bytes::NullSink sink;
    uint16_t crc = 0;
    // The decoded bytes are thrown away; any decoding failure or CRC mismatch ends the check as
    // false.
    if (lha::Decode(h.method, in, h.compressedSize, h.originalSize, sink, &crc) != lha::DecodeResult::kOk ||
        crc != h.crc)
      return false;
  }
  return status == lha::ReadStatus::kEnd && members > 0;
}

}  // namespace unlha32
