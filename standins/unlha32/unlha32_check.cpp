// Listing and checking archives: headers are read one after another, data stepped over (or,
// for the full check, decoded and thrown away).
#include "core/lha_coder.h"
#include "standins/unlha32/file_stream.h"
#include "standins/unlha32/unlha32_command.h"

namespace unlha32 {

namespace {

class Discard : public bytes::Sink {
 public:
  bool Write(const char*, size_t) override { return true; }
};

}  // namespace

bool ReadHeaders(const std::string& path, std::vector<lha::Header>* headers) {
  headers->clear();
  FileSource in(path);
  if (!in.IsOpen() || !in.SeekArchiveStart()) return false;
  lha::Header h;
  lha::ReadStatus status;
  while ((status = lha::ReadHeader(in, &h)) == lha::ReadStatus::kHeader) {
    if (!in.Skip(h.compressedSize)) return false;
    headers->push_back(h);
  }
  return status == lha::ReadStatus::kEnd && !headers->empty();
}

bool CheckArchive(const std::string& path, int mode) {
  if (mode != 2) {
    std::vector<lha::Header> headers;
    return ReadHeaders(path, &headers);
  }
  FileSource in(path);
  if (!in.IsOpen() || !in.SeekArchiveStart()) return false;
  lha::Header h;
  lha::ReadStatus status;
  int members = 0;
  while ((status = lha::ReadHeader(in, &h)) == lha::ReadStatus::kHeader) {
    ++members;
    if (h.IsDirectory()) {
      if (!in.Skip(h.compressedSize)) return false;
      continue;
    }
    Discard sink;
    uint16_t crc = 0;
    if (lha::Decode(h.method, in, h.compressedSize, h.originalSize, sink, &crc) != lha::DecodeResult::kOk ||
        crc != h.crc)
      return false;
  }
  return status == lha::ReadStatus::kEnd && members > 0;
}

}  // namespace unlha32
