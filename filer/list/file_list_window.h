// The file list: the child window of the main window that shows one listing and carries the
// keyboard work of the filer (cursor, marks, incremental search, columns, colours, mouse
// selection and dropped files). Its commands are looked up in the table of
// file_list_commands.cpp; drawing is in file_list_paint.cpp, the mouse in file_list_mouse.cpp.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "core/file_entry_list.h"
#include "core/incremental_search.h"
#include "core/list_layout.h"
#include "core/list_marks.h"
#include "core/list_row_format.h"
#include "core/settings_record.h"
#include "filer/list/navigation.h"
#include "filer/ops/operation_request.h"
#include "framework/w_win.h"

// Notifications to the main window, sent as window commands.
constexpr int kNotifyMarksChanged = 0xB130;
constexpr int kNotifyCursorMoved = 0xB132;
constexpr int kNotifyListingRead = 0xB133;
constexpr int kNotifyLockChanged = 0xB138;

constexpr int kFileListChildId = 516;
// Notify code of a command that the file list handed up to its parent because it does not run
// it itself (commands of the main window that arrive through the key map); the parent must not
// hand it back.
constexpr int kCommandFromFileList = 0x7EEE;

class ListingAdapter;

class FileListControl : public W_Win, public OperationSite {
 public:
  // Builds the window object; Create() makes the window, the font, applies the settings and
  // starts in startDir (at the root of the Windows directory's drive when it is missing or
  // cannot be entered). settings may be null (defaults are used); it is copied.
  FileListControl(W_Win* parent, const char* startDir, const Settings* settings, int id = kFileListChildId);
  ~FileListControl() override;

  bool Create() override;

  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  int OnPaint() override;
  int OnSize(const RECT& clientRect, int sizeType) override;
  int OnKey(W_Msg& m) override;
  int OnSysKey(W_Msg& m) override;
  int OnMouse(UINT message, int x, int y, WPARAM keyFlags) override;
  int OnScroll(int code, int barId, int position) override;
  int OnSetFocus(W_Win* previous) override;
  int OnOtherMessage(W_Msg& m) override;

  // Takes new settings: show items, widths, switches, font; lays out and redraws.
  void ApplySettings(const Settings& settings);

  // A list inside a dialog gets its commands offered to the dialog first: a filter that
  // returns true has handled the command (id, high word) and the list does nothing more.
  void SetCommandFilter(std::function<bool(int id, int high)> filter) { commandFilter_ = std::move(filter); }

  // Moves to a directory; the cursor goes to the entry named select (case-insensitive) when
  // it is given and found. False (listing unchanged) when it cannot be read.
  bool ReadDirectory(const char* directory, const char* select = nullptr) override;
  // Reads the current location again and keeps the cursor on the same name.
  bool Reread() override;
  // The rest of what an operation may ask while it runs (file_list_operations.cpp).
  bool EnterNested(const ArchiveLevel& level, const std::string& location) override;
  void KeepTemporary(const std::string& directory) override;

  // The request of a file operation started now: the owner, the listing, the chosen entries
  // and the settings (file_list_operations.cpp).
  OperationRequest MakeRequest();
  // Takes what an operation changed: list edits, marks, moves and reads.
  void Apply(const OperationOutcome& outcome);

  // The targets of an operation: marked entries in mark order, else the cursor entry; never
  // an entry whose real flag is 0. With fullPaths the names are full paths.
  void CollectTargets(FileEntryList& out, bool fullPaths) const;

  // The full path of an entry: joined to the current directory (list files: to their base
  // directory; absolute lines stay), or for archive members the archive path, '\' and the
  // member path.
  std::string FullPathOf(const FileEntry& entry) const;
  // The shown location: the list file, the archive or the directory.
  std::string LocationText() const;
  // The same followed by the archive directory shown when an archive is browsed as a tree.
  std::string ShownLocationText() const;
  // The current directory (an archive: the archive) followed by that directory, for captions.
  std::string CaptionText() const;

  // True while a command of the list (or one held for it from outside) runs: commands,
  // keys, mouse input and drops are refused meanwhile, refreshes wait until it ends.
  bool Busy() const { return busyDepth_ != 0; }
  // Counts an operation that works on the list from outside its command table (a command of
  // the main window) as running, for as long as it lives. A null list holds nothing.
  class BusyHold {
   public:
    explicit BusyHold(FileListControl* list) : list_(list) {
      if (list_) list_->EnterBusy();
    }
    ~BusyHold() {
      if (list_) list_->LeaveBusy();
    }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

