// Files of the archive stand-ins: an archive read at any offset, an output written through a
// buffer (with patches to bytes already written), and the temporary file that takes a
// target's place only once it is complete. Result codes are the libraries' published ones.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "core/byte_stream.h"
#include "core/zip_format.h"

namespace archive_io {

constexpr int kBadCommand = 0x8001;
constexpr int kDiskFull = 0x8005;
constexpr int kWriteProtected = 0x8006;
constexpr int kBadData = 0x8015;      // a member's data does not match its CRC or cannot be decoded
constexpr int kBadArchive = 0x8016;   // no ZIP directory, or a damaged header
constexpr int kCannotRead = 0x8017;
constexpr int kCannotWrite = 0x8018;
constexpr int kUnsupported = 0x8020;  // compression method or encryption the stand-in lacks
constexpr int kNothingToDo = 0x8021;  // no file matched the names given
constexpr int kCannotMakeDirectory = 267;

// The code of a failed write: a full disk or any other failure.
int WriteErrorCode(DWORD error);

class FileSource : public zip::Source {
 public:
  explicit FileSource(const char* path);
  ~FileSource() override;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  uint64_t Size() override { return size_; }
  bool ReadAt(uint64_t offset, void* buffer, size_t size) override;

 private:
  HANDLE handle_;
  uint64_t size_ = 0;
};

// Whether the file named path is size bytes long: a written file asks once closed, since a
// close that loses the data is not always told (the system may drop the error).
bool HasSizeByName(const std::string& path, uint64_t size);

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();
  bool Create(const char* path);
  bool Write(const void* data, size_t size);
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
  uint64_t Position() const { return position_; }
  // Size zero bytes without writing them: a hole of a sparse file.
  bool Hole(uint64_t size);
  // Overwrites bytes already written (the buffer is flushed first).
  bool PatchAt(uint64_t offset, const void* data, size_t size);
  bool SetTime(const FILETIME& modified);
  // False when anything failed, the close included (HasSizeByName).
  bool Close();
  // The first failure's system error code (0: none).
  DWORD Error() const { return error_; }

 private:
  bool Flush();
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string path_;
  std::string buffer_;
  uint64_t position_ = 0;
  DWORD error_ = 0;
  bool sparse_ = false;
};

// A temporary file in the target's folder that replaces the target on Commit; otherwise it is
// removed when the object ends.
class ReplacingFile : public OutputFile {
 public:
  ~ReplacingFile();
  bool Begin(const std::string& target);
  // Closes the file (setting its time when given) and moves it onto the target; 0 or a code.
  int Commit(const FILETIME* modified);

 private:
  std::string target_, temp_;
  bool committed_ = false;
};

// An output file as the sink a decoder writes into.
class OutputSink : public bytes::Sink {
 public:
  explicit OutputSink(OutputFile& file) : file_(file) {}
  bool Write(const char* buf, size_t n) override { return file_.Write(buf, n); }

 private:
  OutputFile& file_;
};

// Whether a read-only file is at path: a member is not written over it.
bool IsReadOnlyFile(const std::string& path);

// Whether a file exists at target and is not older than a member of the given time (within
// the two-second steps of DOS times): what "replace only when newer" keeps.
bool ExistingIsNotOlder(const std::string& target, const FILETIME& memberTime);

// The full form of a path (the path itself when it cannot be formed).
std::string FullPath(const std::string& path);

// Makes every directory of a path below base (a destination, ending in a separator) up to (not
// including) its last part, or all of it. False, with nothing made, when a part below base is a
// link: what is written through it would land outside the destination.
bool MakeDirectories(const std::string& base, const std::string& path, bool includeLast);

}  // namespace archive_io
