/*
 * Keeps the location a file window shows and moves it. Each move (MoveTo, ChangeDrive, the history
 * steps) first points the location fields at the target through EnterLocation; FinishMove then
 * rereads through ReadCurrent, records history and applies the cursor memory, and on any failure
 * RestoreLocation puts the old fields back so they match the listing that was left as it was.
 * ReadCurrent is the one path into ReadListing and holds reading_ for its whole run; most entry
 * points return false while it is set. A tree-shown archive keeps every member in archiveMembers_
 * while list_ holds one directory of it, and archives opened from members stack up in
 * archiveStack_, their temporaries removed through the removeTemporary hook.
 */
#include "filer/list/navigation.h"

#include <cstdio>

#include "core/archive_members.h"
#include "core/archive_tree.h"
#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/archive/archive_listing.h"
#include "filer/fs/find_data.h"
#include "filer/list/listing_read.h"
#include "framework/w_drive.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

// One slot per drive letter, indexed by DriveIndex; each holds a NUL-terminated path of at most
// kNameSize bytes and stays empty until SetDriveLastDirectory fills it.
char g_driveLastDirectory[26][FileEntry::kNameSize];

// Case-insensitive, e.g. 'c' becomes 'C' and gives 2; anything outside A-Z gives -1, which every
// caller here treats as no drive.
int DriveIndex(char letter) {
  const char upper = sjis::ToUpperAscii(letter);
  return (upper >= 'A' && upper <= 'Z') ? upper - 'A' : -1;
}

// printf into a string of any length (the texts hold paths).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Measures first with vsnprintf on a copy of the argument list, because a va_list cannot be walked
// twice, then sizes the string exactly and writes into it; the +1 lets vsnprintf put its
// terminator on the string's own trailing NUL. A zero or negative count gives an empty string.
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? size_t(n) : 0, '\0');
  if (n > 0) vsnprintf(&text[0], text.size() + 1, format, args);
  va_end(args);
  return text;
}

// A non-letter is refused without asking CheckDrive.
bool DriveReady(char letter) {
  const int index = DriveIndex(letter);
  return index >= 0 && CheckDrive(index, false);
}

// Restores the location fields when a move does not come through.
struct LocationSnapshot {
  // Copies taken before EnterLocation overwrites the char buffers, so that a failed move can hand
  // them to RestoreLocation.
  std::string directory, listFile, archiveDirectory;
};

}  // namespace

// An empty string for a letter outside A-Z.
const char* DriveLastDirectory(char letter) {
  const int i = DriveIndex(letter);
  return i < 0 ? "" : g_driveLastDirectory[i];
}

// Letters outside A-Z are ignored; the path is copied bounded to kNameSize.
void SetDriveLastDirectory(char letter, const char* directory) {
  const int i = DriveIndex(letter);
  if (i >= 0) sjis::CopyBounded(g_driveLastDirectory[i], FileEntry::kNameSize, directory);
}

ListingNavigator::ListingNavigator(HWND owner, const NavigationOptions& options, const SortOptions& sort)
    : owner_(owner), options_(options), sort_(sort) {
  // The fresh lists that later replace list_ do not carry the owner, so RefreshIfChanged and
  // ShowOtherPart set it again.
  list_.owner = owner;
}

// The nesting stack is unwound first, each level's temporary removed by PopNested, then the
// window's own temporaries; without the removeTemporary hook nothing is removed.
ListingNavigator::~ListingNavigator() {
  LeaveArchives();
  if (hooks_.removeTemporary)
    for (const std::string& directory : temporaries_) hooks_.removeTemporary(directory);
}

// The temporary is copied before pop_back, since the element is gone after it; an empty one is not
// passed to the hook. The stack must not be empty.
void ListingNavigator::PopNested() {
  const std::string temporary = archiveStack_.back().temporary;
  archiveStack_.pop_back();
  if (hooks_.removeTemporary && !temporary.empty()) hooks_.removeTemporary(temporary);
}

void ListingNavigator::LeaveArchives() {
  while (!archiveStack_.empty()) PopNested();
}