   private:
    FileListControl* list_;
  };

  // File operations ask first: while the operation lock is on, the refusal naming the
  // operation (for example "コピー／移動") is shown and false returned.
  bool OperationAllowed(const char* operation);

  // What a drag out of the window offers: the targets' full paths (the parent entry left out);
  // an archive view's members are extracted into a temporary directory of the window first.
  // Empty when there is nothing to drag.
  std::vector<std::string> DragPaths();
  // The same as a shell file drop. Null when there is nothing to drag or no memory. Released
  // by the caller.
  IDataObject* MakeDragData();

  // State for the main window, the other windows and the tests.
  const char* CurrentDirectory() const { return nav_ ? nav_->CurrentDirectory() : startDir_; }
  ListingMode Mode() const { return Listing().mode; }
  int Count() const { return static_cast<int>(entries_.size()); }
  int Cursor() const { return view_.cursor; }
  const FileEntry* EntryAt(int index) const;
  const FileEntry* CursorEntry() const { return EntryAt(view_.cursor); }
  const list_layout::ListView& View() const { return view_; }
  const list_layout::FieldWidths& Widths() const { return widths_; }
  const list_marks::MarkBook& Marks() const { return marks_; }
  bool SearchOn() const { return search_.IsOn(); }
  std::string_view SearchText() const { return search_.Text(); }
  bool OperationLock() const { return operationLock_; }
  bool ExtSeparate() const { return extSeparate_; }
  // How archive listings (0 path before the name, 1 in a directory field, 2 as a tree) and list
  // files (0 name and directory, 1 whole path) are shown in this window.
  int ArchivePathMode() const { return archivePathMode_; }
  static constexpr int kArchiveTreeMode = 2;
  int ListPathMode() const { return listPathMode_; }
  void SetDisplayForms(int archivePathMode, int listPathMode);
  uint32_t ShowItems() const { return showItems_; }
  void SetShowItems(uint32_t items);
  // Switches an archive view between the flat and the tree form; the marked members that the
  // new form shows stay marked, in their order.
  void SetArchiveTreeKeepingMarks(bool on);
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  int LeftMargin() const { return leftMargin_; }
  int TopMargin() const { return topMargin_; }
  const Settings& CurrentSettings() const { return settings_; }
  const FileEntryList& Listing() const { return nav_ ? nav_->Listing() : emptyListing_; }
  ListingNavigator& Navigator() { return *nav_; }
  // The text of entry index as drawn (mark column first), for the tests and the clipboard.
  std::string RowText(int index, bool oneEntryPerLine) const;
  // The font the list is drawn with.
  HFONT ListFont() const { return font_; }

  // Command handlers of the table (file_list_commands.cpp). id is the command, high the high
  // word of the command (auto-repeat flag or a typed character).
  void CmdUp(int id, int high);
  void CmdDown(int id, int high);
  void CmdColumn(int id, int high);
  void CmdPage(int id, int high);
  void CmdJump(int id, int high);
  void CmdMarkAndMove(int id, int high);
  void CmdMarkMoveRange(int id, int high);
  void CmdMarkAll(int id, int high);
  void CmdInvertMarks(int id, int high);
  void CmdMarkWildcard(int id, int high);
  void CmdWildcard(int id, int high);
  void CmdSearchStart(int id, int high);
  void CmdSearchEnd(int id, int high);
  void CmdSearchChar(int id, int high);
  void CmdExtSeparate(int id, int high);
  void CmdOperationLock(int id, int high);
  void CmdAutoOpen(int id, int high);
  bool OpensByCombining(const FileEntry& e, int id) const;
  void CmdFileMenu(int id, int high);
  void CmdRead(int id, int high);
  void CmdCheck(int id, int high);
  void CmdNavigate(int id, int high);
  void CmdSort(int id, int high);
  void CmdShowItems(int id, int high);
  void CmdSortDialog(int id, int high);
  void CmdClipboard(int id, int high);
  void CmdCopy(int id, int high);
  void CmdDelete(int id, int high);
  void CmdArchive(int id, int high);
  void CmdEditEntry(int id, int high);
  void CmdSplit(int id, int high);
  void CmdIsh(int id, int high);
  void CmdTextConvert(int id, int high);
  void CmdLaunch(int id, int high);
  void CmdSaveList(int id, int high);
  void CmdFind(int id, int high);
  void CmdSync(int id, int high);
  void CmdTree(int id, int high);
  void CmdDirectory(int id, int high);
  void CmdDisk(int id, int high);
  void CmdProperties(int id, int high);

