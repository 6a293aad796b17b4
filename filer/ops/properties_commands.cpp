/*
 * Builds the text reports behind the properties commands and opens the shell's property sheet.
 * System calls fill DriveFacts or EntryFacts, and properties_report turns those facts into text.
 * RunPropertiesCommand picks the report by command id, builds it inside Busy and hands the text to
 * ShowTextDialog. A file gains extra lines for its executable type, archive type, associations and
 * version resource. A directory is walked to total the files below it.
 */
#include "filer/ops/properties_commands.h"

#include <windows.h>
#include <shellapi.h>

#include <cmath>
#include <vector>

#include "core/dir_path.h"
#include "core/drive_kind.h"
#include "core/listing_settings.h"
#include "core/properties_report.h"
#include "core/sjis.h"
#include "filer/app/drive_table.h"
#include "filer/app/launch.h"
#include "filer/archive/archiver_binding.h"
#include "filer/archive/archivers.h"
#include "filer/fs/find_data.h"
#include "filer/ops/copy_log_dialog.h"
#include "filer/ops/tree_walk.h"
#include "framework/w_exact.h"
#include "framework/w_msgbox.h"
#include "filer/fs/name_refusal.h"

namespace {

using properties_report::DriveFacts;
using properties_report::EntryFacts;
using properties_report::ExtraLine;

// The command ids handled here. Any other id makes RunPropertiesCommand return without doing
// anything.
constexpr int kFileReport = 0xB488, kDriveReport = 0xB489, kAllDrivesReport = 0xB490, kShellProperties = 0xB491;
// Buffer size for the volume label and the file-system name passed to GetVolumeInformationA.
constexpr size_t kTextSize = 262;

properties_report::Time TimeOf(const FILETIME& utc) {
  properties_report::Time t;
  // A Time is set valid (first field true) only when both conversions succeed. A zero FILETIME or
  // a failed conversion returns the default value.
  if (utc.dwLowDateTime == 0 && utc.dwHighDateTime == 0) return t;  // not recorded
  FILETIME local;
  SYSTEMTIME s;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &s)) return t;
  t = {true, s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond, s.wMilliseconds};
  return t;
}

// Only these two names, compared without case, get cluster figures. GatherDrive asks
// GetDiskFreeSpaceA only for them, and FileReportText clears clusterBytes on any other file
// system.
bool IsFatOrNtfs(const char* fileSystem) {
  return sjis::EqualNoCase(fileSystem, "FAT") || sjis::EqualNoCase(fileSystem, "NTFS");
}

// A letter outside A..Z gives kNone. When the drive table holds entries, its kind for the letter
// is used; otherwise the kind comes from GetDriveTypeA of "X:\".
uint32_t DriveKind(char letter) {
  const int d = letter - 'A';
  if (d < 0 || d >= 26) return drives::kNone;
  if (g_driveTable.count > 0) return g_driveTable.kind[d];
  const char root[] = {letter, ':', '\\', '\0'};
  return drives::KindFromDriveType(GetDriveTypeA(root), 0);
}

DriveFacts GatherDrive(const std::string& root) {
  DriveFacts d;
  d.root = root;
  d.kind = DriveKind(dirpath::DriveLetter(root));
  // An unknown drive stops here with only root and kind set. A drive whose root cannot be read
  // stops with ready false.
  if (d.kind == drives::kNone) return d;
  d.ready = ExactGetFileAttributes(root.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!d.ready) return d;
  char label[kTextSize] = {}, fileSystem[kTextSize] = {};
  DWORD serial = 0, maxName = 0, flags = 0;
  if (GetVolumeInformationA(root.c_str(), label, sizeof label, &serial, &maxName, &flags, fileSystem,
                            sizeof fileSystem)) {
    d.volume = true;
    d.label = label;
    d.fileSystem = fileSystem;
    d.serial = serial;
    d.maxNameLength = maxName;
    d.flags = flags;
  }
  if (d.volume && IsFatOrNtfs(fileSystem)) {
    DWORD sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
    if (GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &totalClusters)) {
      d.sectorsPerCluster = sectors;
      d.bytesPerSector = bytes;
      d.freeClusters = freeClusters;
      d.totalClusters = totalClusters;
      // Totals are clusters × sectors × bytes. For example, 1000 clusters of 8 sectors of 512
      // bytes give 4,096,000 bytes.
      d.total = double(totalClusters) * sectors * bytes;
      d.free = double(freeClusters) * sectors * bytes;
    }
  }
  ULARGE_INTEGER available, total, free;
  // When GetDiskFreeSpaceEx succeeds, its figures replace the cluster-based totals, and the
  // cluster numbers remain only as geometry. available is set only here.
  if (ExactGetDiskFreeSpaceEx(root.c_str(), &available, &total, &free)) {
    d.total = double(total.QuadPart);
    d.free = double(free.QuadPart);
    d.available = double(available.QuadPart);
  }
  return d;
}