// The level is pushed before the read so that InsideArchive already holds during ChangeDirectory:
// no drive memory, no path history and no cursor memory for the extracted location. On failure the
// push is undone and its temporary removed.
bool ListingNavigator::EnterNested(const NestedLocation& level, const std::string& location) {
  if (reading_) return false;
  archiveStack_.push_back(level);
  if (ChangeDirectory(location.c_str(), true, false, true)) return true;
  PopNested();
  return false;
}

void ListingNavigator::SetWildcard(const char* wildcard) { sjis::CopyBounded(wildcard_, sizeof wildcard_, wildcard); }
void ListingNavigator::SetSelectName(const char* name) { sjis::CopyBounded(selectName_, sizeof selectName_, name); }

// A cursor of 0 means no entry; At takes the 1-based index.
const FileEntry* ListingNavigator::CursorEntry() { return cursor ? list_.At(cursor) : nullptr; }

// Returns false, so a failure path can end with it.
bool ListingNavigator::Report(const std::string& text, const char* caption, UINT flags) {
  W_MessageBox(owner_, text.c_str(), caption, flags);
  return false;
}

// Case-insensitive prefix test: with tempDirectory C:\TEMP, c:\temp\a matches; an empty setting
// matches nothing.
bool ListingNavigator::InTempDirectory(const char* path) const {
  const std::string& temp = options_.tempDirectory;
  return !temp.empty() && strlen(path) >= temp.size() &&
         sjis::CompareNoCase(std::string_view(path, temp.size()), temp) == 0;
}

// FindName gives 0 for a name that is absent, and the cursor then stays where it was.
void ListingNavigator::PlaceCursorOn(const char* name) {
  const uint32_t i = list_.FindName(name);
  if (i) cursor = i;
}

bool ListingNavigator::Start(const char* path) {
  std::string where = path ? path : "";
  // Falls back to the root of the Windows directory's drive when the path is empty, missing or
  // cannot be entered.
  if (where.empty() || !PathExists(where.c_str()) || !EnterLocation(where.c_str())) {
    char windows[MAX_PATH + 1] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    where = dirpath::RootOf(windows);
    if (where.empty() || !EnterLocation(where.c_str())) return false;
  }
  // This first read reports no errors; on failure Start returns false.
  if (!ReadCurrent(true, true, false)) return false;
  // The first location is the first step back in the window's history.
  const char* location = listFile_[0] ? listFile_ : currentDir_;
  if (!InTempDirectory(location)) history_.Record(location);
  RefreshIfChanged();
  return true;
}

