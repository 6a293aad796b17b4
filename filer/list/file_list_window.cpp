/*
 * Implements the file list child window. It owns a ListingNavigator that reads directories,
 * archives and list files. It keeps entries_, a vector of pointers into the navigator's listing,
 * which the view, the marks and the row text all index from 1. The navigator calls back through
 * the hooks set in Create. OnListingRead rebuilds entries_ and clears the marks after a read,
 * while OnListingSorted rebuilds it in the new order and keeps them. ApplySettings derives fonts,
 * per-window defaults and the layout, and Notify posts every cursor, mark and read change to the
 * parent window.
 */
#include "filer/list/file_list_window.h"

#include <algorithm>
#include <cstring>

#include "core/archive_members.h"
#include "core/archive_tree.h"
#include "core/path_parts.h"
#include "core/sjis.h"
#include "filer/archive/archivers.h"
#include "filer/app/keymap.h"
#include "filer/app/main_window.h"
#include "filer/app/process_state.h"
#include "framework/w_gdi.h"
#include "filer/list/file_list_adapter.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/delete_engine.h"
#include "filer/ops/list_file_commands.h"
#include "core/listing_settings.h"

namespace {

// Any mode other than an archive or a list file is laid out as a directory.
list_layout::ListingKind KindOf(ListingMode mode) {
  switch (mode) {
    case ListingMode::Archive: return list_layout::ListingKind::Archive;
    case ListingMode::ListFile: return list_layout::ListingKind::ListFile;
    default: return list_layout::ListingKind::Directory;
  }
}

// This is used when the constructor gets no settings. The screen rectangle passed is 1024 by 768.
Settings DefaultSettings() {
  Settings s;
  SetSettingsDefaults(&s, "", ScreenRect{0, 0, 1024, 768});
  return s;
}

// The navigation values taken from the settings, at creation and again on every reload.
void FollowNavigationSettings(const Settings& s, NavigationOptions* options) {
  options->keepCursorPosition = s.KeepCurPos != 0;
  options->notKeepCursor = s.NotKeepCur != 0;
  options->pathHistoryAll = s.PathHistAll != 0;
  options->tempDirectory = EffectiveTempDirectory(s);
  options->classes = ClassifyOptionsOf(s);
  // Runs after ClassifyOptionsOf, so the classes also reflect which archive formats are loaded at
  // this moment.
  archivers::MarkLoadedFormats(&options->classes);
}

}  // namespace

// The settings are copied in, or defaults are used. The window starts at 1 by 1 until its parent
// sizes it. CS_DBLCLKS lets WM_LBUTTONDBLCLK reach OnMouse, and WS_EX_ACCEPTFILES brings
// WM_DROPFILES to OnOtherMessage.
FileListControl::FileListControl(W_Win* parent, const char* startDir, const Settings* settings, int id)
    : W_Win("FileListControl", parent, id), settings_(settings ? *settings : DefaultSettings()) {
  W_CreateParams& cp = W_CreateBlock;
  cp.wc.style |= CS_DBLCLKS;
  cp.wc.hbrBackground = nullptr;  // every pixel is painted by the list
  cp.title = "Tovak:List";
  cp.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL;
  cp.exStyle = WS_EX_ACCEPTFILES;
  cp.left = cp.top = 0;
  cp.right = cp.bottom = 1;
  sjis::CopyBounded(startDir_, sizeof startDir_, startDir ? startDir : "");
  // The view gets a line width from widths_ before any Relayout has run.
  view_.lineWidth = widths_.lineWidth;
}

FileListControl::~FileListControl() {
  // Both fonts come from CreateFonts, which replaces them on every settings change.
  if (font_) DeleteObject(font_);
  if (underlineFont_) DeleteObject(underlineFont_);
}

