/*
 * Implements the filer's drive utilities: access checks that retry through a message box; volume
 * name, label and file-system queries; free space; and the format, disk-copy and eject commands.
 * Drive numbers from 0 for A: become "X:\" roots through RootOf, and each public entry taking a
 * number checks its range first. Queries that may touch an empty removable drive run inside
 * QuietDriveErrors, which turns off the system's critical-error boxes for their duration. Entry
 * points that a system may lack are found through a replaceable lookup, so tests can fake a
 * missing library or export.
 */
#include "framework/w_drive.h"

#include <winioctl.h>

#include "core/dir_path.h"
#include "core/path_parts.h"
#include "core/sjis.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_utilmsg.h"
#include "framework/w_exact.h"

namespace {

FARPROC RealLookup(const char* library, const char* name, bool* libraryFound) {
  // Loaded once and kept: the libraries named here are system libraries of every process.
  UINT previous = SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS);
  // An already loaded module is found without loading it again. The error mode is lowered only
  // around the load, so a missing library fails without a system box, and libraryFound reports the
  // module apart from the entry point.
  HMODULE module = GetModuleHandleA(library);
  if (!module) module = LoadLibraryA(library);
  SetErrorMode(previous);
  if (libraryFound) *libraryFound = module != nullptr;
  return module ? GetProcAddress(module, name) : nullptr;
}

// The active lookup function; W_SetProcLookupFn swaps it.
W_ProcLookupFn g_lookup = RealLookup;

// Suppresses the system's "drive not ready" boxes for the life of the object.
class QuietDriveErrors {
 public:
  // The previous error mode is captured in the initializer and restored by the destructor, so
  // nested objects restore in reverse order.
  QuietDriveErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
  ~QuietDriveErrors() { SetErrorMode(previous_); }

 private:
  UINT previous_;
};

// "X:\" of a drive letter.
struct DriveRootText {
  // Letter, colon, backslash and terminator, for example "C:\".
  explicit DriveRootText(char letter) : text{letter, ':', '\\', '\0'} {}
  char text[4];
};

// 0 gives 'A' and 25 gives 'Z'; callers check the number with ValidDrive first.
DriveRootText RootOf(int driveNumber) { return DriveRootText(static_cast<char>('A' + driveNumber)); }

bool ValidDrive(int driveNumber) { return driveNumber >= 0 && driveNumber < 26; }

// A drive answers when GetDiskFreeSpaceA succeeds on its root; an empty or unreachable drive
// simply fails, without a system box.
bool DriveAnswers(const char* root) {
  QuietDriveErrors quiet;
  DWORD sectors, bytes, freeClusters, clusters;
  return GetDiskFreeSpaceA(root, &sectors, &bytes, &freeClusters, &clusters) != 0;
}

// A bare drive root is tested as a drive, and a bare network root through FreeSpace, which returns
// -1 on failure. Any other path must exist as a directory and, when it starts with a letter and
// colon, its drive must answer too.
bool DirectoryAnswers(const char* path) {
  std::string_view view(path);
  switch (path_parts::ClassifyRoot(view)) {
    case path_parts::RootKind::DriveRoot:
      return DriveAnswers(DriveRootText(path[0]).text);
    case path_parts::RootKind::NetworkRoot:
      return FreeSpace(path) >= 0;
    case path_parts::RootKind::None:
      break;
  }
  QuietDriveErrors quiet;
  if (!IsDirectoryPath(path)) return false;
  bool onDrive = path_parts::RootLength(view) >= 2 && path[1] == ':';
  return !onDrive || DriveAnswers(DriveRootText(path[0]).text);
}

using GetDiskFreeSpaceExFn = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER,
                                           PULARGE_INTEGER);
using SHFormatDriveFn = DWORD(WINAPI*)(HWND, UINT, UINT, UINT);

// The Windows 9x way to eject: a DOS IOCTL through the VWIN32 device.
struct DiocRegisters {
  DWORD ebx, edx, ecx, eax, edi, esi, flags;
};
// The DeviceIoControl code for a DOS IOCTL through VWIN32, and the carry bit of the returned flags
// whose being set makes the eject count as failed.
constexpr DWORD kVwin32DosIoctl = 1;
constexpr DWORD kCarryFlag = 1;