// Files below dir: their count, bytes, and bytes rounded up to whole clusters. Links are not
// entered: what they lead to is not part of the directory (and a loop would never end).
void WalkFiles(const std::string& dir, double cluster, EntryFacts* f) {
  // The callback returns true to keep walking. Directories are not counted themselves, only the
  // files inside them.
  WalkTree(dir, [&](const std::string&, const WIN32_FIND_DATAA& data) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    // The size is built from the high and low words: high 1 and low 5 give 4294967301.
    const double size = double(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow;
    ++f->fileCount;
    f->totalBytes += size;
    // A 5000-byte file on 4096-byte clusters counts ceil(5000/4096)×4096 = 8192 bytes. With
    // cluster 0 (geometry unknown), nothing is added.
    if (cluster > 0) f->clusterBytes += std::ceil(size / cluster) * cluster;
    return true;
  });
}

void AddBinaryType(const std::string& path, std::vector<ExtraLine>* extras) {
  char found[MAX_PATH * 2] = {};
  char* namePart = nullptr;
  // The path is first resolved through SearchPathA. When that fails, the path itself goes to
  // GetBinaryTypeA.
  const std::string program = SearchPathA(nullptr, path.c_str(), nullptr, sizeof found, found, &namePart) ? found : path;
  DWORD type = 0;
  // This default text stays when GetBinaryTypeA fails or reports a type other than the three
  // named.
  const char* text = "  形式不明 実行ﾌｧｲﾙ";
  if (GetBinaryTypeA(program.c_str(), &type)) {
    if (type == SCS_DOS_BINARY) text = "  MS-DOS 実行ﾌｧｲﾙ";
    else if (type == SCS_WOW_BINARY) text = "  Win16 実行ﾌｧｲﾙ";
    else if (type == SCS_32BIT_BINARY) text = "  Win32 実行ﾌｧｲﾙ";
  }
  extras->push_back({text, true});
}

void AddArchiveType(const std::string& path, std::vector<ExtraLine>* extras) {
  // No LHA library checks archives here: a name ending in ".LZH" may be a damaged one.
  std::string upper = path;
  // Upper-casing steps over whole Shift_JIS characters, so the trail bytes of double-byte
  // characters are never changed.
  for (size_t i = 0; i < upper.size(); i += sjis::CharLen(upper, i)) upper[i] = sjis::ToUpperAscii(upper[i]);
  // The name test matters only when ArchiveTypeOfFile did not report LHA. The line is then added
  // with its second field false.
  const bool lzhName = upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".LZH") == 0;
  const int type = archivers::ArchiveTypeOfFile(path.c_str());
  // LHA is handled before the switch because of the name fallback. The switch has no kLha case, so
  // no line is added twice.
  if (type == archivers::kLha) extras->push_back({"  LZH 形式圧縮ファイル", true});
  else if (lzhName) extras->push_back({"  LZH 形式圧縮ファイルの可能性【データ破損】", false});
  switch (type) {
    case archivers::kZip: extras->push_back({"  ZIP 形式圧縮ファイル", true}); break;
    case archivers::kTar: extras->push_back({"  TAR 形式圧縮ファイル", true}); break;
    case archivers::kArj: extras->push_back({"  ARJ 形式圧縮ファイル", true}); break;
    case archivers::kCab: extras->push_back({"  CAB 形式圧縮ファイル", true}); break;
    case archivers::kRar: extras->push_back({"  RAR 形式圧縮ファイル", true}); break;
    default: break;
  }
}

