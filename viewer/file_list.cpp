/*
 * Expands one name into entries of the viewer's file list. The name is made absolute first. A
 * wildcard pattern or a directory becomes a find search, and each non-directory match is appended
 * with the pattern's directory in front. Any other name is appended as it is, whether or not it
 * exists.
 */
#include "viewer/file_list.h"

#include <windows.h>

#include "core/sjis.h"
#include "framework/w_exact.h"

namespace {

bool HasWildcard(const std::string& name) {
  return sjis::Find(name, '*') != std::string::npos || sjis::Find(name, '?') != std::string::npos;
}

// The directory part of a pattern, with its separator ("" when there is none).
std::string DirectoryOf(const std::string& pattern) {
  size_t sep = sjis::FindLastSeparator(pattern);
  if (sep != std::string::npos) return pattern.substr(0, sep + 1);
  // A bare drive prefix such as "C:*.txt" keeps "C:" as its directory. The lead-byte test makes
  // sure the ':' is not the trail byte of a Shift-JIS character.
  if (pattern.size() >= 2 && pattern[1] == ':' && !sjis::IsLead(pattern[0])) return pattern.substr(0, 2);
  return "";
}

std::string WithSeparator(const std::string& dir) {
  // A name that already ends in a separator, such as "C:\", gets no second one.
  if (dir.empty() || sjis::FindLastSeparator(dir) == dir.size() - 1) return dir;
  return dir + "\\";
}

// A full path, so that the names stay valid when the current directory changes.
std::string FullPath(const std::string& name) {
  char full[MAX_PATH * 2];
  char* filePart = nullptr;
  DWORD n = ExactGetFullPathName(name.c_str(), sizeof full, full, &filePart);
  // Falls back to the given name when n is 0 or not below the buffer size.
  return n > 0 && n < sizeof full ? std::string(full, n) : name;
}

}  // namespace

size_t ViewerFileList::Add(const std::string& given) {
  std::string name = FullPath(given);
  DWORD attributes = ExactGetFileAttributes(name.c_str());
  std::string pattern;
  if (HasWildcard(name)) {
    pattern = name;
  } else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    pattern = WithSeparator(name) + "*";
  } else {
    names_.push_back(name);
    return 1;
  }
  std::string dir = DirectoryOf(pattern);
  size_t added = 0;
  WIN32_FIND_DATAA found;
  HANDLE search = ExactFindFirstFile(pattern.c_str(), &found);
  // A pattern that matches nothing adds nothing.
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    names_.push_back(dir + found.cFileName);
    ++added;
  } while (ExactFindNextFile(search, &found));
  FindClose(search);
  return added;
}