bool FileListControl::Create() {
  if (!W_Win::Create()) return false;
  // The navigator is made only once the window exists, because it is given hwnd.
  nav_ = std::make_unique<ListingNavigator>(hwnd, NavigationOptions(), SortOptionsOf(settings_));
  nav_->Hooks().listingRead = [this](bool) { OnListingRead(); };
  nav_->Hooks().listingChanged = [this] { OnListingRead(); };
  // A navigator cursor of 0 (an empty listing) becomes 1, the lowest index EntryAt accepts.
  nav_->Hooks().cursorRestored = [this] { MoveCursor(std::max(1, static_cast<int>(nav_->cursor))); };
  nav_->Hooks().addPathHistory = [](const char* directory) {
    RecordInOwnHistory(settings_io::kPathHistory, directory);
  };
  // Each hook that runs an operation builds a new request at the moment it is called.
  nav_->Hooks().enterArchiveMember = [this](const FileEntry& member) { return EnterNestedArchive(MakeRequest(), member); };
  // The outcome is applied whether or not leaving goes ahead. The hook returns whether the list
  // may be left.
  nav_->Hooks().confirmListFileSave = [this] {
    OperationOutcome outcome;
    const bool goOn = CheckModifiedList(MakeRequest(), &outcome);
    Apply(outcome);
    return goOn;
  };
  nav_->Hooks().removeTemporary = [](const std::string& directory) {
    RemoveTree(nullptr, directory.c_str(), true, false, false);
  };
  // The hooks are set before ApplySettings and Start, so any read or resort they trigger already
  // reaches OnListingRead and OnListingSorted.
  ApplySettings(settings_);
  nav_->Start(startDir_);
  // A change made while the window was being built shows at the first check.
  PostMessageA(hwnd, WM_COMMAND, 0xB101, 0);
  return true;
}

// ---- settings, fonts and layout

