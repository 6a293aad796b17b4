/*
 * Creates, reads, lists and removes files through the wide Win32 functions, and builds the
 * look-alike test tree. LookAlikes supplies fixed pairs of names. MakeLookAlikes writes both names
 * of each pair into a folder, with contents from ExactContent and LookAlikeContent, so a test can
 * tell by content which of the two files it reached.
 */
#include "tests/support/wide_files.h"

#include <windows.h>

#include <algorithm>

namespace test_support {

bool WriteWide(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
  // A failed close also makes the write count as failed.
  return CloseHandle(f) && ok;
}

std::string ReadWide(const std::wstring& path, bool* exists) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (exists) *exists = f != INVALID_HANDLE_VALUE;
  if (f == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(f);
  return bytes;
}

bool ExistsWide(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool MakeDirWide(const std::wstring& path) {
  // A name that already exists counts as success, so callers can make a folder twice.
  return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::wstring> WideNamesIn(const std::wstring& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  // more starts false when the search found nothing, so an empty or unreadable folder gives an
  // empty list.
  for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find, &data)) {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  }
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

void RemoveTreeWide(const std::wstring& dir) {
  for (const std::wstring& name : WideNamesIn(dir)) {
    const std::wstring path = dir + L"\\" + name;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Only real directories are entered. A directory that is a reparse point is removed as an
    // entry with RemoveDirectoryW and never followed.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      RemoveTreeWide(path);
    } else {
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) RemoveDirectoryW(path.c_str());
      else DeleteFileW(path.c_str());
    }
  }
  RemoveDirectoryW(dir.c_str());
}

std::wstring Wide(const std::string& text) {
  // The first call only measures the length. An empty text or a failed conversion gives 0 and an
  // empty result.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), int(text.size()), nullptr, 0);
  std::wstring out(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), int(text.size()), &out[0], n);
  return out;
}

const std::vector<LookAlike>& LookAlikes() {
  // Built on the first call; the returned reference stays valid for the rest of the process.
  static const std::vector<LookAlike> pairs = {
      {L"a\u00A5b.txt", L"a\\b.txt", "a<U+00A5>b.txt"},
      {L"caf\u00E9.txt", L"cafe.txt", "caf<U+00E9>.txt"},
      {L"\u00FC.txt", L"u.txt", "<U+00FC>.txt"},
      {L"q\uFF02.txt", L"q_.txt", nullptr},  // plain text where the code page holds it
      {L"\uD55C.txt", L"x.txt", "<U+D55C>.txt"},
  };
  return pairs;
}

std::string ExactContent(const LookAlike& pair) {
  std::string ascii;
  // Characters from 0x80 up become '#', so café.txt gives "exact caf#.txt".
  for (wchar_t c : pair.exact) ascii += c < 0x80 ? char(c) : '#';
  return "exact " + ascii;
}

std::string LookAlikeContent(const LookAlike& pair) {
  std::string ascii;
  // Each look-alike name in the table is ASCII, so the cast keeps it as it is: "look-alike
  // a\b.txt".
  for (wchar_t c : pair.lookAlike) ascii += char(c);
  return "look-alike " + ascii;
}

bool MakeLookAlikes(const std::wstring& dir) {
  // The folder a is needed because the look-alike a\b.txt lies inside it.
  if (!MakeDirWide(dir) || !MakeDirWide(dir + L"\\a")) return false;
  for (const LookAlike& pair : LookAlikes()) {
    if (!WriteWide(dir + L"\\" + pair.exact, ExactContent(pair))) return false;
    if (!WriteWide(dir + L"\\" + pair.lookAlike, LookAlikeContent(pair))) return false;
  }
  return true;
}

}  // namespace test_support
