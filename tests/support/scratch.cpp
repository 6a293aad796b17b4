/*
 * Helpers for tests that run under Wine: scratch and small-volume paths from environment
 * variables, whole-file reading and writing, tree removal and listing, and Linux-side actions
 * (symbolic links, drive-letter links, shell commands) started through /bin tools. Those actions
 * go through StartUnix, which gets no exit status. Each one then polls the Windows view of the
 * path with WaitForAttributes or WaitUntilSameDirectory until the expected change shows or 10 s
 * pass. UnixPathOf gives the Linux paths those commands need; it returns empty outside Wine, and
 * the link and drive helpers then fail.
 */
#include "tests/support/scratch.h"

#include "core/sjis.h"
#include "framework/w_identity.h"

#include <algorithm>
#include <cstdlib>

namespace test_support {

namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

}  // namespace

std::string UnixPathOf(const std::string& path) {
  using UnixName = char*(CDECL*)(const WCHAR*);
  // Looked up once per process. The export exists only in Wine's kernel32, so elsewhere the
  // pointer is null and every call returns empty.
  static const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return std::string();
  WCHAR wide[MAX_PATH * 2] = {};
  if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH * 2)) return std::string();
  char* name = unixName(wide);
  if (!name) return std::string();
  std::string result(name);
  // The returned name is released on the process heap once it is copied.
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