bool ListingNavigator::ReadCurrent(bool redraw, bool resetCursor, bool reportErrors) {
  // A read already running makes a nested call succeed as a no-op instead of failing.
  if (reading_) return true;
  std::string source = listFile_[0] ? listFile_ : currentDir_;
  const char letter = dirpath::DriveLetter(source);
  // An unready drive fails before any other file-system access.
  if (letter && !DriveReady(letter)) {
    if (reportErrors) Report(Format("ドライブ %c: の準備が出来ていません", letter));
    return false;
  }
  // A root counts as a directory even when IsExistingDirectory rejects it; anything else must
  // exist and be a list file or a usable archive.
  const bool directory = IsExistingDirectory(source.c_str()) || dirpath::IsRoot(source);
  if (!directory && !(PathExists(source.c_str()) && (IsListFilePath(source.c_str()) || IsUsableArchive(source.c_str())))) {
    if (reportErrors) Report(Format("ディレクトリ %s の準備が出来ていません", source.c_str()));
    return false;
  }
  reading_ = true;
  // The guard clears reading_ on every return below, the early false returns included.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{reading_};

  if (directory) {
    if (!ExactSetCurrentDirectory(source.c_str())) return false;
    char spelled[MAX_PATH + 1];
    // The system's spelling is kept only when the call succeeded and fit the buffer; otherwise
    // currentDir_ keeps the spelling it was given.
    const DWORD n = ExactGetCurrentDirectory(sizeof spelled, spelled);
    if (n > 0 && n < sizeof spelled) sjis::CopyBounded(currentDir_, sizeof currentDir_, spelled);
    // What is listed is the directory the window now works in: a bare drive ("C:") is the
    // drive's current directory, not its root.
    source = currentDir_;
  }
  // Only a main file list outside nested archives records the drive's last directory, and never
  // for a path under the temp directory.
  if (!InsideArchive() && options_.isMainFileList && directory && !InTempDirectory(currentDir_))
    SetDriveLastDirectory(dirpath::DriveLetter(currentDir_), currentDir_);

  ReadRequest request;
  request.path = source.c_str();
  request.wildcard = wildcard_;
  request.showSystem = showSystem_;
  request.showHidden = showHidden_;
  request.reportErrors = reportErrors;
  request.owner = owner_;
  request.classes = &options_.classes;
  // Text about missing list-file names is collected here and shown only after the window has the
  // new listing.
  std::string missingReport;
  request.missingReport = &missingReport;
  // A failed read returns before the archive members, edits, cursor and hooks are touched.
  if (!ReadListing(list_, request)) return false;
  // An archive read goes through TakeArchiveRead, which may set all members aside and show one
  // directory; any other mode drops the members of an earlier archive.
  if (list_.mode == ListingMode::Archive)
    TakeArchiveRead();
  else
    archiveMembers_.Clear();
  // The edits belong to the listing just replaced, so every successful read clears them.
  listEdits_.Clear();
  listReadFromFile_ = list_.mode == ListingMode::ListFile;
  // A list file that names its own base directory makes that base the current directory.
  if (list_.mode == ListingMode::ListFile && list_.listBase[0])
    sjis::CopyBounded(currentDir_, sizeof currentDir_, list_.listBase);

  SortListing(list_, sort_);
  const std::string root = dirpath::RootOf(currentDir_);
  // A missing root, a failed query or a blank label all give the fixed text No.Label.
  if (root.empty() || !GetVolumeLabelText(root.c_str(), volumeLabel_, sizeof volumeLabel_) || !volumeLabel_[0])
    sjis::CopyBounded(volumeLabel_, sizeof volumeLabel_, "No.Label");
  // With resetCursor the cursor goes to the first entry; a pending select name then wins, and the
  // clamps keep the cursor within 1..Count, 0 only when empty. E.g. a cursor of 12 over 5 entries
  // becomes 5.
  if (resetCursor) {
    cursor = list_.Count() ? 1 : 0;
    firstVisible = 0;
  }
  if (selectName_[0] && list_.Count()) PlaceCursorOn(selectName_);
  if (cursor > list_.Count()) cursor = list_.Count();
  if (cursor == 0 && list_.Count()) cursor = 1;
  // The select name is used up by one read, found or not.
  selectName_[0] = '\0';
  if (hooks_.listingRead) hooks_.listingRead(redraw);
  // Only now that the window holds the new listing: the box's message loop repaints it.
  if (!missingReport.empty() && options_.reportMissingListed) Report(missingReport, "Message!", MB_OK | MB_ICONEXCLAMATION);
  return true;
}

void ListingNavigator::RememberCursor() {
  // Stores the cursor entry's name and the scroll position under currentDir_, where FinishMove
  // looks them up on a later return.
  if (!options_.keepCursorPosition || InsideArchive()) return;
  const FileEntry* e = CursorEntry();
  if (e) cursorMemo_.Remember(currentDir_, e->name, firstVisible);
}

bool ListingNavigator::EnterLocation(const char* path) {
  // Tried in order: a directory (the current directory can be set to it), a list file (currentDir_
  // becomes its parent), a usable archive (currentDir_ holds the archive's own path). Only the
  // fields change; nothing is read. archiveDir_ is cleared even when false is returned, which is
  // why MoveTo and ChangeDrive restore it on failure.
  if (!PathExists(path) && !dirpath::IsRoot(path)) return false;
  archiveDir_.clear();
  if (ExactSetCurrentDirectory(path)) {
    listFile_[0] = '\0';
    sjis::CopyBounded(currentDir_, sizeof currentDir_, path);
    return true;
  }
  if (IsListFilePath(path)) {
    sjis::CopyBounded(listFile_, sizeof listFile_, path);
    sjis::CopyBounded(currentDir_, sizeof currentDir_, dirpath::ParentOf(path));
    return true;
  }
  if (IsUsableArchive(path)) {
    listFile_[0] = '\0';
    sjis::CopyBounded(currentDir_, sizeof currentDir_, path);
    return true;
  }
  return false;
}

