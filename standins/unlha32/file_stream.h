// Files as the byte streams of the core's LHA coder.
#pragma once
#include <windows.h>

#include <string>

#include "core/byte_stream.h"

namespace unlha32 {

class FileSource : public bytes::Source {
 public:
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  size_t Read(char* buf, size_t n) override;
  // Steps over n bytes without reading them; false past the end of the file.
  bool Skip(uint64_t n);
  bool Seek(uint64_t offset);
  bool Rewind() override { return Seek(0); }
  // Goes to the first member header: the file's start, or for a self-extracting program the
  // archive after its code. False when a program holds none. *start tells where it is.
  bool SeekArchiveStart(uint64_t* start = nullptr);

 private:
  HANDLE handle_;
};

// A new file written in order; closing reports whether everything reached the disk.
class FileSink : public bytes::SeekableSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Write(const char* buf, size_t n) override;
  uint64_t Position() const override { return position_; }
  bool Patch(uint64_t at, std::string_view bytes) override;
  bool Truncate(uint64_t at) override;
  // Sets the file's last-write time, closes it; false when any write or the close failed (the
  // closed file is asked for its size by name: archive_io::HasSizeByName).
  bool Close(const FILETIME* writeTime = nullptr);
  // The error of the first failure (ERROR_SUCCESS when none).
  DWORD Error() const { return error_; }

 private:
  HANDLE handle_;
  std::string path_;
  uint64_t position_ = 0;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace unlha32