namespace {

// Starts a Linux program (Wine starts ELF files directly). Wine gives no handle to wait on and
// no exit code for it: the caller waits for what the program does (WaitForAttributes).
bool StartUnix(std::string commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The command line is taken by value because CreateProcessA needs a writable buffer. Both
  // handles are closed at once, since nothing waits on them.
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return true;
}

bool IsLinkAttributes(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
bool IsGone(DWORD attributes) { return attributes == INVALID_FILE_ATTRIBUTES; }

// Waits (at most 10 s) until the attributes of the path are as wanted.
bool WaitForAttributes(const std::string& path, bool (*wanted)(DWORD)) {
  const DWORD start = GetTickCount();
  while (!wanted(Attributes(path))) {
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
    if (GetTickCount() - start > 10000) return false;
    Sleep(10);
  }
  return true;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

bool RunUnixMaking(const std::string& shellCommand, const std::string& made) {
  // Any readable attributes count as made, file or folder.
  return StartUnix("/bin/sh -c " + Quoted(shellCommand)) &&
         WaitForAttributes(made, [](DWORD attributes) { return attributes != INVALID_FILE_ATTRIBUTES; });
}

bool MakeLink(const std::string& link, const std::string& target) {
  // The link's folder and the target are resolved by Wine; the link's own name is added after,
  // because it does not exist yet.
  const size_t sep = sjis::FindLastSeparator(link);
  // A link with no separator has no folder to resolve, so nothing is made.
  if (sep == std::string::npos) return false;
  const std::string folder = UnixPathOf(link.substr(0, sep));
  const std::string to = UnixPathOf(target);
  if (folder.empty() || to.empty()) return false;
  return StartUnix("/bin/ln -s " + Quoted(to) + " " + Quoted(folder + "/" + link.substr(sep + 1))) &&
         WaitForAttributes(link, IsLinkAttributes);
}

namespace {

std::string DriveLink(char letter) {
  const char* prefix = std::getenv("WINEPREFIX");
  // letter | 0x20 lowers an ASCII letter, so W gives <prefix>/dosdevices/w:. Without WINEPREFIX
  // the path is empty.
  return prefix && *prefix ? std::string(prefix) + "/dosdevices/" + char(letter | 0x20) + ":" : std::string();
}

// Waits (at most 10 s) until root leads to dir itself: the system keeps what it knew of a drive
// letter for a while, so a letter mapped anew may still show the folder it led to before.
bool WaitUntilSameDirectory(const std::string& root, const std::string& dir) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (IsSameFile(root.c_str(), dir.c_str())) return true;
    if (GetTickCount() - start > 10000) return false;
    Sleep(10);
  }
}

}  // namespace


std::string MapDriveLetter(const std::string& dir) {
  const std::string to = UnixPathOf(dir);
  const DWORD used = GetLogicalDrives();
  // Letters go from W down to M. Bit (letter - 'A') of GetLogicalDrives marks a letter in use, bit
  // 22 for W. Only the first free letter is tried: if the link fails there, the result is empty
  // and no lower letter is tried.
  for (char letter = 'W'; letter >= 'M' && !to.empty(); --letter) {
    if (used & (1u << (letter - 'A'))) continue;
    const std::string link = DriveLink(letter), root = std::string(1, letter) + ":\\";
    if (link.empty()) return std::string();
    // -sfn replaces a link already at that letter instead of creating one inside the folder it
    // leads to.
    return StartUnix("/bin/ln -sfn " + Quoted(to) + " " + Quoted(link)) && WaitUntilSameDirectory(root, dir)
               ? root
               : std::string();
  }
  return std::string();
}

void UnmapDriveLetter(const std::string& root) {
  const std::string link = root.empty() ? std::string() : DriveLink(root[0]);
  // Returns once the root no longer resolves or 10 s pass; neither failure is reported.
  if (!link.empty() && StartUnix("/bin/rm -f " + Quoted(link))) WaitForAttributes(root, IsGone);
}

// Wine shows a Linux link to a directory, and nothing else, as a reparse point.
bool IsLink(const std::string& path) { return IsLinkAttributes(Attributes(path)); }

std::string SmallDrivePath(const std::string& relative) {
  const char* drive = std::getenv("TOVAK_SMALL_DRIVE");
  if (!drive || !*drive) return std::string();
  return std::string(drive) + ":\\" + relative;
}

std::string SmallDriveDir(const std::string& name) {
  const std::string dir = SmallDrivePath(name);
  if (dir.empty()) return dir;
  // Whatever is already there is removed first, and a failure to create the folder is not
  // reported.
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

void RemoveTree(const std::string& dir) {
  // A link is taken away as a link: what it leads to is not ours to remove.
  const DWORD top = Attributes(dir);
  // A reparse point is removed by deleting its Linux path with rm -f, which takes the link away
  // and leaves its target.
  if (top != INVALID_FILE_ATTRIBUTES && (top & FILE_ATTRIBUTE_REPARSE_POINT)) {
    const std::string unixPath = UnixPathOf(dir);
    if (!unixPath.empty() && StartUnix("/bin/rm -f " + Quoted(unixPath))) WaitForAttributes(dir, IsGone);
    return;
  }
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "\\" + name;
      // Clearing read-only and similar attributes first lets DeleteFileA remove the file.
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      // Child links are recursed into as well; there the reparse branch above removes them without
      // entering.
      if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  // Failures are ignored, and a folder that is not empty stays.
  RemoveDirectoryA(dir.c_str());
}

std::string ScratchPath(const std::string& relative) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  // An unset or empty TOVAK_TEST_DRIVE falls back to T, so "zip" gives T:\zip.
  return std::string(drive && *drive ? drive : "T") + ":\\" + relative;
}

std::string ScratchDir(const std::string& group, const std::string& name) {
  const std::string root = ScratchPath(group);
  // The group folder may already exist; only the named folder below it is made fresh.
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
  // For C:\build\tests\x.exe the two cuts leave C:\build.
  for (int level = 0; level < 2; ++level) {  // the program, then its tests folder
    const size_t sep = sjis::FindLastSeparator(path);
    if (sep != std::string::npos) path.resize(sep);
  }
  return path + "\\" + relative;
}

// Tests poll files that programs are still writing: the read must never keep a writer out.
std::string ReadFileBytes(const std::string& path, bool* exists) {
  std::string bytes;
  // All three share modes let writers, renamers and deleters keep working while the file is read.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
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
  // An empty content skips WriteFile and leaves the file created empty.
  bool ok = bytes.empty() ||
            (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
             written == bytes.size());
  CloseHandle(file);
  return ok;
}

bool WriteSparseFile(const std::string& path, uint64_t size,
                     const std::vector<std::pair<uint64_t, std::string>>& texts) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER at;
  at.QuadPart = LONGLONG(size);
  // Moving the pointer to size and ending the file there gives the file its full length before any
  // text is written. The texts then go to their offsets, and a text reaching past size lengthens
  // the file.
  bool ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  for (const auto& [offset, text] : texts) {
    DWORD put = 0;
    at.QuadPart = LONGLONG(offset);
    ok = ok && SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
         WriteFile(file, text.data(), DWORD(text.size()), &put, nullptr) && put == text.size();
  }
  CloseHandle(file);
  // A file that failed is deleted rather than left half-made.
  if (!ok) DeleteFileA(path.c_str());
  return ok;
}

void MakeFile(const std::string& dir, const std::string& name, size_t size, DWORD attributes) {
  const std::string path = dir + "\\" + name;
  // Attributes are set only when the write succeeded; with 0 the file keeps the attributes it was
  // created with.
  if (WriteFileBytes(path, std::string(size, 'x')) && attributes) SetFileAttributesA(path.c_str(), attributes);
}

void MakeDir(const std::string& dir, const std::string& name) {
  CreateDirectoryA((dir + "\\" + name).c_str(), nullptr);
}

bool IsFile(const std::string& path) {
  DWORD attributes = Attributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit, so it must be ruled
  // out before any bit is tested.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  // Sorted in std::string's order, so the result does not depend on the order in which the system
  // lists names.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsDirectory(const std::string& path) {
  DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace test_support
