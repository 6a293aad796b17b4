// The cabinet container: reading the header, folder and file tables through a random-access
// source, and laying out the records of a cabinet being written (one cabinet, no reserve
// fields). Compression is not done here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/zip_format.h"

namespace cab {

constexpr uint16_t kNone = 0, kMsZip = 1, kQuantum = 2, kLzx = 3;
constexpr uint16_t kNameIsUtf8 = 0x80;
constexpr uint32_t kMaxBlock = 32768;  // uncompressed bytes of one data block

struct Folder {
  uint32_t firstData = 0;  // offset of its first data block
  uint16_t dataCount = 0;
  uint16_t compression = kNone;  // the type in the low 4 bits
  uint16_t Type() const { return compression & 0x000F; }
};

struct File {
  std::string name;  // as stored ('\' between the parts); UTF-8 when attributes has kNameIsUtf8
  uint32_t size = 0;
  uint32_t folderOffset = 0;  // where its data starts in the folder's uncompressed data
  uint16_t folder = 0;
  uint16_t dosDate = 0, dosTime = 0;
  uint16_t attributes = 0;
};

struct Cabinet {
  std::vector<Folder> folders;
  std::vector<File> files;
  uint8_t dataReserve = 0;  // extra bytes in each data block's header
};

// False when the source is no cabinet or its tables are damaged; cabinets continued from or
// into others are refused.
bool ReadCabinet(zip::Source& source, Cabinet* cabinet);

// One data block's header: its checksum (0: none) and the compressed and uncompressed sizes.
struct DataHeader {
  uint32_t checksum = 0;
  uint16_t compressed = 0, uncompressed = 0;
};
constexpr size_t kDataHeaderSize = 8;
bool ReadDataHeader(zip::Source& source, uint64_t offset, DataHeader* header);

// The records of a cabinet of one folder: the header, the folder and the file table, whose
// sizes the caller knows before writing the data blocks that follow them.
std::string HeaderRecords(uint32_t cabinetSize, uint16_t compression, uint16_t dataCount,
                          const std::vector<File>& files);
// The header of a data block holding data (compressed) for uncompressed bytes.
std::string DataBlockHeader(std::string_view data, uint16_t uncompressed);
// The checksum a data block's header carries for its data.
uint32_t DataChecksum(std::string_view data, uint16_t uncompressed);

}  // namespace cab
