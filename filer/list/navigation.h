// The navigation state of a file window and its operations: reading the current location,
// changing directory and drive, parent, root, back and forward, cursor memory, the visibility
// switches, refreshing when the source changed, and re-sorting. It has no window of its own:
// the file list window holds one, keeps the cursor in it and is told through the hooks.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cursor_memo.h"
#include "core/dir_history.h"
#include "core/file_entry_list.h"
#include "core/list_file.h"
#include "core/sort_order.h"
#include "filer/ops/operation_request.h"

// Program-wide: the last directory used on each drive (A = 1).
const char* DriveLastDirectory(char letter);
void SetDriveLastDirectory(char letter, const char* directory);

struct NavigationOptions {
  bool keepCursorPosition = false;  // KeepCurPos
  bool notKeepCursor = false;       // NotKeepCur
  bool pathHistoryAll = false;      // PathHistAll
  bool isMainFileList = true;       // records the drive's last directory
  bool reportMissingListed = true;  // a list file's lines that name no file are reported
  std::string tempDirectory;        // locations below it are not recorded
  ClassifyOptions classes;
};

// What the window and the rest of the program do around navigation. Every hook may be empty.
struct NavigationHooks {
  std::function<void(bool redraw)> listingRead;      // lay out, redraw, update the information panes
  std::function<void()> listingChanged;              // refreshIfChanged found a change
  std::function<void()> cursorRestored;              // the cursor memory moved the cursor after a read
  std::function<void(const char* oldDirectory)> addPathHistory;
  std::function<bool()> confirmListFileSave;         // false: cancel the move
  std::function<char()> askDriveLetter;              // 0: cancelled
  // A member of the shown archive that is an archive or a list file: extract it and open it
  // (through EnterNestedArchive); false when it could not be opened.
  std::function<bool(const FileEntry& member)> enterArchiveMember;
  // Removes a temporary extraction directory of the nesting stack.
  std::function<void(const std::string& directory)> removeTemporary;
};

class ListingNavigator {
 public:
  ListingNavigator(HWND owner, const NavigationOptions& options, const SortOptions& sort);
  // Removes the temporaries of the nesting stack.
  ~ListingNavigator();

  // The first location of a window: a directory is entered (in the system's spelling), another
  // existing path is kept as it is, and without one the root of the Windows directory's drive
  // is shown. Reads once without reporting errors, records the location in the history, then
  // looks for changes.
  bool Start(const char* path);
  bool ReadCurrent(bool redraw, bool resetCursor, bool reportErrors);
  bool ChangeDirectory(const char* path, bool reread, bool recordHistory, bool ignoreCursorMemo);
  // The same without the failure report, for callers that word their own.
  bool ChangeDirectoryQuietly(const char* path);
  bool EnterEntry();
  bool ToParent();
  bool ToRoot();
  bool ChangeDrive(char letter, bool reread, bool reportErrors);
  bool HistoryBack();
  bool HistoryForward();
  bool ToggleSystemHidden();
  // True when the listing changed (and was replaced or updated).
  bool RefreshIfChanged();
  // Before the shown list is left or read again: false when the user cancelled (the
  // confirmListFileSave hook decides).
  bool ConfirmLeavingList();
  // The changes made to the entries of the shown list file since it was read, and whether
  // the listing was read from that file (not built by a search).
  ListFileEdits& ListEdits() { return listEdits_; }
  bool ListReadFromFile() const { return listReadFromFile_; }
  bool ListModified() const { return list_.mode == ListingMode::ListFile && !listEdits_.Empty(); }
  // Sorts; with keepCursor the cursor stays on the same entry.
  void Resort(bool keepCursor);

  // Archive listings browsed one directory at a time ("..", then what lies directly inside the
  // shown directory) instead of every member at once. Switching shows the archive again.
  void SetArchiveTree(bool on);
  bool ArchiveTree() const { return archiveTree_; }
  // The stored name of the archive directory shown; empty at the top of the archive.
  const std::string& ArchiveDirectory() const { return archiveDir_; }
  // Every member of the shown archive and its made-up directories, whatever part is shown.
  const FileEntryList& ArchiveMembers() const {
    return archiveTree_ && list_.mode == ListingMode::Archive ? archiveMembers_ : list_;
  }