void ListingNavigator::RestoreLocation(const std::string& directory, const std::string& listFile,
                                       const std::string& archiveDirectory) {
  archiveDir_ = archiveDirectory;  // the directory shown inside a tree-shown archive
  sjis::CopyBounded(currentDir_, sizeof currentDir_, directory);
  sjis::CopyBounded(listFile_, sizeof listFile_, listFile);
  // The process's current directory is set back only when the restored location is a directory;
  // for an archive path it is left alone.
  if (IsExistingDirectory(currentDir_)) ExactSetCurrentDirectory(currentDir_);
}

bool ListingNavigator::FinishMove(const std::string& oldDirectory, bool reread, bool recordHistory,
                                  bool ignoreCursorMemo) {
  // A failed reread makes the caller restore the previous location.
  if (reread && !ReadCurrent(true, true, true)) return false;
  // A window's first location leaves no directory behind.
  if (!InsideArchive() && options_.pathHistoryAll && hooks_.addPathHistory && !oldDirectory.empty())
    hooks_.addPathHistory(oldDirectory.c_str());
  // The back/forward history is kept only outside nested archives and never for paths under the
  // temp directory.
  if (recordHistory && !InsideArchive()) {
    const char* location = listFile_[0] ? listFile_ : currentDir_;
    if (!InTempDirectory(location)) history_.Record(location);
  }
  // The cursor memory only applies after a reread, since it names an entry of the new listing; if
  // that name is gone the cursor stays where the read put it.
  if (reread && !ignoreCursorMemo && options_.keepCursorPosition) {
    if (const ::CursorMemo* memo = cursorMemo_.Find(currentDir_)) {
      firstVisible = memo->firstVisible;
      PlaceCursorOn(memo->name);
      if (hooks_.cursorRestored) hooks_.cursorRestored();
    }
  }
  return true;
}

bool ListingNavigator::MoveTo(const char* path, bool reread, bool recordHistory, bool ignoreCursorMemo,
                              bool rememberCursor, bool reportFailure) {
  // Relative paths are refused. The save prompt comes first, so cancelling it leaves cursor memory
  // and location untouched.
  if (reading_ || !dirpath::IsAbsoluteDirectory(path)) return false;
  if (!ConfirmLeavingList()) return false;
  if (rememberCursor) RememberCursor();
  const LocationSnapshot before{currentDir_, listFile_, archiveDir_};
  if (EnterLocation(path) && FinishMove(before.directory, reread, recordHistory, ignoreCursorMemo)) return true;
  // The listing was left as it was; so is the location it shows.
  RestoreLocation(before.directory, before.listFile, before.archiveDirectory);
  // A pending select name is dropped so that it cannot land on a later, unrelated read.
  selectName_[0] = '\0';
  if (reportFailure) Report(Format("ディレクトリ変更に失敗しました\n\n  %s", path));
  return false;
}

bool ListingNavigator::ChangeDirectory(const char* path, bool reread, bool recordHistory, bool ignoreCursorMemo) {
  return MoveTo(path, reread, recordHistory, ignoreCursorMemo, true, true);
}

// Rereads, records history and uses the cursor memory like an ordinary move, but reports nothing
// on failure.
bool ListingNavigator::ChangeDirectoryQuietly(const char* path) { return MoveTo(path, true, true, false, true, false); }

bool ListingNavigator::ToParent() {
  if (reading_) return false;
  // Inside a tree-shown archive this goes up one archive directory with no read at all;
  // NearestDirectory climbs further when the parent has no directory entry, and the cursor is put
  // on the directory just left.
  if (list_.mode == ListingMode::Archive && archiveTree_ && !archiveDir_.empty()) {
    const std::string left = archiveDir_;
    archiveDir_ = archive_tree::NearestDirectory(archiveMembers_, archive_tree::ParentKey(left));
    return ShowArchiveDirectory(left);
  }
  if (InsideArchive()) {
    // Back to the archive the shown one was extracted from, with the cursor on its member.
    const NestedLocation level = archiveStack_.back();
    archiveStack_.pop_back();
    SetSelectName(level.member.c_str());
    const bool moved = ChangeDirectory(level.outer.c_str(), true, false, true);
    if (!moved) {
      archiveStack_.push_back(level);
      return false;
    }
    if (hooks_.removeTemporary) hooks_.removeTemporary(level.temporary);
    return true;
  }
  const std::string location = listFile_[0] ? listFile_ : currentDir_;
  // A root has no parent: false without a message.
  if (dirpath::IsRoot(location)) return false;
  SetSelectName(dirpath::LastComponent(location).c_str());
  // The name just left is selected; with notKeepCursor the cursor memory cannot override that
  // selection afterwards.
  return ChangeDirectory(dirpath::ParentOf(location).c_str(), true, true, options_.notKeepCursor);
}

