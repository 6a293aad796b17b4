#include "filer/ops/copy_file_data.h"

#include <algorithm>
#include <memory>
#include <cstdarg>
#include <cmath>
#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "framework/w_drive.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"

namespace {

constexpr DWORD kKeptAttributes = 0x27;  // read-only, hidden, system, archive

__attribute__((format(printf, 2, 3))) void ErrorBox(HWND owner, const char* format, ...) {
  char text[1200];
  va_list args;
  va_start(args, format);
  sjis::FormatBoundedV(text, sizeof text, format, args);
  va_end(args);
  W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

// Whether written data must be flushed to learn whether it arrived: a removable or network
// volume reports a failed (delayed) write only then.
bool WritesNeedFlush(const char* path) {
  const std::string root = dirpath::RootWithSeparator(path);
  if (root.empty()) return false;
  const UINT kind = DriveKind(root.c_str());
  return kind == DRIVE_REMOVABLE || kind == DRIVE_REMOTE;
}

// Closes both files of a data copy on every way out.
struct FilePair {
  HANDLE in = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
  ~FilePair() {
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  }
};

// Gives the open file the name path, unless a file has it. Renaming the handle itself spares the
// system opening the file again, which a copy of many small files would pay for each.
bool RenameOpenFile(HANDLE file, const char* path) {
  // The exact name (a written name back to its wide form), in the system's own form: "\??\"
  // before a full DOS path, "\??\UNC\" before a share's.
  // The system takes that form as it is: "." and ".." are resolved first.
  const std::wstring given = WideFromExact(path);
  const DWORD size = given.empty() ? 0 : GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (size == 0) return false;
  std::wstring wide(size, L'\0');
  const DWORD length = GetFullPathNameW(given.c_str(), size, &wide[0], nullptr);
  if (length == 0 || length >= size) return false;
  wide.resize(length);
  const std::wstring name = wide.rfind(L"\\\\", 0) == 0 ? L"\\??\\UNC\\" + wide.substr(2) : L"\\??\\" + wide;
  std::vector<char> block(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
  info->ReplaceIfExists = FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::copy(name.begin(), name.end(), info->FileName);
  return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(block.size())) != 0;
}

// The size of an open file in bytes, or -1.
double SizeOf(HANDLE file) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return -1;
  return static_cast<double>(size.QuadPart);
}

}  // namespace

DWORD NextCopyChunk(DWORD chunk, DWORD took) {
  constexpr DWORD kQuickRoundMs = 50, kSlowRoundMs = 100;
  if (took < kQuickRoundMs) return std::min(chunk * 2, kCopyChunkMax);
  if (took > kSlowRoundMs) return std::max(chunk / 2, kCopyChunkSize);
  return chunk;
}

double FileSizeOf(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!ExactGetFileAttributesEx(path, GetFileExInfoStandard, &data)) return -1;
  return data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow;
}

double ClusterRoundedSize(const char* directory, double size) {
  const std::string root = dirpath::RootWithSeparator(directory);
  char system[32];
  if (root.empty() || !FileSystemName(root.c_str(), system, sizeof system)) return size;
  if (std::string(system) != "FAT" && std::string(system) != "NTFS") return size;
  DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &clusters)) return size;
  const double cluster = static_cast<double>(sectors) * bytes;
  return cluster > 0 ? std::ceil(size / cluster) * cluster : size;
}

bool VolumeUsage(const char* directory, double* freeBytes, double* capacity) {
  ULARGE_INTEGER available, total, totalFree;
  if (!ExactGetDiskFreeSpaceEx(directory, &available, &total, &totalFree)) return false;
  *freeBytes = static_cast<double>(available.QuadPart);
  *capacity = static_cast<double>(total.QuadPart);
  return true;
}

