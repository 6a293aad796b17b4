/*
 * Makes empty scratch folders on the test drive, reads whole files back as bytes, and records
 * message boxes instead of showing them. BoxRecorder swaps its static Answer in through
 * W_SetMessageBoxFn when built and puts the earlier function back when destroyed. Answer reaches
 * the recorder only through g_recorder, which points at the recorder built last and is cleared
 * when any recorder is destroyed.
 */
#include "scratch.h"

#include <cstdlib>

namespace settings_test {

namespace {

// The recorder Answer appends to; it is null while no recorder lives.
BoxRecorder* g_recorder = nullptr;

// Deletes depth first: files, then each subfolder by recursion, then the folder itself. Failures
// are ignored, so whatever cannot be removed is left behind.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = dir + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        // Read-only files would make DeleteFileA fail, so the attribute is cleared first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

}  // namespace

// What W_SetMessageBoxFn hands back is kept so that the destructor can restore it.
BoxRecorder::BoxRecorder() : previous_(W_SetMessageBoxFn(Answer)) { g_recorder = this; }

BoxRecorder::~BoxRecorder() {
  W_SetMessageBoxFn(previous_);
  g_recorder = nullptr;
}

int BoxRecorder::Answer(HWND owner, const char* text, const char* caption, UINT flags) {
  // A null text is stored as an empty string and a null caption as "(null)", so tests can compare
  // either one as a string.
  g_recorder->boxes.push_back({owner, text ? text : "", caption ? caption : "(null)", flags});
  return IDOK;
}

// An unset or empty TOVAK_TEST_DRIVE means drive T; with R set, the folder is R:\settings\<name>.
// Whatever an earlier run left there is removed first.
std::string ScratchDir(const std::string& name) {
  const char* drive = getenv("TOVAK_TEST_DRIVE");
  std::string root = std::string(drive && *drive ? drive : "T") + ":\\settings";
  CreateDirectoryA(root.c_str(), nullptr);
  std::string dir = root + "\\" + name;
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

std::string ProgramDirWithConfig(const std::string& name) {
  std::string dir = ScratchDir(name);
  CreateDirectoryA((dir + "\\config").c_str(), nullptr);
  return dir;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A missing or unopenable file gives the same empty string as an empty file.
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char block[4096];
  DWORD got;
  while (ReadFile(h, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
  CloseHandle(h);
  return bytes;
}

bool IsFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace settings_test
