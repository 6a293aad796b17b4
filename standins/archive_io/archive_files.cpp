/*
 * Gives the archive code its file access: FileSource reads an archive at any offset within the
 * size taken at open, OutputFile gathers writes in a buffer of up to kBufferSize bytes, keeps the
 * first system error and a logical position that counts holes, and checks at Close that the file
 * on disk has that size. ReplacingFile writes into a temporary file in the target's folder and
 * moves it onto the target only in Commit, otherwise deleting it. MakeDirectories first refuses
 * reparse points below the destination, then creates each missing folder from the root on.
 */
#include "standins/archive_io/archive_files.h"

#include "core/sjis.h"
#include "framework/w_exact.h"

namespace archive_io {

namespace {
// Smaller writes gather up to this size; a single write of at least this size goes out at once.
constexpr size_t kBufferSize = 256 * 1024;
}

int WriteErrorCode(DWORD error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? kDiskFull : kCannotWrite;
}

bool HasSizeByName(const std::string& path, uint64_t size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // The 64-bit size is built from the high and low words; false also when the attributes cannot be
  // read.
  return ExactGetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data) &&
         (uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow) == size;
}

// When the open or the size query fails, size_ stays 0, so ReadAt refuses every read.
FileSource::FileSource(const char* path)
    : handle_(ExactCreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr)) {
  LARGE_INTEGER size;
  if (IsOpen() && GetFileSizeEx(handle_, &size)) size_ = uint64_t(size.QuadPart);
}

FileSource::~FileSource() {
  if (IsOpen()) CloseHandle(handle_);
}

bool FileSource::ReadAt(uint64_t offset, void* buffer, size_t size) {
  // Testing offset > size_ first keeps size_ - offset from wrapping. With size_ 100, offset 90 and
  // size 20: 20 > 10, so nothing is read; a read past the end is refused whole.
  if (!IsOpen() || offset > size_ || size > size_ - offset) return false;
  LARGE_INTEGER at;
  at.QuadPart = LONGLONG(offset);
  if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN)) return false;
  char* p = static_cast<char*>(buffer);
  while (size > 0) {
    DWORD read = 0;
    // Each call asks for at most 1 GiB, since ReadFile counts in a DWORD; a read of 0 bytes means
    // the file ended early.
    const DWORD want = DWORD(size < (1u << 30) ? size : (1u << 30));
    if (!ReadFile(handle_, p, want, &read, nullptr) || read == 0) return false;
    p += read;
    size -= read;
  }
  return true;
}

OutputFile::~OutputFile() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool OutputFile::Create(const char* path) {
  path_ = path;
  // No sharing, and an existing file is truncated; a failure is kept in error_.
  handle_ = ExactCreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) error_ = GetLastError();
  buffer_.reserve(kBufferSize);
  return handle_ != INVALID_HANDLE_VALUE;
}

bool OutputFile::Flush() {
  // A write that succeeds with 0 bytes is recorded as a full disk, so the loop cannot spin. The
  // buffer is emptied even after a failure, and error_ then stops every later write.
  for (size_t done = 0; error_ == 0 && done < buffer_.size();) {
    DWORD written = 0;
    if (!WriteFile(handle_, buffer_.data() + done, DWORD(buffer_.size() - done), &written, nullptr))
      error_ = GetLastError();
    else if (written == 0)
      error_ = ERROR_DISK_FULL;  // nothing more goes in
    done += written;
  }
  buffer_.clear();
  return error_ == 0;
}

bool OutputFile::Write(const void* data, size_t size) {
  if (handle_ == INVALID_HANDLE_VALUE || error_) return false;
  // Position advances before the bytes reach the buffer or the file.
  position_ += size;
  const char* p = static_cast<const char*>(data);
  // With 200 KiB buffered, a 100 KiB write makes 300 KiB > 256 KiB, so the buffer is flushed first
  // and the new bytes are then appended.
  if (buffer_.size() + size > kBufferSize && !Flush()) return false;
  // The buffer is empty here, so the block is written by itself in a single Flush.
  if (size >= kBufferSize) {
    buffer_.assign(p, size);  // a large block goes out at once
    return Flush();
  }
  buffer_.append(p, size);
  return true;
}

bool OutputFile::PatchAt(uint64_t offset, const void* data, size_t size) {
  // Buffered bytes must reach the file before older bytes are overwritten; afterwards the pointer
  // goes back to position_ so later writes continue at the end.
  if (!Flush()) return false;
  LARGE_INTEGER at, end;
  at.QuadPart = LONGLONG(offset);
  end.QuadPart = LONGLONG(position_);
  DWORD written = 0;
  if (!SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) || !WriteFile(handle_, data, DWORD(size), &written, nullptr) ||
      written != size || !SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN))
    error_ = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
  return error_ == 0;
}

