/*
 * Wraps Win32 file handles as the core's byte source and seekable sink. FileSource reads forward,
 * steps over member data only within the file's size, and can find where an archive starts inside
 * a self-extracting program. FileSink keeps its own write position, records the first error and
 * refuses further writes after it, and on Close checks that the file on disk holds exactly the
 * bytes written.
 */
#include "standins/unlha32/file_stream.h"

#include "core/lha_header.h"
#include "framework/w_exact.h"
#include "standins/archive_io/archive_files.h"

namespace unlha32 {

FileSource::FileSource(const std::string& path)
    : handle_(ExactCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {}

FileSource::~FileSource() {
  if (IsOpen()) CloseHandle(handle_);
}

size_t FileSource::Read(char* buf, size_t n) {
  DWORD got = 0;
  // Each read asks for at most 1 GiB because ReadFile takes a DWORD count, so callers may get
  // fewer bytes and must read again; a closed file or failed read returns 0, like the end.
  if (!IsOpen() || !ReadFile(handle_, buf, DWORD(n > (1u << 30) ? (1u << 30) : n), &got, nullptr)) return 0;
  return got;
}

// A count from a header may be anything: one that passes the end of the file is damage, and
// never a step back (a 64-bit size read as negative would read the same header again forever).
bool FileSource::Skip(uint64_t n) {
  LARGE_INTEGER here{}, size{}, zero{}, step{};
  if (!IsOpen() || !GetFileSizeEx(handle_, &size) || !SetFilePointerEx(handle_, zero, &here, FILE_CURRENT)) return false;
  // The remaining bytes are computed only after here is known not to pass the size; e.g. at 100 of
  // 150 bytes a step of 50 passes and 51 fails.
  if (here.QuadPart > size.QuadPart || n > uint64_t(size.QuadPart - here.QuadPart)) return false;
  step.QuadPart = LONGLONG(n);
  return SetFilePointerEx(handle_, step, nullptr, FILE_CURRENT) != FALSE;
}

bool FileSource::Seek(uint64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = LONGLONG(offset);
  return IsOpen() && SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN);
}

bool FileSource::SeekArchiveStart(uint64_t* start) {
  if (start) *start = 0;
  char mark[2];
  // A file not starting with "MZ" is taken as a plain archive and read from its start.
  if (!bytes::ReadExactly(*this, mark, 2) || mark[0] != 'M' || mark[1] != 'Z') return Seek(0);
  std::string head(lha::kSelfExtractingSearch, '\0');
  // The two mark bytes already consumed are put back at the front so an offset found in head
  // counts from the file's start; head is cut to what was read.
  head.resize(2 + Read(&head[2], head.size() - 2));
  head[0] = 'M';
  head[1] = 'Z';
  const size_t at = lha::FindArchiveStart(head);
  if (at == std::string::npos) return false;
  if (start) *start = at;
  return Seek(at);
}

FileSink::FileSink(const std::string& path)
    : handle_(ExactCreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)),
      path_(path) {
  if (!IsOpen()) error_ = GetLastError();
}

FileSink::~FileSink() { Close(); }

bool FileSink::Write(const char* buf, size_t n) {
  if (error_ != ERROR_SUCCESS) return false;
  // Writes go in chunks of at most 1 MiB; a write taking no bytes ends the loop as disk full
  // instead of spinning.
  while (n > 0) {
    DWORD written = 0;
    if (!WriteFile(handle_, buf, DWORD(n > (1u << 20) ? (1u << 20) : n), &written, nullptr)) {
      error_ = GetLastError();
      return false;
    }
    if (written == 0) {
      error_ = ERROR_DISK_FULL;  // nothing more goes in
      return false;
    }
    buf += written;
    n -= written;
    position_ += written;
  }
  return true;
}

bool FileSink::Patch(uint64_t at, std::string_view bytes) {
  if (error_ != ERROR_SUCCESS) return false;
  LARGE_INTEGER to{}, back{};
  to.QuadPart = LONGLONG(at);
  back.QuadPart = LONGLONG(position_);
  // Write advances position_ by the patch's length, so the end position is restored afterwards.
  const uint64_t keep = position_;
  const bool ok = SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN) && Write(bytes.data(), bytes.size()) &&
                  SetFilePointerEx(handle_, back, nullptr, FILE_BEGIN);
  position_ = keep;
  // A failed seek sets no error_ through Write, so it is taken from GetLastError here.
  if (!ok && error_ == ERROR_SUCCESS) error_ = GetLastError();
  return ok;
}

bool FileSink::Truncate(uint64_t at) {
  LARGE_INTEGER to{};
  to.QuadPart = LONGLONG(at);
  // Truncate only shrinks: an offset past the written position fails.
  if (error_ != ERROR_SUCCESS || at > position_ || !SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN) ||
      !SetEndOfFile(handle_))
    return false;
  position_ = at;
  return true;
}

bool FileSink::Close(const FILETIME* writeTime) {
  if (!IsOpen()) return false;
  // The time is set before closing, and only when every write succeeded.
  if (writeTime && error_ == ERROR_SUCCESS) SetFileTime(handle_, nullptr, nullptr, writeTime);
  if (!CloseHandle(handle_) && error_ == ERROR_SUCCESS) error_ = GetLastError();
  handle_ = INVALID_HANDLE_VALUE;
  // Even after a clean close, a file whose size differs from the bytes written counts as a write
  // fault.
  if (error_ == ERROR_SUCCESS && !archive_io::HasSizeByName(path_, position_)) error_ = ERROR_WRITE_FAULT;
  return error_ == ERROR_SUCCESS;
}

}  // namespace unlha32
