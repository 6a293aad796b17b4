#include "framework/w_path.h"

#include <string>
#include <vector>

#include "core/names.h"
#include "core/path_parts.h"
#include "core/sjis.h"
#include "framework/w_utilmsg.h"
#include "framework/w_exact.h"

namespace {

// Asks whether a name is taken in a directory; a name whose path does not fit counts as taken.
names::ExistsFn ExistsIn(const char* directory) {
  return [directory](std::string_view name) {
    char path[MAX_PATH + 2];
    return !path_parts::JoinPath(path, sizeof path, directory, name) || FileExists(path);
  };
}

// Joins the chosen name to the directory into out; the name came from a buffer big enough.
bool JoinChosen(char* out, size_t size, const char* directory, const char* chosen) {
  return path_parts::JoinPath(out, size, directory, chosen);
}

// Copies a result of a Win32 path call into out[size]; false when it failed or was cut.
bool CopyResult(DWORD length, const char* result, size_t capacity, char* out, size_t size) {
  if (length == 0 || length >= capacity) return false;
  std::string_view text(result, length);
  if (text.size() >= size) return false;
  sjis::CopyBounded(out, size, text);
  return true;
}

}  // namespace

bool MakeDirectories(const char* path, HWND owner) {
  if (!path || !*path) return false;
  std::string full(path);
  std::vector<size_t> ancestors = path_parts::AncestorLengths(full);
  // Deepest first: find the deepest one that exists, then create the rest top down.
  size_t missing = 0;
  while (missing < ancestors.size() && !IsDirectoryPath(full.substr(0, ancestors[missing]).c_str())) ++missing;
  while (missing > 0) {
    std::string level = full.substr(0, ancestors[--missing]);
    if (!ExactCreateDirectory(level.c_str(), nullptr) && !IsDirectoryPath(level.c_str())) {
      W_UtilityError(owner, "ﾃﾞｨﾚｸﾄﾘ が作成できません\n\n%s", path);
      return false;
    }
  }
  return true;
}

bool MakeTempName(char* out, size_t size, const char* directory, bool longForm) {
  char chosen[32];
  return directory && names::MakeTempName(chosen, sizeof chosen, longForm, ExistsIn(directory)) &&
         JoinChosen(out, size, directory, chosen);
}

bool MakeUniqueName(char* out, size_t size, const char* name, const char* directory) {
  char chosen[MAX_PATH + 2];
  return name && directory &&
         names::MakeUniqueName(chosen, sizeof chosen, name, ExistsIn(directory)) &&
         JoinChosen(out, size, directory, chosen);
}

bool FileExists(const char* path) {
  WIN32_FIND_DATAA data;
  HANDLE find = ExactFindFirstFile(path, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

bool IsDirectoryPath(const char* path) {
  DWORD attributes = ExactGetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FullPathName(const char* path, char* out, size_t size) {
  char result[MAX_PATH * 2];
  char* filePart = nullptr;
  DWORD length = ExactGetFullPathName(path, sizeof result, result, &filePart);
  return CopyResult(length, result, sizeof result, out, size);
}

bool ShortPathName(const char* path, char* out, size_t size) {
  char result[MAX_PATH * 2];
  DWORD length = ExactGetShortPathName(path, result, sizeof result);
  return CopyResult(length, result, sizeof result, out, size);
}

bool SearchOnPath(const char* name, char* out, size_t size) {
  char result[MAX_PATH * 2];
  char* filePart = nullptr;
  DWORD length = SearchPathA(nullptr, name, ".exe", sizeof result, result, &filePart);
  return CopyResult(length, result, sizeof result, out, size);
}

bool IsExecutableFile(const char* path) {
  DWORD type = 0;
  return GetBinaryTypeA(path, &type) != 0;
}

std::string StoredFileName(const char* path) {
  WIN32_FIND_DATAA found;
  HANDLE h = ExactFindFirstFile(path, &found);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  FindClose(h);
  return found.cFileName;
}
