#include "framework/w_file_replace.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include "framework/w_exact.h"

namespace {

constexpr int kTemporaryNames = 100;
constexpr DWORD kWriteChunk = 0x100000;
constexpr DWORD kReplaceWaitMs = 300;

// Creates a file beside path under a name no file has yet ("<path>.$$$", then "<path>.$01",
// ...); an existing file of that name is left as it is and the next name tried.
HANDLE CreateNeighbour(const char* path, std::string* temp) {
  for (int n = 0; n < kTemporaryNames; ++n) {
    char suffix[8];
    if (n == 0)
      snprintf(suffix, sizeof suffix, ".$$$");
    else
      snprintf(suffix, sizeof suffix, ".$%02d", n);
    *temp = std::string(path) + suffix;
    HANDLE file = ExactCreateFile(temp->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  temp->clear();
  return INVALID_HANDLE_VALUE;
}

bool WriteWhole(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > kWriteChunk ? kWriteChunk : DWORD(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Another instance may be reading the old file at this moment (settings and histories are
// read by every instance): the replace is tried again for a short while before it fails.
bool ReplaceByRename(const char* from, const char* to) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (ExactMoveFileEx(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || GetTickCount() - start >= kReplaceWaitMs)
      return false;
    Sleep(1);
  }
}

}  // namespace

bool ReplaceFileContent(const char* path, std::string_view bytes) {
  if (!path || !*path) return false;
  // A read-only file is kept as the user marked it (Windows would refuse to write it in place).
  const DWORD attributes = ExactGetFileAttributes(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  std::string temp;
  HANDLE file = CreateNeighbour(path, &temp);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The bytes must be on the disk before the old file goes: a crash then leaves one or the other.
  bool ok = WriteWhole(file, bytes) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  if (ok) ok = ReplaceByRename(temp.c_str(), path);
  if (!ok) ExactDeleteFile(temp.c_str());
  return ok;
}
