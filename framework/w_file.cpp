/*
 * Passes every path through the exact-name functions, so callers keep code page text while the
 * file system gets the exact name. OpenFileChecked is the only function here that shows a box on
 * failure; the others return false or the system's value. Times are read and set through a
 * short-lived handle opened with backup semantics, so directories work as well as files.
 * StartProcess refuses names the code page cannot hold, because the started program only ever
 * receives ANSI text.
 */
#include "framework/w_file.h"

#include <shellapi.h>

#include <string>

#include "core/sjis.h"
#include "framework/w_utilmsg.h"
#include "framework/w_exact.h"

namespace {

struct OpenParams {
  DWORD access, share, creation;
};

// Any mode not listed falls through to the read parameters. Readers also share writing, so a file
// another program holds open for writing can still be read; writers let others read only.
OpenParams ParamsOf(W_OpenMode mode) {
  switch (mode) {
    case W_OpenMode::kWrite: return {GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS};
    case W_OpenMode::kReadWrite:
      return {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING};
    case W_OpenMode::kRead: break;
  }
  return {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING};
}

// A file or directory handle for reading or writing its times, closed on scope exit.
class TimeHandle {
 public:
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a directory. On failure handle_ is
  // INVALID_HANDLE_VALUE, and the destructor closes nothing.
  TimeHandle(const char* path, DWORD access)
      : handle_(ExactCreateFile(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~TimeHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

HANDLE OpenFileChecked(const char* path, W_OpenMode mode, HWND owner) {
  OpenParams p = ParamsOf(mode);
  // A null path is passed on and reported as the empty path.
  HANDLE file = ExactCreateFile(path ? path : "", p.access, p.share, nullptr, p.creation,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) W_UtilityError(owner, "ﾌｧｲﾙがｵｰﾌﾟﾝできません : %s", path ? path : "");
  return file;
}

bool GetFileTimes(const char* path, FILETIME* creation, FILETIME* access, FILETIME* write) {
  TimeHandle file(path, GENERIC_READ);
  return file.Valid() && GetFileTime(file.Get(), creation, access, write);
}

bool SetFileTimes(const char* path, const FILETIME* creation, const FILETIME* access,
                  const FILETIME* write) {
  TimeHandle file(path, GENERIC_WRITE);
  return file.Valid() && SetFileTime(file.Get(), creation, access, write);
}

DWORD GetAttributes(const char* path) { return ExactGetFileAttributes(path); }

bool SetAttributes(const char* path, DWORD attributes) {
  return ExactSetFileAttributes(path, attributes) != 0;
}

bool MovePath(const char* from, const char* to) { return ExactMoveFile(from, to) != 0; }

bool RemoveFile(const char* path, bool toRecycleBin) {
  if (!toRecycleBin) return ExactDeleteFile(path) != 0;
  // The shell takes a list of names ended by an empty one.
  std::string list(path);
  list.push_back('\0');
  return ExactShellDelete(nullptr, list, FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI);
}

namespace {
bool Gone(const char* path) { return ExactGetFileAttributes(path) == INVALID_FILE_ATTRIBUTES; }
}  // namespace

// Gone is asked only after the system has accepted the removal, so a refused removal never reaches
// the attribute query.
bool DeletedFile(const char* path) { return ExactDeleteFile(path) && Gone(path); }
bool RemovedDirectory(const char* path) { return ExactRemoveDirectory(path) && Gone(path); }

bool ReadBlock(HANDLE file, void* buffer, DWORD size) {
  DWORD done = 0;
  // ReadFile at end of file still succeeds but with done below size, so a short file gives false
  // here rather than a partial block.
  return ReadFile(file, buffer, size, &done, nullptr) && done == size;
}

bool WriteBlock(HANDLE file, const void* buffer, DWORD size) {
  DWORD done = 0;
  return WriteFile(file, buffer, size, &done, nullptr) && done == size;
}

bool StartProcess(const char* commandLine, const char* directory) {
  if (!commandLine) return false;
  // A name the code page cannot hold is no name for another program, and a command
  // interpreter would take its '<' and '>' for redirections.
  std::string directoryText;
  // CodePagePath may hand back the directory's 8.3 short form. directoryText then takes the place
  // of the caller's pointer and lives until CreateProcessA returns.
  if (HasInexactName(commandLine) || (directory && !CodePagePath(directory, &directoryText))) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  if (directory) directory = directoryText.c_str();
  // CreateProcess may write into the command line, so it gets a copy.
  std::string command(commandLine);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // An empty directory text goes in as null, so the new program starts in the current directory.
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                      directory && *directory ? directory : nullptr, &startup, &process))
    return false;
  // The program keeps running after its handles are closed; nothing here waits for it.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool ReadWholeFile(const char* path, std::string* bytes) {
  // Another instance may save the file meanwhile: it replaces it by a rename.
  HANDLE file = ExactCreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char buffer[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) bytes->append(buffer, got);
  CloseHandle(file);
  return ok;
}
