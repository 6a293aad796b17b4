/*
 * Moves ZIP member data through zlib in 256 KiB chunks. ExtractMember reads a member's stored or
 * raw-deflate bytes from its data offset and writes them out while counting size and CRC.
 * CompressFile reads an open file, writes it stored or deflated, and fills the entry afterwards.
 * The two wrappers end their zlib streams only when initialization succeeded.
 */
#include "standins/archive_io/zip_member_data.h"

#include <zlib.h>

#include <vector>

namespace archive_io {

namespace {

constexpr size_t kChunk = 256 * 1024;

class Inflater {
 public:
  // Negative window bits select raw deflate with no zlib header or trailer, the form ZIP stores.
  Inflater() { ok_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK; }
  ~Inflater() {
    if (ok_) inflateEnd(&z_);
  }
  bool ok_ = false;
  z_stream z_{};
};

class Deflater {
 public:
  explicit Deflater(int level) { ok_ = deflateInit2(&z_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
  ~Deflater() {
    if (ok_) deflateEnd(&z_);
  }
  bool ok_ = false;
  z_stream z_{};
};

}  // namespace

int ExtractMember(FileSource& archive, const zip::Entry& entry, OutputFile& out) {
  // Encrypted members, and any method other than stored or deflated, are refused before anything
  // is written.
  if (entry.flags & zip::kFlagEncrypted) return kUnsupported;
  if (entry.method != zip::kStored && entry.method != zip::kDeflated) return kUnsupported;
  uint64_t offset = 0;
  if (!zip::DataOffset(archive, entry, &offset)) return kBadArchive;
  std::vector<unsigned char> in(kChunk), buffer(kChunk);
  uLong crc = crc32(0, nullptr, 0);
  uint64_t left = entry.compressedSize, produced = 0;
  // Reads the next piece of the member's data into in; 0 bytes at its end or on failure.
  auto readNext = [&]() -> size_t {
    const size_t n = left < kChunk ? size_t(left) : kChunk;
    if (n == 0 || !archive.ReadAt(offset, in.data(), n)) return 0;
    offset += n;
    left -= n;
    return n;
  };
  // Nothing past the size the archive declares is written: a member that would go on is
  // damaged (or made to fill the disk).
  auto emit = [&](const unsigned char* data, size_t n) {
    // Written as entry.size - produced so that it cannot overflow; this check keeps produced from
    // ever exceeding entry.size.
    if (n > entry.size - produced) return kBadData;
    crc = crc32(crc, data, uInt(n));
    produced += n;
    return n == 0 || out.Write(data, n) ? 0 : WriteErrorCode(out.Error());
  };
  if (entry.method == zip::kStored) {
    while (left > 0) {
      const size_t n = readNext();
      if (n == 0) return kCannotRead;
      if (const int r = emit(in.data(), n)) return r;
    }
  } else {
    Inflater inflater;
    if (!inflater.ok_) return kBadData;
    z_stream& z = inflater.z_;
    for (;;) {
      // New input is read only once zlib has used all of the last piece; a read of 0 while bytes
      // remain means the archive is cut short.
      if (z.avail_in == 0 && left > 0) {
        z.next_in = in.data();
        z.avail_in = uInt(readNext());
        if (z.avail_in == 0) return kBadData;
      }
      // With all input taken zlib may still hold output: it is asked until it ends or stalls.
      z.next_out = buffer.data();
      z.avail_out = uInt(buffer.size());
      const int r = inflate(&z, Z_NO_FLUSH);
      const size_t got = buffer.size() - z.avail_out;
      // Z_BUF_ERROR only means no progress was possible in this call, and is left to the stall
      // check below.
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return kBadData;
      if (const int e = emit(buffer.data(), got)) return e;
      if (r == Z_STREAM_END) break;
      if (got == 0 && z.avail_in == 0 && left == 0) return kBadData;  // the stream ends before its end mark
    }
  }
  // A short stream or a CRC mismatch makes the member bad, even though its bytes have already gone
  // to out.
  return produced == entry.size && crc == entry.crc ? 0 : kBadData;
}

int CompressFile(HANDLE file, int level, OutputFile& out, zip::Entry* entry) {
  std::vector<unsigned char> in(kChunk), buffer(kChunk);
  uLong crc = crc32(0, nullptr, 0);
  uint64_t size = 0;
  const uint64_t start = out.Position();
  entry->method = level == 0 ? zip::kStored : zip::kDeflated;
  // At level 0 the deflater is still made, with the default level, but it is never fed.
  Deflater deflater(level == 0 ? Z_DEFAULT_COMPRESSION : level);
  if (!deflater.ok_) return kBadCommand;
  for (bool last = false; !last;) {
    DWORD read = 0;
    if (!ReadFile(file, in.data(), DWORD(in.size()), &read, nullptr)) return kCannotRead;
    // A read of 0 marks the end, and that last pass still runs deflate with Z_FINISH so the stream
    // gets its end mark.
    last = read == 0;
    crc = crc32(crc, in.data(), read);
    size += read;
    if (entry->method == zip::kStored) {
      if (read && !out.Write(in.data(), read)) return WriteErrorCode(out.Error());
      continue;
    }
    deflater.z_.next_in = in.data();
    deflater.z_.avail_in = read;
    // Deflate is called again as long as it filled the whole output buffer, since more output may
    // be pending.
    do {
      deflater.z_.next_out = buffer.data();
      deflater.z_.avail_out = uInt(buffer.size());
      if (deflate(&deflater.z_, last ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR) return kBadCommand;
      const size_t got = buffer.size() - deflater.z_.avail_out;
      if (got && !out.Write(buffer.data(), got)) return WriteErrorCode(out.Error());
    } while (deflater.z_.avail_out == 0);
  }
  entry->crc = uint32_t(crc);
  entry->size = size;
  entry->compressedSize = out.Position() - start;
  // Sizes of kMax32 or more are reported as unsupported after the data has already been written.
  return size >= zip::kMax32 || entry->compressedSize >= zip::kMax32 ? kUnsupported : 0;
}

}  // namespace archive_io
