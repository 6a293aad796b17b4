/*
 * Implements ConfigStore on Win32 file calls. Existence is an attribute check, reads take the
 * whole file in 8 KiB blocks, and writes go through ReplaceFileContent. A small guard closes the
 * read handle on every return path.
 */
#include "filer/app/config_file_store.h"

#include <windows.h>

#include "framework/w_file_replace.h"
#include "framework/w_exact.h"

namespace {

// Closes the handle on every way out.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (valid()) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  // Validity is tested only against INVALID_HANDLE_VALUE, the failure value of the create call
  // used here.
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

}  // namespace

bool ConfigFileStore::Exists(const std::string& path) {
  DWORD attributes = ExactGetFileAttributes(path.c_str());
  // A directory with this name counts as absent.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The content builds up in a local string and is moved into *bytes only when the whole read
// succeeds, so a failed read leaves the caller's buffer as it was. A read of zero bytes marks the
// end of the file.
bool ConfigFileStore::ReadAll(const std::string& path, std::string* bytes) {
  // Another instance may save the file meanwhile: it replaces it by a rename.
  FileHandle file(ExactCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  std::string content;
  char block[8192];
  DWORD got = 0;
  for (;;) {
    if (!ReadFile(file.get(), block, sizeof block, &got, nullptr)) return false;
    if (got == 0) break;
    content.append(block, got);
  }
  *bytes = std::move(content);
  return true;
}

bool ConfigFileStore::WriteAll(const std::string& path, std::string_view bytes) {
  return ReplaceFileContent(path.c_str(), bytes);
}
