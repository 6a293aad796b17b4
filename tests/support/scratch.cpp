#include "tests/support/scratch.h"

#include "core/sjis.h"

#include <cstdlib>

namespace test_support {

namespace {

// Removes a folder with everything below it, read-only entries included.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "\\" + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

}  // namespace

std::string ScratchPath(const std::string& relative) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  return std::string(drive && *drive ? drive : "T") + ":\\" + relative;
}

std::string ScratchDir(const std::string& group, const std::string& name) {
  const std::string root = ScratchPath(group);
  CreateDirectoryA(root.c_str(), nullptr);
  const std::string dir = root + "\\" + name;
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

std::string BuildOutput(const std::string& relative) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string path(exe);
  for (int level = 0; level < 2; ++level) {  // the program, then its tests folder
    const size_t sep = sjis::FindLastSeparator(path);
    if (sep != std::string::npos) path.resize(sep);
  }
  return path + "\\" + relative;
}

std::string ReadFileBytes(const std::string& path, bool* exists) {
  std::string bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (exists) *exists = file != INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char block[4096];
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
  CloseHandle(file);
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = bytes.empty() ||
            (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
             written == bytes.size());
  CloseHandle(file);
  return ok;
}

void MakeFile(const std::string& dir, const std::string& name, size_t size, DWORD attributes) {
  const std::string path = dir + "\\" + name;
  if (WriteFileBytes(path, std::string(size, 'x')) && attributes) SetFileAttributesA(path.c_str(), attributes);
}

void MakeDir(const std::string& dir, const std::string& name) {
  CreateDirectoryA((dir + "\\" + name).c_str(), nullptr);
}

bool IsFile(const std::string& path) {
  DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDirectory(const std::string& path) {
  DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace test_support