void FileListControl::ApplySettings(const Settings& settings) {
  // Create passes settings_ itself, and the copy is skipped in that case.
  if (&settings != &settings_) settings_ = settings;
  FollowedDefaults now;
  now.showItems = ShowItemsFromSettings(settings_, false);
  now.extSeparate = settings_.ExtSeparate != 0;
  now.system = settings_.FileSystem != 0;
  now.hidden = settings_.FileHidden != 0;
  now.archivePathMode = settings_.ShowLogName;
  now.listPathMode = settings_.ShowPackName != 0 ? 1 : 0;
  // Whether the window takes a default: the first time, or when the setting itself changed.
  const auto takes = [&](bool followed, auto FollowedDefaults::*field) {
    return !followed || now.*field != followed_.*field;
  };
  if (nav_) {
    // A window keeps its own system and hidden choice unless the setting changed. For example, if
    // hidden files were switched on in this window and the setting stayed the same, they stay on.
    nav_->SetShowSystemHidden(takes(followedNavigation_, &FollowedDefaults::system) ? now.system : nav_->ShowSystem(),
                              takes(followedNavigation_, &FollowedDefaults::hidden) ? now.hidden : nav_->ShowHidden());
    followedNavigation_ = true;
    // Navigation options have no per-window choice. They follow the settings on every call.
    FollowNavigationSettings(settings_, &nav_->Options());
    // The order of directories against the system files is the same in every window.
    const bool dirTop = settings_.SortDirTop != 0;
    // The listing is resorted only when dirTop actually changed. The cursor is synced first so
    // that it follows its entry.
    if (nav_->Sort().dirTop != dirTop) {
      nav_->Sort().dirTop = dirTop;
      SyncCursorToNavigator();
      nav_->Resort(true);
      OnListingSorted();
    }
  }
  // The display values follow the same rule as system and hidden: a window's own choice lasts
  // until the setting changes.
  if (takes(followedDisplay_, &FollowedDefaults::showItems)) showItems_ = now.showItems;
  if (takes(followedDisplay_, &FollowedDefaults::extSeparate)) extSeparate_ = now.extSeparate;
  if (takes(followedDisplay_, &FollowedDefaults::archivePathMode)) archivePathMode_ = now.archivePathMode;
  if (takes(followedDisplay_, &FollowedDefaults::listPathMode)) listPathMode_ = now.listPathMode;
  // The values seen now are stored, so the next call can tell which settings changed.
  followed_ = now;
  followedDisplay_ = true;
  SetArchiveTreeKeepingMarks(archivePathMode_ == kArchiveTreeMode);
  // New fonts come before Relayout, because the layout uses their line height and character width.
  CreateFonts();
  Relayout();
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

void FileListControl::CreateFonts() {
  if (font_) DeleteObject(font_);
  if (underlineFont_) DeleteObject(underlineFont_);
  font_ = W_CreateFixedFont(settings_.ListFontName, settings_.ListFontSize, settings_.ListFontBold != 0);
  underlineFont_ = W_CreateFixedFont(settings_.ListFontName, settings_.ListFontSize, settings_.ListFontBold != 0, true);
  W_FontMetrics(hwnd, font_, &lineHeight_, &charWidth_);
  // The margins are derived from the font. With lineHeight_ 16 the top margin is 5, and the left
  // margin is one character wide.
  leftMargin_ = charWidth_;
  topMargin_ = lineHeight_ / 3;
}

void FileListControl::SetShowItems(uint32_t items) {
  // The name bit is always forced on, whatever the caller passes.
  showItems_ = items | list_layout::kShowName;
  Relayout();
  InvalidateRect(hwnd, nullptr, FALSE);
}

void FileListControl::SetDisplayForms(int archivePathMode, int listPathMode) {
  archivePathMode_ = archivePathMode;
  listPathMode_ = listPathMode;
  SetArchiveTreeKeepingMarks(archivePathMode_ == kArchiveTreeMode);
  Relayout();
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Before switching, the names of the marked entries are collected in mark order. After the switch,
// the entries with those names are marked again in the same order, so the mark sequence is kept.
// Nothing is restored if the new listing already has marks. If a name repeats, every entry with
// that name is toggled.
void FileListControl::SetArchiveTreeKeepingMarks(bool on) {
  if (!nav_) return;
  ListingAdapter before = Adapter();
  std::vector<std::string> marked;
  // MarkOrder gives 1-based indexes into entries_.
  for (size_t index : list_marks::MarkOrder(before)) marked.emplace_back(entries_[index - 1]->Name());
  nav_->SetArchiveTree(on);  // a switch shows a new listing, which starts unmarked
  if (marked.empty() || marks_.markedCount != 0) return;
  ListingAdapter after = Adapter();
  for (const std::string& name : marked)
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->Name() == name) list_marks::ToggleMark(after, marks_, i + 1);
  if (marks_.markedCount == 0) return;
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
  Notify(kNotifyMarksChanged);
}

// Field widths come from the listing's name-length maxima, the longest shown tree name, and
// whether any short name differs from its name part. The kind and the shown items also decide
// whether the view uses several columns.
void FileListControl::Relayout() {
  list_layout::WidthSettings ws;
  ws.fileLenAuto = settings_.FileLenAuto != 0;
  ws.fileHeadLen = settings_.FileHeadLen;
  ws.fileExtLen = settings_.FileExtLen;
  ws.logDirLen = settings_.LogDirLen;
  ws.hasDirEndMark = settings_.DirEndMark[0] != '\0';
  list_layout::ListingMaxima maxima;
  maxima.maxBaseLen = static_cast<int>(Listing().maxBaseLen);
  maxima.maxExtLen = static_cast<int>(Listing().maxExtLen);
  maxima.maxTailLen = static_cast<int>(Listing().maxTailLen);
  maxima.maxDirPrefix = static_cast<int>(Listing().maxDirPrefix);
  maxima.currentDirLen = static_cast<int>(std::strlen(CurrentDirectory()));
  if (ShowsArchiveTree())
    for (const FileEntry* e : entries_)
      maxima.treeWidth = std::max(maxima.treeWidth, static_cast<int>(TreeNameText(*e).size()));
  for (const FileEntry* e : entries_) {
    if (!e->IsParent() && e->shortName[0] && std::strcmp(e->shortName, e->NamePart().data()) != 0) {
      maxima.shortNamesDiffer = true;
      break;
    }
  }
  const list_layout::ListingKind kind = KindOf(Listing().mode);
  widths_ = list_layout::ComputeFieldWidths(kind, showItems_, archivePathMode_, ws, maxima);
  view_.multiColumn = list_layout::IsMultiColumn(kind, showItems_);
  view_.lineWidth = widths_.lineWidth;
  view_.count = Count();
  // client_ is refreshed only once the window exists. Before that, the last size is kept.
  if (hwnd) GetClientRect(hwnd, &client_);
  view_.Resize(client_.right, client_.bottom, lineHeight_, charWidth_, leftMargin_, topMargin_);
  UpdateScrollBars();
}

// Only the bar that moves through the entries gets a range. The other one stays at zero and,
// through SIF_DISABLENOSCROLL, shows disabled. With hRange 10 and 3 columns, nMax is 12 and nPage
// is 3.
void FileListControl::UpdateScrollBars() {
  if (!hwnd) return;
  SCROLLINFO h = {sizeof h, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
  SCROLLINFO v = h;
  if (view_.multiColumn) {
    h.nMax = view_.hRange + view_.columns - 1;
    h.nPage = static_cast<UINT>(std::max(0, view_.columns));
    h.nPos = view_.firstColumn;
  } else {
    v.nMax = view_.vRange + view_.rows - 1;
    v.nPage = static_cast<UINT>(view_.rows);
    v.nPos = view_.topLine;
  }
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
}

// A resize changes only the view geometry. Field widths stay as the last Relayout computed them.
int FileListControl::OnSize(const RECT& clientRect, int) {
  client_ = clientRect;
  view_.Resize(client_.right, client_.bottom, lineHeight_, charWidth_, leftMargin_, topMargin_);
  UpdateScrollBars();
  InvalidateRect(hwnd, nullptr, FALSE);
  return 1;
}

// ---- reading and navigation

bool FileListControl::ReadDirectory(const char* directory, const char* select) {
  if (!nav_) return false;
  SyncCursorToNavigator();  // the cursor left behind is remembered from here
  // A select name is passed only when it is non-empty, and the last argument tells the navigator
  // whether to place the cursor on it.
  if (select && *select) nav_->SetSelectName(select);
  return nav_->ChangeDirectory(directory, true, true, select && *select);
}

bool FileListControl::Reread() {
  SyncCursorToNavigator();
  const FileEntry* e = CursorEntry();
  // Archive entries are found again by their whole member path.
  const bool archive = Listing().mode == ListingMode::Archive;
  // Outside an archive, the name part is enough to find the entry again.
  return RereadOnto(e ? std::string(archive ? e->Name() : e->NamePart()) : std::string());
}

bool FileListControl::RereadOnto(const std::string& name) {
  // If leaving the list is declined, nothing is reread and the call returns false.
  if (!nav_ || !nav_->ConfirmLeavingList()) return false;
  SyncCursorToNavigator();
  if (!name.empty()) nav_->SetSelectName(name.c_str());
  return nav_->ReadCurrent(true, false, true);
}

void FileListControl::SyncCursorToNavigator() {
  // An empty listing always stores cursor 0.
  if (nav_) nav_->cursor = static_cast<uint32_t>(Count() ? view_.cursor : 0);
}

// A new listing: marks and the search end, the cursor comes from the navigator.
void FileListControl::OnListingRead() {
  // A read replaces the navigator's entries, so every old pointer is dropped and taken again.
  entries_.clear();
  FileEntryList& list = nav_->Listing();
  entries_.reserve(list.Count());
  for (FileEntry& e : list.Entries()) entries_.push_back(&e);
  ListingAdapter adapter = Adapter();
  list_marks::ClearMarks(adapter, marks_);  // marks never survive a read
  search_.End();
  // The cursor is at least 1, even for an empty listing.
  view_.cursor = std::max(1, static_cast<int>(nav_->cursor));
  Relayout();
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
  // A read clears the marks, so the main window hears of both (and retitles on them).
  Notify(kNotifyMarksChanged);
  Notify(kNotifyListingRead);
  Notify(kNotifyCursorMoved);
}

// The same entries in a new order: marks stay, the cursor follows its entry.
void FileListControl::OnListingSorted() {
  // The marks survive a sort because markSeq lives in each FileEntry. Only the pointer order
  // changes.
  entries_.clear();
  for (FileEntry& e : nav_->Listing().Entries()) entries_.push_back(&e);
  view_.cursor = std::max(1, static_cast<int>(nav_->cursor));
  view_.EnsureCursorVisible();
  AfterScroll();
  Notify(kNotifyCursorMoved);
}

bool FileListControl::EnterEntry(int index) {
  if (!nav_ || !EntryAt(index)) return false;
  // The cursor is set and synced first, because the navigator enters the entry under its own
  // cursor.
  view_.cursor = index;
  SyncCursorToNavigator();
  return nav_->EnterEntry();
}

bool FileListControl::ToParent() { return nav_ && nav_->ToParent(); }

// ---- entries, cursor and marks

ListingAdapter FileListControl::Adapter() {
  return ListingAdapter(entries_, Listing().mode == ListingMode::Archive);
}

const FileEntry* FileListControl::EntryAt(int index) const {
  // Indexes are 1-based. Index 1 gives entries_[0], and 0 or anything past Count() gives null.
  if (index < 1 || index > Count()) return nullptr;
  return entries_[static_cast<size_t>(index) - 1];
}

void FileListControl::Notify(int id) {
  HWND parent = GetParent(hwnd);
  // The message is posted, so the parent handles it after the current message ends.
  if (parent) PostMessageA(parent, WM_COMMAND, id, 0);
}

// The cursor wraps only when Cylindrical is on and high is 0.
bool FileListControl::Wraps(int high) const { return settings_.Cylindrical != 0 && high == 0; }

RECT FileListControl::EntryRect(int index) const {
  const list_layout::ListView::Cell cell = view_.CellOf(index);
  RECT r;
  if (view_.multiColumn) {
    // With leftMargin_ 8, lineWidth 30 and charWidth_ 8, column 2 spans x 488 to 728. A one-column
    // row spans the whole client width.
    r.left = leftMargin_ + cell.column * view_.lineWidth * charWidth_;
    r.right = r.left + view_.lineWidth * charWidth_;
  } else {
    r.left = 0;
    r.right = client_.right;
  }
  r.top = topMargin_ + cell.row * lineHeight_;
  r.bottom = r.top + lineHeight_;
  return r;
}

void FileListControl::InvalidateEntry(int index) {
  // An entry outside the visible range needs no repaint.
  if (!hwnd || !view_.IsVisible(index)) return;
  const RECT r = EntryRect(index);
  InvalidateRect(hwnd, &r, FALSE);
}

void FileListControl::InvalidateMarkColumns() {
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

void FileListControl::AfterScroll() {
  UpdateScrollBars();
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

void FileListControl::MoveCursor(int target) {
  // A target out of range is ignored, with no notification.
  if (target < 1 || target > Count()) return;
  InvalidateEntry(view_.cursor);
  view_.cursor = target;
  // When the view scrolled, AfterScroll repaints the whole window. Otherwise only the old and new
  // cursor lines are redrawn.
  if (view_.EnsureCursorVisible() != 0)
    AfterScroll();
  else
    InvalidateEntry(target);
  Notify(kNotifyCursorMoved);
}

bool FileListControl::ToggleMarkAt(int index) {
  // Marks are frozen while a drag runs, so the dragged set cannot change.
  if (dragging_) return false;
  ListingAdapter adapter = Adapter();
  if (!list_marks::ToggleMark(adapter, marks_, static_cast<size_t>(index))) return false;
  InvalidateEntry(index);
  Notify(kNotifyMarksChanged);
  return true;
}

size_t FileListControl::MarkRange(int from, int to) {
  // from is raised to 1 and to to 0. A range with from greater than to changes nothing.
  if (dragging_ || from > to) return 0;
  ListingAdapter adapter = Adapter();
  const size_t changed = list_marks::MarkRange(adapter, marks_, static_cast<size_t>(std::max(from, 1)),
                                               static_cast<size_t>(std::max(to, 0)));
  if (changed) {
    InvalidateMarkColumns();
    Notify(kNotifyMarksChanged);
  }
  return changed;
}

void FileListControl::ClearAllMarks() {
  ListingAdapter adapter = Adapter();
  list_marks::ClearMarks(adapter, marks_);
  InvalidateMarkColumns();
  Notify(kNotifyMarksChanged);
}

// With fullPaths set, the targets come from ChosenByFullPath on a freshly described request.
// Otherwise they are the marked entries sorted by markSeq, meaning the order they were marked in,
// or the cursor entry when nothing is marked. In both branches shown here, entries whose real is 0
// are left out.
void FileListControl::CollectTargets(FileEntryList& out, bool fullPaths) const {
  if (fullPaths) {
    OperationRequest request;
    DescribeListing(&request);
    out = ChosenByFullPath(request);
    return;
  }
  out.Clear();
  std::vector<const FileEntry*> chosen;
  if (marks_.markedCount != 0) {
    for (const FileEntry* e : entries_)
      if (e->markSeq != 0) chosen.push_back(e);
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const FileEntry* a, const FileEntry* b) { return a->markSeq < b->markSeq; });
  } else if (const FileEntry* e = CursorEntry()) {
    chosen.push_back(e);
  }
  for (const FileEntry* e : chosen)
    if (e->real != 0) out.Append(*e);
}

std::string FileListControl::FullPathOf(const FileEntry& entry) const {
  const FileEntryList& list = Listing();
  const std::string_view name = entry.Name();
  std::string_view base = CurrentDirectory();
  // Archive members join onto the archive path. A name that has a root is returned as it stands. A
  // list file with a listBase uses that base, and everything else uses the current directory. If
  // the join does not fit, the bare name is returned.
  if (list.mode == ListingMode::Archive) {
    base = list.path;
  } else if (path_parts::RootLength(name) > 0) {
    return std::string(name);
  } else if (list.mode == ListingMode::ListFile && list.listBase[0]) {
    base = list.listBase;
  }
  char full[FileEntry::kNameSize];
  if (!path_parts::JoinPath(full, sizeof full, base, name)) return std::string(name);
  return full;
}

std::string FileListControl::LocationText() const {
  // A list file's path comes first, then an archive's path, then the current directory.
  if (nav_ && nav_->ListFilePath()[0]) return nav_->ListFilePath();
  if (Listing().mode == ListingMode::Archive) return Listing().path;
  return CurrentDirectory();
}

std::string FileListControl::ShownLocationText() const { return LocationText() + ArchiveDirectoryShown(); }

std::string FileListControl::CaptionText() const { return CurrentDirectory() + ArchiveDirectoryShown(); }

std::string FileListControl::ArchiveDirectoryShown() const {
  // The suffix is added only in tree view with a non-empty archive directory, as a backslash plus
  // its disk path.
  if (!ShowsArchiveTree() || nav_->ArchiveDirectory().empty()) return std::string();
  return "\\" + archive_members::DiskPath(nav_->ArchiveDirectory());
}

bool FileListControl::ShowsArchiveTree() const {
  return nav_ && Listing().mode == ListingMode::Archive && nav_->ArchiveTree();
}

std::string FileListControl::TreeNameText(const FileEntry& e) const {
  const std::string_view part = archive_tree::ShownName(e.Name());
  // Entries whose real is 0 are shown in parentheses, e.g. "(x)".
  return e.real == 0 ? "(" + std::string(part) + ")" : std::string(part);
}

std::string FileListControl::RowText(int index, bool oneEntryPerLine) const {
  const FileEntry* e = EntryAt(index);
  if (!e) return std::string();
  list_row::RowStyle style;
  RowStyleFor(index, oneEntryPerLine, &style);
  list_row::RowEntry row;
  const bool tree = ShowsArchiveTree();
  // Tree view shows the tree name and no path part. Otherwise the path part is the first
  // nameOffset characters of the name.
  row.namePart = tree && !e->IsParent() ? archive_tree::ShownName(e->Name()) : e->NamePart();
  row.pathPart = tree ? std::string_view() : e->Name().substr(0, e->nameOffset);
  row.madeUp = Listing().mode == ListingMode::Archive && e->real == 0;
  row.shortName = e->shortName;
  row.attributes = e->attributes;
  row.classFlags = e->classFlags;
  row.size = e->size;
  auto time = [](const EntrySystemTime& t) {
    return list_row::LocalTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
  };
  row.writeTime = time(e->writeTimeSys);
  row.createTime = time(e->createTimeSys);
  row.accessTime = time(e->accessTimeSys);
  row.marked = e->markSeq != 0;
  return list_row::FormatRow(row, style);
}

// An archive's path mode picks the layout: 0 puts the path before the name, 1 gives it its own
// field, and the tree mode widens the name by the directory width. A one-per-line request adds
// kShowOnePerLine and turns off the columns.
void FileListControl::RowStyleFor(int index, bool oneEntryPerLine, list_row::RowStyle* style) const {
  style->nameWidth = widths_.nameWidth;
  style->extWidth = widths_.extWidth;
  style->dirWidth = widths_.dirWidth;
  style->extSeparate = extSeparate_;
  style->multiColumn = view_.multiColumn && !oneEntryPerLine;
  style->listFile = Listing().mode == ListingMode::ListFile;
  style->wholePath = listPathMode_ != 0;
  if (Listing().mode == ListingMode::Archive) {
    style->pathBeforeName = archivePathMode_ == 0;
    style->pathField = archivePathMode_ == 1;
    style->nameExtra = archivePathMode_ == kArchiveTreeMode ? widths_.dirWidth : 0;
  }
  style->showItems = oneEntryPerLine ? (showItems_ | list_layout::kShowOnePerLine) : showItems_;
  style->dirEndMark = std::string_view(settings_.DirEndMark, strnlen(settings_.DirEndMark, sizeof settings_.DirEndMark));
  style->parentTotal = Listing().totalBytes;
  style->searchCursor = search_.IsOn() && index == view_.cursor;
}

// ---- messages

int FileListControl::OnSetFocus(W_Win*) {
  // The input method is switched off in the window that takes command keys. imm32 is looked
  // up at run time: the programs do not link it.
  using GetContextFn = HANDLE(WINAPI*)(HWND);
  using SetOpenStatusFn = BOOL(WINAPI*)(HANDLE, BOOL);
  using ReleaseContextFn = BOOL(WINAPI*)(HWND, HANDLE);
  // GetModuleHandleA finds imm32 only if it is already loaded. Otherwise the input method is left
  // as it is.
  HMODULE imm = GetModuleHandleA("imm32.dll");
  if (!imm) return 0;
  auto getContext = reinterpret_cast<GetContextFn>(reinterpret_cast<void*>(GetProcAddress(imm, "ImmGetContext")));
  auto setOpen = reinterpret_cast<SetOpenStatusFn>(reinterpret_cast<void*>(GetProcAddress(imm, "ImmSetOpenStatus")));
  auto release = reinterpret_cast<ReleaseContextFn>(reinterpret_cast<void*>(GetProcAddress(imm, "ImmReleaseContext")));
  if (!getContext || !setOpen || !release) return 0;
  if (HANDLE context = getContext(hwnd)) {
    setOpen(context, FALSE);
    release(hwnd, context);
  }
  return 0;
}

int FileListControl::OnKey(W_Msg& m) {
  const bool f10 = m.message == WM_SYSKEYDOWN && m.wParam == VK_F10;
  // Only key presses, characters and an F10 press are handled. Everything else goes on to the
  // default procedure.
  if (m.message != WM_KEYDOWN && m.message != WM_CHAR && !f10) return 0;
  // While an operation runs, keys are swallowed rather than passed on.
  if (busyDepth_ != 0) return 1;
  // Only the single WM_CHAR that follows the handled '/' press is dropped.
  if (m.message == WM_CHAR && swallowSlashChar_ && m.wParam == '/') {
    swallowSlashChar_ = false;
    return 1;
  }
  if (m.message == WM_KEYDOWN && search_.IsOn() && m.wParam == 0xBF /* '/' */) {
    // '/' ends the search, enters the cursor entry and, when that worked, searches again.
    swallowSlashChar_ = true;
    CmdSearchEnd(0, 0);
    if (EnterEntry(view_.cursor)) CmdSearchStart(0, 0);
    return 1;
  }
  SearchState state{search_.IsOn(), !search_.Text().empty(), false};
  return TranslateKey(hwnd, m.message, m.wParam, m.lParam, busyDepth_ != 0, state) ? 1 : 0;
}

// F10 comes as a system key: it goes through the key map, and neither its press nor its
// release reaches the default procedure, which would open the menu. Only with Alt held the
// press goes on as well: the default procedure then forgets the Alt press, whose release
// would open the menu.
int FileListControl::OnSysKey(W_Msg& m) {
  if (m.wParam != VK_F10) return 0;
  if (m.message != WM_SYSKEYDOWN) return 1;
  OnKey(m);
  // The press is always translated. Whether it also goes on to the default procedure depends on
  // the Alt bit in lParam.
  return (HIWORD(m.lParam) & KF_ALTDOWN) ? 0 : 1;
}

int FileListControl::OnScroll(int code, int barId, int position) {
  // A barId of -2 marks the horizontal bar.
  const bool horizontal = barId == -2;
  if (view_.multiColumn && !horizontal) return 1;  // the emptied bar
  if (!view_.multiColumn && horizontal) {
    int delta = 0;
    switch (code) {
      // A one-column view moves sideways two characters per step. Dragging the thumb gives the
      // distance from firstColumn to the thumb position.
      case SB_LINELEFT: case SB_PAGELEFT: case SB_LEFT: delta = -2; break;
      case SB_LINERIGHT: case SB_PAGERIGHT: case SB_RIGHT: delta = 2; break;
      case SB_THUMBTRACK: case SB_THUMBPOSITION: delta = position - view_.firstColumn; break;
      default: return 1;
    }
    if (view_.ScrollSideways(delta)) AfterScroll();
    return 1;
  }
  // The bar that moves through the entries: columns or lines.
  const int prevCmd = view_.multiColumn ? 0xB202 : 0xB200;
  const int nextCmd = view_.multiColumn ? 0xB203 : 0xB201;
  switch (code) {
    case SB_LINEUP: case SB_TOP: OnCommand(prevCmd, 0, nullptr); break;
    case SB_LINEDOWN: case SB_BOTTOM: OnCommand(nextCmd, 0, nullptr); break;
    case SB_PAGEUP: OnCommand(0xB204, 0, nullptr); break;
    case SB_PAGEDOWN: OnCommand(0xB205, 0, nullptr); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: {
      // After a thumb jump, the cursor is pulled into the visible range. Only a cursor that
      // actually moved is reported.
      view_.ScrollTo(position);
      const int old = view_.cursor;
      view_.ClampCursorToVisible();
      AfterScroll();
      if (view_.cursor != old) Notify(kNotifyCursorMoved);
      break;
    }
    default: break;
  }
  return 1;
}

int FileListControl::OnOtherMessage(W_Msg& m) {
  switch (m.message) {
    case WM_GETDLGCODE:
      // This makes a dialog manager pass every key, character and arrow on to the list.
      m.result = DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
      return 1;
    case WM_ERASEBKGND:
      // Erasing is reported as done, because PaintEntries fills the background and the class has
      // no brush.
      m.result = 1;
      return 1;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(m.wParam));
      m.result = 0;
      return 1;
    default:
      return 0;
  }
}