bool ListingNavigator::ToRoot() {
  if (reading_) return false;
  const std::string root = dirpath::RootOf(currentDir_);
  if (root.empty()) return false;
  // Nested archives are left first. If the root cannot be entered, ChangeDrive tries the drive's
  // remembered directory and then the root, and the user is told where the window went.
  LeaveArchives();
  if (MoveTo(root.c_str(), true, false, false, true, false)) return true;
  const char letter = dirpath::DriveLetter(root);
  if (!letter || !ChangeDrive(letter, true, true)) return false;
  Report(Format("%s に移りました", currentDir_), "Information!", MB_OK | MB_ICONINFORMATION);
  return true;
}

bool ListingNavigator::ChangeDrive(char letter, bool reread, bool reportErrors) {
  if (reading_) return false;
  // Checks in order: the save prompt, the letter (asked through the hook when 0), whether the
  // drive exists at all, whether it is ready; each failure before the cursor memory changes
  // nothing.
  if (!ConfirmLeavingList()) return false;
  if (!letter && hooks_.askDriveLetter) letter = hooks_.askDriveLetter();
  letter = sjis::ToUpperAscii(letter);
  if (DriveIndex(letter) < 0) return false;
  const std::string root = Format("%c:\\", letter);
  if (GetDriveTypeA(root.c_str()) == DRIVE_NO_ROOT_DIR) {
    if (reportErrors) Report(Format("ﾄﾞﾗｲﾌﾞ  %c: は接続されていません", letter));
    return false;
  }
  const std::string noAccess = Format("ドライブ  %c: にアクセスできません", letter);
  if (!DriveReady(letter)) {
    if (reportErrors) Report(noAccess);
    return false;
  }
  RememberCursor();
  LeaveArchives();

  const LocationSnapshot before{currentDir_, listFile_, archiveDir_};
  const std::string last = DriveLastDirectory(letter);
  bool entered = false;
  // The drive's remembered directory is tried first; when it cannot be entered the root is used,
  // with a warning when reporting.
  if (!last.empty()) {
    entered = EnterLocation(last.c_str());
    if (!entered && reportErrors)
      Report(Format("以前のディレクトリ %s にアクセスできません。\nルートディレクトリ %c:\\ に変更します", last.c_str(), letter),
             "ドライブエラー");
  }
  if (!entered) entered = EnterLocation(root.c_str());
  // A change of drive always records history.
  if (entered && FinishMove(before.directory, reread, true, false)) return true;
  RestoreLocation(before.directory, before.listFile, before.archiveDirectory);
  if (reportErrors) Report(noAccess);
  return false;
}

bool ListingNavigator::HistoryBack() {
  std::string location;
  if (reading_ || !history_.Back(&location)) return false;
  // recordHistory is false, so stepping through the history adds nothing to it.
  return MoveTo(location.c_str(), true, false, false, true, true);
}

bool ListingNavigator::HistoryForward() {
  std::string location;
  if (reading_ || !history_.Forward(&location)) return false;
  return MoveTo(location.c_str(), true, false, false, true, true);
}

bool ListingNavigator::ConfirmLeavingList() {
  // True when nothing needs saving or no hook is set; otherwise the hook's answer.
  return !ListModified() || !hooks_.confirmListFileSave || hooks_.confirmListFileSave();
}

