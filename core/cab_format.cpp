/*
 * Reads a single cabinet's header, folder and file tables through zip::Source, and builds the
 * header records and data-block headers for writing one. ReadCabinet fills a Cabinet whose folders
 * give the first data-block offsets, and whose files each point into a folder's uncompressed data.
 * A writer calls HeaderRecords once it knows the sizes, then puts DataBlockHeader before each
 * compressed block; DataChecksum computes the value that header and ReadDataHeader carry.
 */
#include "core/cab_format.h"

namespace cab {

namespace {

constexpr size_t kHeaderSize = 36, kFolderSize = 8, kFileSize = 16;
constexpr uint16_t kPreviousCabinet = 0x1, kNextCabinet = 0x2, kReservePresent = 0x4;
constexpr size_t kMaxName = 256;

uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const unsigned char* p) { return uint32_t(Get16(p)) | uint32_t(Get16(p + 2)) << 16; }
void Put16(std::string* out, uint32_t v) {
  out->push_back(char(v & 0xFF));
  out->push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

bool ReadCabinet(zip::Source& source, Cabinet* cabinet) {
  *cabinet = Cabinet();
  unsigned char h[kHeaderSize];
  if (!source.ReadAt(0, h, sizeof h) || Get32(h) != 0x4643534D /* "MSCF" */) return false;
  const uint32_t filesAt = Get32(h + 16);
  const uint16_t folders = Get16(h + 26), files = Get16(h + 28), flags = Get16(h + 30);
  if (flags & (kPreviousCabinet | kNextCabinet)) return false;
  uint64_t at = kHeaderSize;
  uint8_t folderReserve = 0;
  // The reserve block holds the header reserve size in its first two bytes, then the per-folder
  // and per-data-block reserve sizes; at skips the header reserve.
  if (flags & kReservePresent) {
    unsigned char r[4];
    if (!source.ReadAt(at, r, sizeof r)) return false;
    folderReserve = r[2];
    cabinet->dataReserve = r[3];
    at += 4 + Get16(r);
  }
  for (uint16_t i = 0; i < folders; ++i) {
    unsigned char f[kFolderSize];
    if (!source.ReadAt(at, f, sizeof f)) return false;
    Folder folder;
    folder.firstData = Get32(f);
    folder.dataCount = Get16(f + 4);
    folder.compression = Get16(f + 6);
    cabinet->folders.push_back(folder);
    // Each folder record is followed by folderReserve bytes.
    at += kFolderSize + folderReserve;
  }
  // The file table starts at the header's own offset, not after the folders, so any bytes between
  // them are ignored.
  at = filesAt;
  for (uint16_t i = 0; i < files; ++i) {
    unsigned char f[kFileSize];
    char name[kMaxName + 1];
    if (!source.ReadAt(at, f, sizeof f)) return false;
    const uint64_t left = source.Size() - (at + kFileSize);
    // The name is read into a window of up to 257 bytes, fewer near the end of the source; with no
    // terminator in that window the file is refused.
    const size_t chunk = left < kMaxName + 1 ? size_t(left) : kMaxName + 1;
    if (!source.ReadAt(at + kFileSize, name, chunk)) return false;
    size_t len = 0;
    while (len < chunk && name[len]) ++len;
    if (len == chunk) return false;  // no end to the name
    File file;
    file.size = Get32(f);
    file.folderOffset = Get32(f + 4);
    file.folder = Get16(f + 8);
    file.dosDate = Get16(f + 10);
    file.dosTime = Get16(f + 12);
    file.attributes = Get16(f + 14);
    file.name.assign(name, len);
    // The file's folder index must name a folder read above.
    if (file.folder >= folders) return false;  // continued folders are not read
    cabinet->files.push_back(std::move(file));
    // The next record starts right after this name's terminator.
    at += kFileSize + len + 1;
  }
  return true;
}

bool ReadDataHeader(zip::Source& source, uint64_t offset, DataHeader* header) {
  unsigned char d[kDataHeaderSize];
  if (!source.ReadAt(offset, d, sizeof d)) return false;
  header->checksum = Get32(d);
  header->compressed = Get16(d + 4);
  header->uncompressed = Get16(d + 6);
  // A block that claims more than 32768 uncompressed bytes is refused.
  return header->uncompressed <= kMaxBlock;
}

std::string HeaderRecords(uint32_t cabinetSize, uint16_t compression, uint16_t dataCount,
                          const std::vector<File>& files) {
  std::string fileTable;
  for (const File& f : files) {
    Put32(&fileTable, f.size);
    Put32(&fileTable, f.folderOffset);
    // Folder index 0, the only folder.
    Put16(&fileTable, 0);
    Put16(&fileTable, f.dosDate);
    Put16(&fileTable, f.dosTime);
    Put16(&fileTable, f.attributes);
    fileTable += f.name;
    fileTable.push_back('\0');
  }
  // The single folder record follows the 36-byte header, so the file table starts at 44 and the
  // data right after the table. For one file named "a.txt" the table is 16 + 5 + 1 = 22 bytes, so
  // the data starts at 66.
  const uint32_t filesAt = kHeaderSize + kFolderSize;
  const uint32_t dataAt = filesAt + uint32_t(fileTable.size());
  std::string out = "MSCF";
  Put32(&out, 0);
  Put32(&out, cabinetSize);
  Put32(&out, 0);
  Put32(&out, filesAt);
  Put32(&out, 0);
  out.push_back(3);  // version 1.3
  out.push_back(1);
  Put16(&out, 1);  // one folder
  Put16(&out, uint32_t(files.size()));
  Put16(&out, 0);  // flags
  Put16(&out, 0);  // set
  Put16(&out, 0);  // index in the set
  Put32(&out, dataAt);
  Put16(&out, dataCount);
  Put16(&out, compression);
  return out + fileTable;
}

namespace {

// XOR of the little-endian 32-bit words, a short tail taken with its first byte highest.
uint32_t Checksum(const unsigned char* p, size_t n, uint32_t seed) {
  uint32_t sum = seed;
  // Full words are read little-endian with Get32.
  for (size_t i = 0; i + 4 <= n; i += 4) sum ^= Get32(p + i);
  uint32_t tail = 0;
  // The tail is built first byte highest: the bytes 01 02 give 0x0102, the reverse of how Get32
  // reads a word.
  for (size_t i = n & ~size_t(3); i < n; ++i) tail = (tail << 8) | p[i];
  return sum ^ tail;
}

}  // namespace

uint32_t DataChecksum(std::string_view data, uint16_t uncompressed) {
  unsigned char sizes[4];
  sizes[0] = uint8_t(data.size() & 0xFF);
  sizes[1] = uint8_t(data.size() >> 8);
  sizes[2] = uint8_t(uncompressed & 0xFF);
  sizes[3] = uint8_t(uncompressed >> 8);
  // The data's checksum seeds a pass over the sizes word, with the compressed size in the low two
  // bytes and the uncompressed size in the high two.
  return Checksum(sizes, sizeof sizes,
                  Checksum(reinterpret_cast<const unsigned char*>(data.data()), data.size(), 0));
}

// Same 8-byte layout that ReadDataHeader reads: checksum, compressed size, uncompressed size.
std::string DataBlockHeader(std::string_view data, uint16_t uncompressed) {
  std::string out;
  Put32(&out, DataChecksum(data, uncompressed));
  Put16(&out, uint32_t(data.size()));
  Put16(&out, uncompressed);
  return out;
}

}  // namespace cab