void AddAssociations(const std::string& path, std::vector<ExtraLine>* extras) {
  // A viewer or editor index below zero means the group names none.
  if (const association_file::Group* group = association_file::GroupFor(launch::Associations(nullptr), path)) {
    if (group->viewer >= 0)
      extras->push_back({"  Tovak関連づけビュワー：" + group->programs[size_t(group->viewer)].program, true});
    if (group->editor >= 0)
      extras->push_back({"  Tovak関連づけエディタ：" + group->programs[size_t(group->editor)].program, true});
  }
  char program[MAX_PATH * 2] = {};
  std::string reachable;
  // A path with no code-page form skips the Windows association line; the program's own
  // association lines are already added by this point.
  if (!CodePagePath(path, &reachable)) return;
  const std::string dir = dirpath::ParentOf(reachable);
  // FindExecutableA reports success with a value above 32. A result equal to the file itself,
  // compared without case, is not listed.
  if (reinterpret_cast<INT_PTR>(FindExecutableA(reachable.c_str(), dir.c_str(), program)) > 32 &&
      !sjis::EqualNoCase(program, path))
    extras->push_back({std::string("  Windows標準関連づけ：") + program, true});
}

void AddVersion(const std::string& path, std::vector<ExtraLine>* extras) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  // A file with no version resource adds no lines, not even the heading.
  if (size == 0) return;
  extras->push_back({"", true});
  extras->push_back({"内部ﾊﾞｰｼﾞｮﾝ情報：", true});
  std::vector<char> block(size);
  struct Translation {
    WORD language, codePage;
  }* translation = nullptr;
  UINT length = 0;
  bool any = false;
  // Only the first translation entry is used to build the StringFileInfo queries, and the block
  // must hold at least one whole entry.
  if (GetFileVersionInfoA(path.c_str(), 0, size, block.data()) &&
      VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
      length >= sizeof *translation) {
    const std::pair<const char*, const char*> keys[] = {
        {"ProductName", "  製品名     \t："},     {"ProductVersion", "  製品ﾊﾞｰｼﾞｮﾝ\t："},
        {"OriginalFilename", "  正式ﾌｧｲﾙ名\t："}, {"FileVersion", "  ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ\t："},
        {"InternalName", "  内部名     \t："},    {"FileDescription", "  説明       \t："},
        {"LegalCopyright", "  著作権     \t："},  {"CompanyName", "  会社名     \t："}};
    for (const auto& key : keys) {
      char query[96];
      // For example, language 0x0411, code page 0x04B0 and ProductName give
      // "\StringFileInfo\041104B0\ProductName".
      sjis::FormatBounded(query, sizeof query, "\\StringFileInfo\\%04X%04X\\%s", translation->language,
                          translation->codePage, key.first);
      char* value = nullptr;
      UINT valueLength = 0;
      if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&value), &valueLength) || !value) continue;
      extras->push_back({std::string(key.second) + value, true});
      any = true;
    }
  }
  // The "unknown" line appears when the resource had no usable translation or none of the eight
  // keys had a value.
  if (!any) extras->push_back({"  不明", true});
}

// Builds a report with the mouse captured and the wait cursor up.
template <class Build>
std::string Busy(HWND owner, Build build) {
  // The mouse is captured only when there is an owner. The previous cursor is put back once build
  // returns.
  if (owner) SetCapture(owner);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  std::string text = build();
  SetCursor(previous);
  if (owner) ReleaseCapture();
  return text;
}

}  // namespace

std::string DriveReportText(const std::string& root) { return properties_report::DriveReport(GatherDrive(root)); }

std::string AllDrivesReportText() {
  std::vector<DriveFacts> drives;
  // Letters are tried in order. Drives with no kind are skipped before any other query, and drives
  // that are not ready are left out of the report.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char root[] = {letter, ':', '\\', '\0'};
    if (DriveKind(letter) == drives::kNone) continue;
    DriveFacts d = GatherDrive(root);
    if (d.ready) drives.push_back(d);
  }
  return properties_report::AllDrivesReport(drives);
}