 private:
  ListingAdapter Adapter();

  // The busy counter; the last leave posts a refresh that was asked for meanwhile.
  void EnterBusy() { ++busyDepth_; }
  void LeaveBusy();
  // A command that came while busy: refreshes are remembered, everything else refused.
  void RefuseWhileBusy(int id);

  // Layout.
  void CreateFonts();
  void Relayout();
  void UpdateScrollBars();
  void RowStyleFor(int index, bool oneEntryPerLine, list_row::RowStyle* style) const;
  // Whether the listing is an archive browsed one directory at a time.
  bool ShowsArchiveTree() const;
  // '\' and the archive directory shown as a path on disk names it; empty at the top of the
  // archive and when the archive is not browsed as a tree.
  std::string ArchiveDirectoryShown() const;
  // An entry's name as the tree shows it: the last path part, made-up directories in
  // parentheses.
  std::string TreeNameText(const FileEntry& e) const;

  // Cursor and marks.
  void MoveCursor(int target);
  // Where entry index is drawn (a whole line in one-column views).
  RECT EntryRect(int index) const;
  void InvalidateEntry(int index);
  void InvalidateMarkColumns();
  void AfterScroll();
  bool Wraps(int high) const;
  void Notify(int id);
  bool ToggleMarkAt(int index);
  size_t MarkRange(int from, int to);
  void ClearAllMarks();

  // Navigation: the navigator's hooks and the cursor handed to it.
  void OnListingRead();
  void OnListingSorted();
  void SyncCursorToNavigator();
  bool EnterEntry(int index);
  bool ToParent();
  // The listing part of a request: mode, location, chosen entries and their paths.
  void DescribeListing(OperationRequest* request) const;
  // Reads the current location again with the cursor on name.
  bool RereadOnto(const std::string& name);
  // A list file's chosen entries leave the listing; nothing on disk changes.
  void DropChosen();
  // A list file's entry renamed on disk keeps its place under the new name.
  void RenameEntry(const std::string& from, const std::string& to);
  // Files dropped on a list file become its last entries, to be saved with the list.
  void AppendToList(const std::vector<std::string>& paths);

  // Mouse and dropped files (file_list_mouse.cpp).
  void OnButtonDown(UINT message, int index, WPARAM keyFlags);
  void OnLeftButtonUp(int index, WPARAM keyFlags);
  void TrackFileMenu(int x, int y);
  void StartDrag();
  void OnDropFiles(HDROP drop);

  // Paint (file_list_paint.cpp).
  void PaintEntries(HDC dc, const RECT& update);
  void DrawEntry(HDC dc, int index);

  Settings settings_;
  std::unique_ptr<ListingNavigator> nav_;  // owns the listing; made with the window
  FileEntryList emptyListing_;             // what Listing() shows before that
  std::vector<FileEntry*> entries_;  // the listing in order, for direct access by index
  char startDir_[FileEntry::kNameSize] = {};

  list_layout::ListView view_;
  list_layout::FieldWidths widths_;
  list_marks::MarkBook marks_;
  incremental_search::Search search_;

  uint32_t showItems_ = list_layout::kShowName;
  bool extSeparate_ = true;
  int archivePathMode_ = 0;
  int listPathMode_ = 0;
  // The defaults this window last took from the settings. A reload (another instance saved)
  // changes what the user set in this window only where the setting behind it changed.
  struct FollowedDefaults {
    uint32_t showItems = 0;
    bool extSeparate = false, system = false, hidden = false;
    int archivePathMode = 0, listPathMode = 0;
  };
  FollowedDefaults followed_;
  bool followedDisplay_ = false, followedNavigation_ = false;
  bool operationLock_ = false;
  int busyDepth_ = 0;
  int pendingRefresh_ = 0;  // 0xB100 or 0xB101 asked for while busy, 0 when none
  bool dragging_ = false;
  std::function<bool(int, int)> commandFilter_;
  bool reading_ = false;
  bool swallowSlashChar_ = false;

  HFONT font_ = nullptr;
  HFONT underlineFont_ = nullptr;
  int lineHeight_ = 16;
  int charWidth_ = 8;
  int leftMargin_ = 8;
  int topMargin_ = 5;
  RECT client_ = {};

  // Mouse state: where a possible drag started.
  bool dragArmed_ = false;
  POINT dragStart_ = {};
};