TargetVolumes::Root& TargetVolumes::RootOf(const char* path) {
  const std::string root = dirpath::RootWithSeparator(path);
  for (Root& r : roots_)
    if (r.root == root) return r;
  Root r;
  r.root = root;
  r.cluster = ClusterRoundedSize(path, 1);  // one cluster, or 1 where sizes are not rounded
  if (r.cluster <= 1) r.cluster = 0;
  r.flush = WritesNeedFlush(path);
  r.serialKnown = !root.empty() && GetVolumeInformationA(root.c_str(), nullptr, 0, &r.serial, nullptr, nullptr, nullptr, 0);
  roots_.push_back(r);
  return roots_.back();
}

double TargetVolumes::ClusterRounded(const char* directory, double size) {
  const double cluster = RootOf(directory).cluster;
  return cluster > 0 ? std::ceil(size / cluster) * cluster : size;
}

bool TargetVolumes::NeedsFlush(const char* path) { return RootOf(path).flush; }

double TargetVolumes::FreeFor(const char* directory, double size) {
  constexpr double kMargin = 64.0 * 1048576;
  constexpr DWORD kOldMs = 1000;
  const Root& root = RootOf(directory);
  Free& free = free_[directory];
  const DWORD now = GetTickCount();
  double left = free.bytes - (root.written - free.writtenThen);
  if (free.askedAt == 0 || now - free.askedAt >= kOldMs || left < 2 * size + kMargin) {
    free.bytes = FreeSpace(directory);
    free.writtenThen = root.written;
    free.askedAt = now ? now : 1;
    left = free.bytes;
  }
  return free.bytes < 0 ? -1 : left;
}

bool TargetVolumes::SameVolume(std::string_view a, std::string_view b) {
  const std::string first(a), second(b);
  const Root one = RootOf(first.c_str());  // a copy: the second look-up may add a root
  if (one.root.empty()) return false;
  // One spelling of one root is one volume, whether the volume answers or not.
  if (sjis::EqualNoCase(one.root, dirpath::RootWithSeparator(second))) return true;
  const Root& other = RootOf(second.c_str());
  return one.serialKnown && other.serialKnown && one.serial == other.serial;
}

void TargetVolumes::Wrote(const char* path, double size) {
  Root& root = RootOf(path);
  root.written += root.cluster > 0 ? std::ceil(size / root.cluster) * root.cluster : size;
}