std::string FileReportText(const std::string& path, const Settings& settings) {
  // A root path gets the drive report instead. A two-character path such as "C:" gets a backslash
  // appended.
  if (dirpath::IsRoot(path)) return DriveReportText(dirpath::RootOf(path) + (path.size() == 2 ? "\\" : ""));
  EntryFacts f;
  f.path = path;
  WIN32_FIND_DATAA data;
  FindHandle find(path.c_str(), &data);
  // When the entry cannot be found, the report is built from the path alone, with found false.
  if (!find.Valid()) return properties_report::EntryReport(f);
  f.found = true;
  f.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  f.name = data.cFileName;
  f.attributes = data.dwFileAttributes;
  f.size = double(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow;
  char buffer[MAX_PATH * 2];
  char* namePart = nullptr;
  DWORD n = ExactGetFullPathName(path.c_str(), sizeof buffer, buffer, &namePart);
  // The full and short paths are kept only when the call succeeded and fit the buffer; otherwise
  // they stay empty.
  if (n > 0 && n < sizeof buffer) f.fullPath = buffer;
  n = ExactGetShortPathName(path.c_str(), buffer, sizeof buffer);
  if (n > 0 && n < sizeof buffer) f.shortPath = buffer;
  f.created = TimeOf(data.ftCreationTime);
  f.accessed = TimeOf(data.ftLastAccessTime);
  f.written = TimeOf(data.ftLastWriteTime);
  if (f.directory) {
    const std::string root = dirpath::RootWithSeparator(path);
    DWORD sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
    // The cluster size is sectors per cluster × bytes per sector. It is 0 when unreadable, which
    // makes WalkFiles skip cluster rounding.
    const double cluster = GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &totalClusters)
                               ? double(sectors) * bytes
                               : 0;
    WalkFiles(path, cluster, &f);
    char fileSystem[kTextSize] = {};
    // After the walk, cluster-rounded bytes are cleared unless the volume reports FAT or NTFS.
    if (!GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, sizeof fileSystem) ||
        !IsFatOrNtfs(fileSystem))
      f.clusterBytes = 0;
    ULARGE_INTEGER available, total, free;
    if (ExactGetDiskFreeSpaceEx(root.c_str(), &available, &total, &free)) f.driveCapacity = double(total.QuadPart);
  } else {
    FoundFile found = FoundFileFrom(data);
    // The entry is classified with the list's settings, so the executable test follows the same
    // rules as the listing.
    const FileEntry entry = FileEntry::FromFound(found, 0, ClassifyOptionsOf(settings));
    if (entry.classFlags & ClassExe) AddBinaryType(path, &f.extras);
    AddArchiveType(path, &f.extras);
    AddAssociations(path, &f.extras);
    AddVersion(path, &f.extras);
  }
  return properties_report::EntryReport(f);
}

void RunPropertiesCommand(const OperationRequest& request, int id) {
  const std::optional<FileEntry>& cursor = request.cursor;
  if (id == kShellProperties) {
    // The shell sheet needs a cursor entry that is not the parent entry. Otherwise the command
    // does nothing.
    if (!cursor || cursor->IsParent()) return;
    // The shell takes code page names: a name it cannot hold goes as its short form.
    std::string path;
    // When the path has no code-page form, a refusal box names it and no sheet opens.
    if (!CodePagePath(request.cursorPath, &path)) {
      RefuseInexactName(request.owner, request.cursorPath);
      return;
    }
    SHELLEXECUTEINFOA info = {sizeof info};
    // SEE_MASK_INVOKEIDLIST with the "properties" verb opens the sheet. The result of
    // ShellExecuteExA is not checked.
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.hwnd = request.owner;
    info.lpVerb = "properties";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExA(&info);
    return;
  }
  std::string text;
  if (id == kFileReport) {
    if (!cursor) return;
    // On the parent entry, the report covers the current directory instead of cursorPath.
    const std::string path = cursor->IsParent() ? request.directory : request.cursorPath;
    text = Busy(request.owner, [&] { return FileReportText(path, request.settings); });
  } else if (id == kDriveReport) {
    // The drive report uses the root of the current directory, not of the cursor entry.
    const std::string root = dirpath::RootWithSeparator(request.directory);
    text = Busy(request.owner, [&] { return DriveReportText(root); });
  } else if (id == kAllDrivesReport) {
    text = Busy(request.owner, [] { return AllDrivesReportText(); });
  } else {
    return;
  }
  // Reached only for the three report ids; other ids returned above.
  ShowTextDialog(request.owner, text.c_str());
}