bool EjectThroughVwin32(int driveNumber) {
  // The device is opened with no access rights; the register block serves as both input and output
  // of the call.
  HANDLE device = ExactCreateFile("\\\\.\\vwin32", 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (device == INVALID_HANDLE_VALUE) return false;
  DiocRegisters regs = {};
  regs.eax = 0x440D;                             // generic IOCTL for block devices
  regs.ebx = static_cast<DWORD>(driveNumber + 1);  // 1 = A:
  regs.ecx = 0x0849;                             // eject removable media
  DWORD returned = 0;
  BOOL ok = DeviceIoControl(device, kVwin32DosIoctl, &regs, sizeof regs, &regs, sizeof regs,
                            &returned, nullptr);
  CloseHandle(device);
  return ok && !(regs.flags & kCarryFlag);
}

bool EjectThroughDevice(int driveNumber) {
  char name[8];
  // The volume device name "\\.\X:" takes 6 characters and the terminator, within the 8-byte
  // buffer.
  sjis::FormatBounded(name, sizeof name, "\\\\.\\%c:", 'A' + driveNumber);
  HANDLE device = ExactCreateFile(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  BOOL ok = DeviceIoControl(device, IOCTL_STORAGE_EJECT_MEDIA, nullptr, 0, nullptr, 0, &returned,
                            nullptr);
  CloseHandle(device);
  return ok != 0;
}

// Windows 9x sets the high bit of the version; testing the version number alone (below 500)
// would also send Windows NT 4.0 to the VWIN32 device, which it does not have.
bool IsWindows9x() { return (GetVersion() & 0x80000000u) != 0; }

}  // namespace

// A null argument restores RealLookup; the previous function is returned, so a test can put it
// back.
W_ProcLookupFn W_SetProcLookupFn(W_ProcLookupFn fn) {
  W_ProcLookupFn previous = g_lookup;
  g_lookup = fn ? fn : RealLookup;
  return previous;
}

FARPROC W_LookupProc(const char* library, const char* name, bool* libraryFound) {
  // The lookup's flag always goes to a local first, so callers may pass null.
  bool found = false;
  FARPROC proc = g_lookup(library, name, &found);
  if (libraryFound) *libraryFound = found;
  return proc;
}

bool CheckDrive(int driveNumber, bool report, HWND owner) {
  if (!ValidDrive(driveNumber)) return false;
  DriveRootText root = RootOf(driveNumber);
  // Loops while the drive stays silent: without report it fails at once; with report each Retry
  // tries again, and any other answer returns false.
  while (!DriveAnswers(root.text)) {
    if (!report || !W_UtilityRetry(owner, "ドライブ  %c: はアクセスできません", root.text[0]))
      return false;
  }
  return true;
}

bool CheckDirectory(const char* path, bool report, HWND owner) {
  // A null path or a path with a wildcard is refused without touching the disk.
  if (!path || sjis::Find(path, '*') != std::string_view::npos) return false;
  while (!DirectoryAnswers(path)) {
    if (!report || !W_UtilityRetry(owner, "ディレクトリ  %s はアクセスできません", path)) return false;
  }
  return true;
}

bool FileSystemName(const char* root, char* out, size_t size) {
  QuietDriveErrors quiet;
  // On failure out is set empty, so callers never read a stale name.
  char name[MAX_PATH + 1] = "";
  if (!GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, nullptr, name, sizeof name)) {
    sjis::CopyBounded(out, size, "");
    return false;
  }
  sjis::CopyBounded(out, size, name);
  return true;
}

UINT DriveKind(const char* root) { return GetDriveTypeA(root); }

bool DriveDisplayName(int driveNumber, char* out, size_t size, bool shortMark) {
  if (!ValidDrive(driveNumber)) return false;
  DriveRootText root = RootOf(driveNumber);
  // Drives A: and B: that report removable get a fixed mark, and the shell is never asked about
  // them.
  if (driveNumber < 2 && DriveKind(root.text) == DRIVE_REMOVABLE) {
    sjis::CopyBounded(out, size, shortMark ? " FD " : " Floppy ");
    return true;
  }
  QuietDriveErrors quiet;
  SHFILEINFOA info = {};
  if (!SHGetFileInfoA(root.text, 0, &info, sizeof info, SHGFI_DISPLAYNAME)) {
    sjis::CopyBounded(out, size, "");
    return false;
  }
  sjis::CopyBounded(out, size, info.szDisplayName);
  return true;
}

bool OnRemovableDrive(const char* path) {
  // A path whose root comes back empty counts as not removable.
  const std::string root = dirpath::RootWithSeparator(path);
  return !root.empty() && DriveKind(root.c_str()) == DRIVE_REMOVABLE;
}