bool ListingNavigator::ToggleSystemHidden() {
  if (reading_ || !ConfirmLeavingList()) return false;
  // Both switches flip together: when either is on both go off, when both are off both go on.
  const bool on = !(showSystem_ || showHidden_);
  showSystem_ = showHidden_ = on;
  return ReadCurrent(true, true, true);
}

bool ListingNavigator::EnterEntry() {
  if (reading_) return false;
  const FileEntry* e = CursorEntry();
  if (!e) return false;
  const FileEntry entry = *e;  // the listing is replaced by the move
  // The .. entry means the parent, whatever the mode.
  if (entry.IsParent()) return ToParent();
  switch (list_.mode) {
    case ListingMode::Directory: {
      // A directory, or a file classed ClassLog or ClassPacked, which EnterLocation may then open
      // as a list file or archive.
      if (!entry.IsDirectory() && !(entry.classFlags & (ClassLog | ClassPacked))) return false;
      return ChangeDirectory(dirpath::Join(currentDir_, entry.name).c_str(), true, true, false);
    }
    case ListingMode::Archive:
      // In a tree-shown archive a directory is shown without a read, its stored name becoming
      // archiveDir_.
      if (archiveTree_ && entry.IsDirectory()) {
        archiveDir_ = entry.name;
        return ShowArchiveDirectory(std::string());
      }
      // A member that is itself packed or a list has to be extracted first, which the hook does.
      if ((entry.classFlags & (ClassPacked | ClassLog)) && hooks_.enterArchiveMember)
        return hooks_.enterArchiveMember(entry);
      return false;
    case ListingMode::ListFile: {
      // Entries resolve against the list's base, else the list file's folder; only an existing
      // directory, list file or usable archive is offered, and only after the user confirms.
      const std::string base = list_.listBase[0] ? std::string(list_.listBase) : dirpath::ParentOf(listFile_);
      const std::string full = dirpath::Join(base, entry.name);
      if (!IsExistingDirectory(full.c_str()) && !IsListFilePath(full.c_str()) && !IsUsableArchive(full.c_str()))
        return false;
      const std::string text = "指定のディレクトリ／圧縮ファイルに移ります\n\n" + full;
      if (W_MessageBox(owner_, text.c_str(), "カレントディレクトリ変更確認", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return false;
      LeaveArchives();
      return ChangeDirectory(full.c_str(), true, true, false);
    }
    default:
      return false;
  }
}

bool ListingNavigator::RefreshListFile() {
  bool changed = false;
  const std::string base = list_.listBase[0] ? std::string(list_.listBase) : dirpath::ParentOf(list_.path);
  // i advances only when the entry stays: after RemoveCurrent the next entry takes index i. The ..
  // entry stands for the list file itself, so its own path is looked up.
  for (uint32_t i = 1; list_.Seek(i);) {
    const FileEntry& e = *list_.Current();
    const std::string full = e.IsParent() ? std::string(list_.path) : dirpath::Join(base, e.name);
    FoundFile found;
    if (!LookUpFound(full.c_str(), &found)) {
      list_.RemoveCurrent();
      changed = true;
      continue;
    }
    // A newer write time replaces the entry with fresh file data that keeps its name and read
    // index and, for .., its class flags.
    if (PackTimeStamp(found.writeTimeSys) > e.PackedStamp()) {
      FileEntry fresh = FileEntry::FromFound(found, e.readIndex, options_.classes);
      fresh.SetName(e.name);
      if (e.IsParent()) fresh.classFlags = e.classFlags;
      list_.ReplaceCurrent(fresh);
      changed = true;
    }
    ++i;
  }
  // Any change resets markSeq on every entry.
  if (changed)
    for (FileEntry& e : list_.Entries()) e.markSeq = 0;
  // Seek moved the list's position, so it is reset.
  list_.ResetPosition();
  return changed;
}

bool ListingNavigator::RefreshIfChanged() {
  // Rereads quietly with the listing's own settings and swaps only on a difference. A directory
  // counts as changed when its count or total bytes differ or some file is newer than the newest
  // seen; an archive when its write time differs from the one on its .. entry; a list file entry
  // by entry in place.
  if (reading_ || !list_.idle) return false;
  ReadRequest request;
  request.path = list_.path;
  request.wildcard = list_.wildcard;
  request.showSystem = list_.showSystem;
  request.showHidden = list_.showHidden;
  request.reportErrors = false;
  request.owner = owner_;
  request.classes = &options_.classes;
  FileEntryList fresh;
  switch (list_.mode) {
    case ListingMode::Directory:
      if (!ReadDirectory(fresh, request)) return false;
      if (fresh.Count() == list_.Count() && fresh.newestStamp <= list_.newestStamp && fresh.totalBytes == list_.totalBytes)
        return false;
      list_ = std::move(fresh);
      SortListing(list_, sort_);
      break;
    case ListingMode::Archive: {
      EntryFileTime written;
      const FileEntry* summary = list_.At(1);
      if (!LocalWriteTime(list_.path, &written)) return false;
      if (summary && summary->IsParent() && summary->writeTime.low == written.low && summary->writeTime.high == written.high)
        return false;
      if (!ReadArchive(fresh, request)) return false;
      list_ = std::move(fresh);
      TakeArchiveRead();
      SortListing(list_, sort_);
      break;
    }
    case ListingMode::ListFile:
      if (!RefreshListFile()) return false;
      break;
    default:
      return false;
  }
  list_.owner = owner_;
  // The cursor keeps its index, not its entry, and is only clamped to the new count.
  if (cursor > list_.Count()) cursor = list_.Count();
  if (hooks_.listingChanged) hooks_.listingChanged();
  return true;
}

void ListingNavigator::Resort(bool keepCursor) {
  // Relies on entries keeping their addresses through SortListing, so the pointer taken before the
  // sort finds the same entry; the cursor becomes its new 1-based position.
  const FileEntry* keep = keepCursor ? CursorEntry() : nullptr;
  SortListing(list_, sort_);  // nodes keep their addresses
  if (!keep) return;
  uint32_t i = 1;
  for (const FileEntry& e : list_.Entries()) {
    if (&e == keep) {
      cursor = i;
      break;
    }
    ++i;
  }
}

void ListingNavigator::TakeArchiveRead() {
  // Made-up directories are added in both modes. With the tree off, list_ keeps every member and
  // the tree state is cleared; with it on, the members move aside and list_ becomes the level of
  // archiveDir_, or of the nearest directory above it that is still present after a reread.
  archive_tree::AddMadeUpDirectories(list_);
  if (!archiveTree_) {
    archiveMembers_.Clear();
    archiveDir_.clear();
    return;
  }
  archiveMembers_ = std::move(list_);
  archiveDir_ = archive_tree::NearestDirectory(archiveMembers_, archive_members::Key(archiveDir_));
  list_ = archive_tree::Level(archiveMembers_, archive_members::Key(archiveDir_));
}

// Returns true, so callers can return its result.
bool ListingNavigator::ShowArchiveDirectory(const std::string& select) {
  list_ = archive_tree::Level(archiveMembers_, archive_members::Key(archiveDir_));
  ShowOtherPart(select);
  return true;
}

// Unlike ReadCurrent this always resets the cursor and leaves the select name and the edits alone.
void ListingNavigator::ShowOtherPart(const std::string& select) {
  list_.owner = owner_;
  SortListing(list_, sort_);
  cursor = list_.Count() ? 1 : 0;
  firstVisible = 0;
  if (!select.empty()) PlaceCursorOn(select.c_str());
  if (hooks_.listingRead) hooks_.listingRead(true);
}

// Switches in place without rereading: on, the full list moves aside and the archive's top is
// shown; off, it comes back whole. The cursor entry's name is copied first and the cursor is put
// on it if the new view has it.
void ListingNavigator::SetArchiveTree(bool on) {
  if (archiveTree_ == on) return;
  archiveTree_ = on;
  if (list_.mode != ListingMode::Archive || reading_) return;
  const FileEntry* e = CursorEntry();
  const std::string select = e ? std::string(e->Name()) : std::string();
  archiveDir_.clear();
  if (on) {
    archiveMembers_ = std::move(list_);
    ShowArchiveDirectory(select);
    return;
  }
  list_ = std::move(archiveMembers_);
  // Emptied so that it holds nothing while the tree is off.
  archiveMembers_.Clear();
  ShowOtherPart(select);
}
