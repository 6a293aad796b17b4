/*
 * Helpers the copy tests share: entries whose attributes and size come from the file on disk,
 * option sets, a last-write time set relative to one fixed base moment, sorted folder listings,
 * the texts of recorded boxes, and the scratch folder seen through the U: letter.
 */
#include "tests/win/copy/copy_fakes.h"

#include <algorithm>

#include "framework/w_path.h"

namespace copy_test {

FileEntry Entry(const std::string& dir, const std::string& name, bool fullPath) {
  const std::string path = dir + "\\" + name;
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  FileEntry e;
  e.SetName(fullPath ? path : name);
  e.attributes = data.dwFileAttributes;
  // The two 32-bit halves are joined in a double: high 1 and low 5 give 4294967296 + 5 =
  // 4294967301 bytes.
  e.size = data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow;
  return e;
}

FileEntryList Entries(const std::string& dir, const std::vector<std::string>& names, bool fullPath) {
  FileEntryList list;
  for (const std::string& name : names) list.Append(Entry(dir, name, fullPath));
  return list;
}

CopyOptions Options(bool askEachTime, int method, bool checkMove) {
  CopyOptions o;
  o.askEachTime = askEachTime;
  o.method = method;
  o.checkMove = checkMove;
  return o;
}

void SetWriteTime(const std::string& path, double offsetSeconds) {
  SYSTEMTIME base = {2020, 5, 0, 15, 12, 0, 0, 0};
  FILETIME ft;
  SystemTimeToFileTime(&base, &ft);
  ULARGE_INTEGER v;
  v.LowPart = ft.dwLowDateTime;
  v.HighPart = ft.dwHighDateTime;
  // FILETIME counts 100-nanosecond ticks, so seconds are scaled by ten million: an offset of 3600
  // adds 36,000,000,000 ticks.
  v.QuadPart += static_cast<ULONGLONG>(offsetSeconds * 10000000.0);
  ft.dwLowDateTime = v.LowPart;
  ft.dwHighDateTime = v.HighPart;
  // Attribute-write access is enough for SetFileTime, and backup semantics lets the call open a
  // folder as well as a file.
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

std::vector<std::string> Texts(const test_support::BoxRecorder& boxes) {
  std::vector<std::string> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  return texts;
}

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
  // A folder that cannot be listed gives an empty result.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

std::string OnSecondDrive(const std::string& scratchDir) {
  std::string other = scratchDir;
  if (other.size() < 3 || other[1] != ':') return std::string();
  other[0] = 'U';
  // Empty also when the scratch folder already lies on U: or when the same path under U: is no
  // directory.
  return other[0] != scratchDir[0] && IsDirectoryPath(other.c_str()) ? other : std::string();
}

}  // namespace copy_test
