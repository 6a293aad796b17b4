// The ZIP container: reading the central directory (ZIP64 records and the Unicode path field
// included) and a member's local header through a random-access source, and laying out the
// headers and end records of an archive being written. Compression is not done here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zip {

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagUtf8 = 0x0800;
constexpr uint32_t kMax32 = 0xFFFFFFFFu;

struct Entry {
  std::string name;        // as stored: Shift-JIS, or UTF-8 when utf8 is set
  // The name is UTF-8: flag bit 11, the Unicode path field, or a name made on a system other
  // than MS-DOS or Windows that is well-formed UTF-8.
  bool utf8 = false;
  uint16_t madeBy = 0x0014;
  uint16_t versionNeeded = 20;
  uint16_t flags = 0;
  uint16_t method = kStored;
  uint16_t dosTime = 0, dosDate = 0;
  uint32_t crc = 0;
  uint64_t compressedSize = 0, size = 0;
  uint64_t localHeaderOffset = 0;
  uint32_t externalAttributes = 0;
  bool hasUnixTime = false;  // the extended timestamp field's modification time
  uint32_t unixTime = 0;
  bool IsDirectory() const;
  // A symbolic link as Unix tools store it: the Unix file type in the high half of the external
  // attributes, the link's target as the data.
  bool IsSymbolicLink() const;
};

// Random access to the bytes of an archive.
class Source {
 public:
  virtual ~Source() = default;
  virtual uint64_t Size() = 0;
  virtual bool ReadAt(uint64_t offset, void* buffer, size_t size) = 0;
};

// An archive held in memory.
class MemorySource : public Source {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, void* buffer, size_t size) override;
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The members in central-directory order. Offsets are corrected when bytes were put in front
// of the archive (a self-extracting program's stub). False when no valid directory is found.
bool ReadDirectory(Source& source, std::vector<Entry>* entries);

// Where a member's data starts, from its local header; false when the header is damaged.
bool DataOffset(Source& source, const Entry& entry, uint64_t* offset);

// Headers of an archive written here: Shift-JIS names, made on MS-DOS, the extended timestamp
// field when the entry has a Unix time. Members of 4 GiB and more are not written.
std::string LocalHeader(const Entry& entry);
std::string CentralHeader(const Entry& entry);
// The end records for count members whose directory starts at offset and has size bytes.
std::string EndRecords(uint64_t count, uint64_t directoryOffset, uint64_t directorySize);

// The byte layout of a local header: where the CRC and the two sizes are patched afterwards.
constexpr size_t kLocalCrcOffset = 14;

// A stored name as a path below a destination: '\' taken as '/', no leading "./"; empty
// when the name would leave the destination (absolute, a drive, "..").
std::string SafeRelativeName(std::string_view name);

}  // namespace zip