bool OutputFile::Hole(uint64_t size) {
  if (size == 0) return true;
  if (!Flush()) return false;
  if (!sparse_) {
    DWORD returned = 0;  // a file system without sparse files keeps the zeros: still right
    DeviceIoControl(handle_, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    sparse_ = true;
  }
  LARGE_INTEGER move;
  move.QuadPart = LONGLONG(size);
  // The end is set at once, so that a hole at the end of the file is part of it.
  if (!SetFilePointerEx(handle_, move, nullptr, FILE_CURRENT) || !SetEndOfFile(handle_)) error_ = GetLastError();
  position_ += size;
  return error_ == 0;
}

bool OutputFile::SetTime(const FILETIME& modified) {
  // Flushing first puts every buffered byte into the file before the time is set.
  return Flush() && SetFileTime(handle_, nullptr, nullptr, &modified);
}

bool OutputFile::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  // A flush failure is already in error_, which decides the result below.
  Flush();
  if (!CloseHandle(handle_) && !error_) error_ = GetLastError();
  handle_ = INVALID_HANDLE_VALUE;
  // position_ counts holes and is left alone by patches, so it is the size the closed file must
  // have.
  if (!error_ && !HasSizeByName(path_, position_)) error_ = ERROR_WRITE_FAULT;
  return error_ == 0;
}

ReplacingFile::~ReplacingFile() {
  // Nothing to undo once committed, or when Begin never named a temporary file.
  if (committed_ || temp_.empty()) return;
  // The handle was opened without sharing, so the file must be closed before it can be deleted.
  Close();
  ExactDeleteFile(temp_.c_str());
}

bool ReplacingFile::Begin(const std::string& target) {
  target_ = target;
  const size_t sep = sjis::FindLastSeparator(target);
  // The folder keeps its trailing separator: "out\a.zip" gives "out\"; a bare name gives ".".
  const std::string dir = sep == std::string::npos ? "." : target.substr(0, sep + 1);
  temp_ = ExactTempFileIn(dir, "arc");
  return !temp_.empty() && Create(temp_.c_str());
}

int ReplacingFile::Commit(const FILETIME* modified) {
  if (modified) SetTime(*modified);
  if (!Close()) return WriteErrorCode(Error());
  if (!ExactMoveFileEx(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) return WriteErrorCode(GetLastError());
  committed_ = true;
  return 0;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD n = ExactGetFullPathName(path.c_str(), sizeof full, full, nullptr);
  // GetFullPathName returns the length without the terminator when it fits, or a larger size
  // needed; in that case and on 0 the path is kept as given.
  return n > 0 && n < sizeof full ? std::string(full, n) : path;
}

namespace {

// Where the folders that may be made start: after "X:\", or after the server and share of a
// UNC path ("\\server\share\", also "\\?\X:\"), which are no folders to make.
size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':') return 3;
  if (path.size() < 2 || path[0] != '\\' || path[1] != '\\') return !path.empty() && path[0] == '\\' ? 1 : 0;
  size_t i = 2;
  // For "\\server\share\dir", the two passes skip "server\" and "share\", leaving i at "dir";
  // "\\?\X:\" gives 7.
  for (int part = 0; part < 2 && i < path.size(); ++part) {
    while (i < path.size() && path[i] != '\\') i += sjis::CharLen(path, i);
    if (i < path.size()) ++i;
  }
  return i;
}

}  // namespace

bool MakeDirectories(const std::string& base, const std::string& path, bool includeLast) {
  // The destination itself may be reached through a link; only what lies below it counts.
  size_t below = base.size();
  // With base "D:\dest" and path "D:\dest\a\b", the scan starts after that separator, so base
  // itself is never checked.
  if (below < path.size() && path[below] == '\\') ++below;  // the separator after a base without one
  // Stepping by whole Shift_JIS characters keeps a trail byte equal to '\' from being taken as a
  // separator.
  for (size_t i = below; i < path.size(); i += sjis::CharLen(path, i)) {
    if (path[i] != '\\') continue;
    const DWORD attrs = ExactGetFileAttributes(path.substr(0, i).c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  }
  const DWORD last = ExactGetFileAttributes(path.c_str());
  if (last != INVALID_FILE_ATTRIBUTES && (last & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  for (size_t i = RootLength(path); i <= path.size(); i += i < path.size() ? sjis::CharLen(path, i) : 1) {
    const bool end = i == path.size();
    // At the end of the path the whole path is made only when includeLast; elsewhere only a
    // separator ends a folder name.
    if (end ? !includeLast : path[i] != '\\') continue;
    const std::string dir = path.substr(0, i);
    const DWORD attrs = ExactGetFileAttributes(dir.c_str());
    // An existing folder is skipped; a file of that name makes the creation fail, and folders
    // already made stay.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (!ExactCreateDirectory(dir.c_str(), nullptr)) return false;
  }
  return true;
}

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attrs = ExactGetFileAttributes(path.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY);
}

bool ExistingIsNotOlder(const std::string& target, const FILETIME& memberTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!ExactGetFileAttributesEx(target.c_str(), GetFileExInfoStandard, &data)) return false;
  const uint64_t have = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  const uint64_t member = (uint64_t(memberTime.dwHighDateTime) << 32) | memberTime.dwLowDateTime;
  // 20000000 units of 100 ns are two seconds: an existing file of 10:00:00 against a member of
  // 10:00:01 counts as not older. A missing target gives false.
  return have + 20000000ULL >= member;
}

}  // namespace archive_io