unsigned CopyFileData(HWND owner, const char* source, const char* target, CopyProgress& progress,
                      const char* shownTarget, const CopyFileFacts* facts) {
  const DWORD sourceAttributes = facts ? facts->sourceAttributes : GetAttributes(source);
  if (sourceAttributes != INVALID_FILE_ATTRIBUTES && (sourceAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (FileExists(target) && !IsDirectoryPath(target)) return kCopyNameBlocksDirectory;
    ExactCreateDirectory(target, nullptr);
    return kCopyDone;
  }
  // The engine has just settled the name; creating the file tells whether one came meanwhile.
  if (!facts && FileExists(target)) return kCopySkippedExisting;

  FilePair files;
  files.in = ExactCreateFile(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (files.in == INVALID_HANDLE_VALUE) return kCopySourceOpenFailed;
  const double size = std::max(0.0, SizeOf(files.in));
  // A free space that cannot be determined was already put to the user before the job.
  const std::string directory = dirpath::ParentOf(target);
  const double freeBytes = facts ? facts->volumes->FreeFor(directory.c_str(), size) : FreeSpace(directory.c_str());
  const double needed = facts ? facts->volumes->ClusterRounded(directory.c_str(), size)
                              : ClusterRoundedSize(directory.c_str(), size);
  if (freeBytes >= 0 && needed > freeBytes) return kCopyNoSpace;

  const bool renamed = facts && facts->finalName;
  // With facts the target is the engine's temporary, a name made unique in its directory:
  // it is made with its name's exact case, which spares the system searching the directory
  // for the name in other cases (a system that ignores case takes the flag as a no-op).
  files.out = ExactCreateFile(target, GENERIC_WRITE | (renamed ? DELETE : 0), 0, nullptr, facts ? CREATE_NEW : CREATE_ALWAYS,
                          facts ? FILE_ATTRIBUTE_ARCHIVE | FILE_FLAG_POSIX_SEMANTICS : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (files.out == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (facts && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)) return kCopySkippedExisting;
    ErrorBox(owner, "コピー先ファイル %s を作成できません。\n書き込み禁止になっている可能性があります。",
             shownTarget ? shownTarget : target);
    return kCopyTargetOpenFailed;
  }

  progress.SetFileProgress(size, 0);
  // Windows 9x lets the timer starve while a floppy or other removable disk is written.
  const bool redrawEachChunk = g_process.windows9x && (OnRemovableDrive(source) || OnRemovableDrive(target));
  DWORD roundStart = 0;
  DWORD chunk = kCopyChunkSize, allocated = kCopyChunkSize;
  std::unique_ptr<char[]> buffer(new char[allocated]);
  double done = 0;
  for (;; chunk = NextCopyChunk(chunk, progress.Milliseconds() - roundStart)) {
    roundStart = progress.Milliseconds();
    const DWORD want = static_cast<DWORD>(std::min(std::max(size - done, 0.0), double(chunk)));
    if (want > allocated) {
      buffer.reset(new char[chunk]);
      allocated = chunk;
    }
    DWORD got = 0, wrote = 0;
    if (want && !ReadFile(files.in, buffer.get(), want, &got, nullptr)) got = 0;
    if (got && !WriteFile(files.out, buffer.get(), got, &wrote, nullptr)) wrote = 0;
    done += wrote;
    if (size > 0) progress.SetFileProgress(size, done);
    if (redrawEachChunk) progress.RedrawNow();
    if (progress.PollAbort()) {
      if (W_MessageBox(owner, "コピーを中止します", "コピー", MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        return kCopyAbort;
      progress.ClearAbort();
    }
    if (wrote < got) {
      ErrorBox(owner, "書き込みでエラーが発生しました\n\n%s", shownTarget ? shownTarget : target);
      return kCopyAbort;
    }
    if (got < chunk) break;
  }
  if (SizeOf(files.in) != done) {
    ErrorBox(owner, "読み込みでエラーが発生しました\nファイルが破損している可能性があります\n\n%s", source);
    return kCopyAbort;
  }
  FILETIME created, accessed, written;
  if (GetFileTime(files.in, &created, &accessed, &written)) SetFileTime(files.out, &created, &accessed, &written);
  // The copy is made only when its data reached the volume: a failed flush or close (a delayed
  // write error) or a size short of the source's is a write error, and the caller removes the
  // target, so that a move keeps its source.
  const bool flush = facts ? facts->volumes->NeedsFlush(target) : WritesNeedFlush(target);
  const bool flushed = !flush || FlushFileBuffers(files.out);
  // On a local volume the open file tells its size; a volume that must be flushed is asked
  // again once the file is closed, when a delayed write has shown.
  // There the file takes its name only after that check.
  const bool whole = flush || SizeOf(files.out) == done;
  bool named = !flush && whole && renamed && RenameOpenFile(files.out, facts->finalName);
  CloseHandle(files.in);
  const bool closed = CloseHandle(files.out) != 0;
  files.in = files.out = INVALID_HANDLE_VALUE;
  // A close that loses the data is not always told (the system may drop the error): the
  // closed file is asked for its size by name on every volume.
  const char* closedName = named ? facts->finalName : target;
  if (!flushed || !closed || !whole || FileSizeOf(closedName) != done) {
    // A file named already is this copy's own (made new): it goes, not to stand incomplete.
    if (named) ExactDeleteFile(closedName);
    ErrorBox(owner, "書き込みでエラーが発生しました\n\n%s", shownTarget ? shownTarget : target);
    return kCopyAbort;
  }
  if (renamed && !named) named = flush && MovePath(target, facts->finalName);
  if (renamed && !named) return kCopyTargetOpenFailed;
  if (named) target = facts->finalName;
  if (facts) facts->volumes->Wrote(target, done);
  if (!(facts && facts->callerSetsAttributes))
    SetAttributes(target, (sourceAttributes & kKeptAttributes) ? (sourceAttributes & kKeptAttributes) : FILE_ATTRIBUTE_NORMAL);
  return kCopyDone;
}