double FreeSpace(const char* path) {
  if (!path || !*path) return -1;
  QuietDriveErrors quiet;
  // GetDiskFreeSpaceExA is looked up at run time; when it exists and succeeds, the bytes available
  // to the caller are returned.
  auto extended = reinterpret_cast<GetDiskFreeSpaceExFn>(
      reinterpret_cast<void*>(W_LookupProc("kernel32.dll", "GetDiskFreeSpaceExA")));
  if (extended) {
    ULARGE_INTEGER available, total, totalFree;
    if (extended(path, &available, &total, &totalFree))
      return static_cast<double>(available.QuadPart);
  }
  std::string_view view(path);
  // Otherwise the older call needs a root, so the path's root gets a trailing backslash when it
  // lacks one: "C:" becomes "C:\", while "C:\" is left as it is.
  size_t rootLength = path_parts::RootLength(view);
  char root[MAX_PATH + 2];
  // A path without a root, or with a root too long for the buffer plus the backslash and
  // terminator, gives -1.
  if (rootLength == 0 || rootLength + 1 >= sizeof root) return -1;
  sjis::CopyBounded(root, sizeof root, view.substr(0, rootLength));
  if (sjis::FindLastSeparator(std::string_view(root, rootLength)) + 1 != rootLength) {
    root[rootLength] = '\\';
    root[rootLength + 1] = '\0';
  }
  DWORD sectors, bytes, freeClusters, clusters;
  if (!GetDiskFreeSpaceA(root, &sectors, &bytes, &freeClusters, &clusters)) return -1;
  // Sectors per cluster times bytes per sector times free clusters, for example 8 × 512 × 1000 =
  // 4,096,000; the first factor is made double, so the product cannot overflow 32 bits.
  return static_cast<double>(sectors) * bytes * freeClusters;
}

bool GetVolumeLabelText(const char* root, char* out, size_t size) {
  QuietDriveErrors quiet;
  char label[MAX_PATH + 1] = "";
  BOOL ok = GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0);
  // On failure the label comes back empty.
  sjis::CopyBounded(out, size, ok ? label : "");
  return ok != 0;
}

bool SetVolumeLabelText(const char* root, const char* label) {
  return SetVolumeLabelA(root, label) != 0;
}

bool FormatDrive(int driveNumber, HWND owner) {
  if (!ValidDrive(driveNumber)) return false;
  bool libraryFound = false;
  // libraryFound picks the message: shell32.dll present but without the entry point, or
  // shell32.dll not found at all.
  auto format = reinterpret_cast<SHFormatDriveFn>(
      reinterpret_cast<void*>(W_LookupProc("shell32.dll", "SHFormatDrive", &libraryFound)));
  if (!format) {
    W_MessageBox(W_UtilityOwner(owner),
                 libraryFound ? "Windowsの ｼｽﾃﾑﾃﾞｨﾚｸﾄﾘ 中の SHELL32.DLL が不適切な可能性があります"
                              : "ﾃﾞｨｽｸﾌｫｰﾏｯﾄには、Windowsの ｼｽﾃﾑﾃﾞｨﾚｸﾄﾘ に、SHELL32.DLL が必要です",
                 "Message!", MB_OK);
    return false;
  }
  // The three named results count as failure, cancel and an unformattable drive; any other result
  // counts as done.
  const DWORD kDefaultFormat = 0xFFFF, kError = 0xFFFFFFFF, kCancelled = 0xFFFFFFFE,
              kNotFormattable = 0xFFFFFFFD;
  // The 0-based drive number is passed to the format dialog unchanged.
  DWORD result = format(W_UtilityOwner(owner), static_cast<UINT>(driveNumber), kDefaultFormat, 0);
  return result != kError && result != kCancelled && result != kNotFormattable;
}

bool CopyDisk(int driveNumber, HWND owner) {
  char windowsDir[MAX_PATH + 1] = "";
  char command[96];
  // Source and target are the same drive, so drive 0 gives "... 0 0"; the Windows directory is
  // passed to StartProcess along with the command.
  sjis::FormatBounded(command, sizeof command, "RunDll32.exe DiskCopy.dll,DiskCopyRunDll %d %d",
                      driveNumber, driveNumber);
  // Short-circuit evaluation keeps an invalid drive from reaching GetWindowsDirectoryA or
  // StartProcess, and every failure ends in the same single error box.
  bool started = ValidDrive(driveNumber) && GetWindowsDirectoryA(windowsDir, sizeof windowsDir) &&
                 StartProcess(command, windowsDir);
  if (!started) W_UtilityError(owner, "ﾃﾞｨｽｸｺﾋﾟｰに失敗しました");
  return started;
}

bool EjectMedia(int driveNumber, HWND owner) {
  if (!ValidDrive(driveNumber)) return false;
  // Windows 9x goes through the VWIN32 device, and every other system through the volume device.
  bool ejected = IsWindows9x() ? EjectThroughVwin32(driveNumber)
                                        : EjectThroughDevice(driveNumber);
  if (!ejected) W_UtilityError(owner, "ﾄﾞﾗｲﾌﾞ %c: は取り出せません", 'A' + driveNumber);
  return ejected;
}
