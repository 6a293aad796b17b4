#include "filer/ops/copy_file_data.h"

#include <algorithm>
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
bool NeedsFlush(const char* path) {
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

}  // namespace

double FileSizeOf(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return -1;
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
  if (!GetDiskFreeSpaceExA(directory, &available, &total, &totalFree)) return false;
  *freeBytes = static_cast<double>(available.QuadPart);
  *capacity = static_cast<double>(total.QuadPart);
  return true;
}

unsigned CopyFileData(HWND owner, const char* source, const char* target, CopyProgress& progress,
                      const char* shownTarget) {
  const DWORD sourceAttributes = GetAttributes(source);
  if (sourceAttributes != INVALID_FILE_ATTRIBUTES && (sourceAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (FileExists(target) && !IsDirectoryPath(target)) return kCopyNameBlocksDirectory;
    CreateDirectoryA(target, nullptr);
    return kCopyDone;
  }
  if (FileExists(target)) return kCopySkippedExisting;
  const double size = std::max(0.0, FileSizeOf(source));
  // A free space that cannot be determined was already put to the user before the job.
  const std::string directory = dirpath::ParentOf(target);
  const double freeBytes = FreeSpace(directory.c_str());
  if (freeBytes >= 0 && ClusterRoundedSize(directory.c_str(), size) > freeBytes) return kCopyNoSpace;

  std::vector<char> buffer(kCopyChunkSize);
  FilePair files;
  files.in = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (files.in == INVALID_HANDLE_VALUE) return kCopySourceOpenFailed;
  files.out = CreateFileA(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (files.out == INVALID_HANDLE_VALUE) {
    ErrorBox(owner, "コピー先ファイル %s を作成できません。\n書き込み禁止になっている可能性があります。",
             shownTarget ? shownTarget : target);
    return kCopyTargetOpenFailed;
  }

  progress.SetFileProgress(size, 0);
  // Windows 9x lets the timer starve while a floppy or other removable disk is written.
  const bool redrawEachChunk = g_process.windows9x && (OnRemovableDrive(source) || OnRemovableDrive(target));
  double done = 0;
  for (;;) {
    const DWORD want = static_cast<DWORD>(std::min(std::max(size - done, 0.0), double(kCopyChunkSize)));
    DWORD got = 0, wrote = 0;
    if (want && !ReadFile(files.in, buffer.data(), want, &got, nullptr)) got = 0;
    if (got && !WriteFile(files.out, buffer.data(), got, &wrote, nullptr)) wrote = 0;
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
    if (got < kCopyChunkSize) break;
  }
  if (FileSizeOf(source) != done) {
    ErrorBox(owner, "読み込みでエラーが発生しました\nファイルが破損している可能性があります\n\n%s", source);
    return kCopyAbort;
  }
  FILETIME created, accessed, written;
  if (GetFileTime(files.in, &created, &accessed, &written)) SetFileTime(files.out, &created, &accessed, &written);
  // The copy is made only when its data reached the volume: a failed flush or close (a delayed
  // write error) or a size short of the source's is a write error, and the caller removes the
  // target, so that a move keeps its source.
  const bool flushed = !NeedsFlush(target) || FlushFileBuffers(files.out);
  CloseHandle(files.in);
  const bool closed = CloseHandle(files.out) != 0;
  files.in = files.out = INVALID_HANDLE_VALUE;
  if (!flushed || !closed || FileSizeOf(target) != done) {
    ErrorBox(owner, "書き込みでエラーが発生しました\n\n%s", shownTarget ? shownTarget : target);
    return kCopyAbort;
  }
  SetAttributes(target, (sourceAttributes & kKeptAttributes) ? (sourceAttributes & kKeptAttributes) : FILE_ATTRIBUTE_NORMAL);
  return kCopyDone;
}