  // State.
  FileEntryList& Listing() { return list_; }
  const char* CurrentDirectory() const { return currentDir_; }
  const char* ListFilePath() const { return listFile_; }
  const char* Wildcard() const { return wildcard_; }
  void SetWildcard(const char* wildcard);
  void SetSelectName(const char* name);
  bool ShowSystem() const { return showSystem_; }
  bool ShowHidden() const { return showHidden_; }
  void SetShowSystemHidden(bool system, bool hidden) { showSystem_ = system, showHidden_ = hidden; }
  bool Reading() const { return reading_; }
  // The volume label of the current directory's drive after the last read ("No.Label" when
  // the volume has none).
  const char* VolumeLabel() const { return volumeLabel_; }
  // An archive or list file opened from a member of another archive: the location it came
  // from, the temporary directory it was extracted to and the member's name there.
  using NestedLocation = ArchiveLevel;
  bool InsideArchive() const { return !archiveStack_.empty(); }
  const std::vector<NestedLocation>& ArchiveStack() const { return archiveStack_; }
  // Opens location (extracted into temporary) as the next level of the nesting stack; when it
  // cannot be read the level is dropped again (its temporary removed) and false returned.
  bool EnterNested(const NestedLocation& level, const std::string& location);
  // Empties the nesting stack and removes its temporaries.
  void LeaveArchives();
  // A temporary directory of this window (members extracted to be viewed), removed with it.
  void AddTemporary(const std::string& directory) { temporaries_.push_back(directory); }
  DirHistory& History() { return history_; }
  CursorMemoList& CursorMemo() { return cursorMemo_; }
  SortOptions& Sort() { return sort_; }
  NavigationHooks& Hooks() { return hooks_; }
  NavigationOptions& Options() { return options_; }

  // The cursor (1-based, 0 when the listing is empty) and the first visible index (0-based).
  uint32_t cursor = 0;
  uint32_t firstVisible = 0;
  const FileEntry* CursorEntry();

 private:
  bool Report(const std::string& text, const char* caption = "Error!", UINT flags = MB_OK | MB_ICONEXCLAMATION);
  bool InTempDirectory(const char* path) const;
  void RememberCursor();
  // Makes the path the shown location (directory, list file or archive); false when it is none.
  bool EnterLocation(const char* path);
  // Puts the location fields (and the process's current directory) back after a failed move.
  void RestoreLocation(const std::string& directory, const std::string& listFile, const std::string& archiveDirectory);
  // Steps 5-7 of a change of location, after EnterLocation.
  bool FinishMove(const std::string& oldDirectory, bool reread, bool recordHistory, bool ignoreCursorMemo);
  bool MoveTo(const char* path, bool reread, bool recordHistory, bool ignoreCursorMemo, bool rememberCursor,
              bool reportFailure);
  void PlaceCursorOn(const char* name);
  bool RefreshListFile();
  // A fresh archive read in list_: the made-up directories join it, and the part shown is
  // the directory shown before (or the nearest one above it that is still there).
  void TakeArchiveRead();
  // Shows the archive directory archiveDir_ with the cursor on the entry named select.
  bool ShowArchiveDirectory(const std::string& select);
  // After list_ took another part of the same archive: sorted, the cursor on the entry named
  // select (else the first), the window told as after a read.
  void ShowOtherPart(const std::string& select);

  HWND owner_;
  NavigationOptions options_;
  SortOptions sort_;
  NavigationHooks hooks_;
  FileEntryList list_;
  char currentDir_[FileEntry::kNameSize] = {};
  char listFile_[FileEntry::kNameSize] = {};
  char wildcard_[FileEntry::kNameSize] = "*.*";
  char selectName_[FileEntry::kNameSize] = {};
  char volumeLabel_[64] = {};
  bool showSystem_ = false, showHidden_ = false;
  bool reading_ = false;
  ListFileEdits listEdits_;
  bool listReadFromFile_ = false;
  DirHistory history_;
  CursorMemoList cursorMemo_;
  // Drops the innermost level and removes its temporary.
  void PopNested();
  std::vector<NestedLocation> archiveStack_;
  std::vector<std::string> temporaries_;
  bool archiveTree_ = false;
  std::string archiveDir_;
  FileEntryList archiveMembers_;  // while browsed as a tree; list_ holds one directory of it
};
