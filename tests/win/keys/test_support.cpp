#include "test_support.h"

#include <cstdlib>

namespace keys_test {

namespace {
BoxRecorder* g_recorder = nullptr;

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = dir + "\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}
}  // namespace

BoxRecorder::BoxRecorder(std::vector<int> answers) : answers_(std::move(answers)) {
  g_recorder = this;
  previous_ = W_SetMessageBoxFn(Answer);
}

BoxRecorder::~BoxRecorder() {
  W_SetMessageBoxFn(previous_);
  g_recorder = nullptr;
}

int BoxRecorder::Answer(HWND, const char* text, const char* caption, UINT flags) {
  BoxRecorder* r = g_recorder;
  r->boxes.push_back({text, caption, flags});
  return r->next_ < r->answers_.size() ? r->answers_[r->next_++] : IDOK;
}

std::string ScratchDir(const char* name) {
  const char* drive = getenv("TOVAK_TEST_DRIVE");
  std::string root = std::string(drive && *drive ? drive : "T") + ":\\keys";
  CreateDirectoryA(root.c_str(), nullptr);
  std::string dir = root + "\\" + name;
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

std::string ReadFileBytes(const std::string& path, bool* exists) {
  std::string bytes;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (exists) *exists = h != INVALID_HANDLE_VALUE;
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char buf[4096];
  DWORD got;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(h);
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  if (h != INVALID_HANDLE_VALUE) {
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
  }
}

}  // namespace keys_test
