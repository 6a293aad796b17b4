// The file list's side of its file operations: the request built when a command starts, what
// an operation may ask of the window while it runs, and the outcome taken afterwards.
#include "core/dir_path.h"
#include "filer/fs/find_data.h"
#include "filer/list/dialog_choosers.h"
#include "filer/list/file_list_window.h"

// Fills the request from the current listing and the navigator. Because it is const it can also
// serve CollectTargets, which calls it with fullPaths set. The chosen entries come from
// CollectTargets without full paths. Each one then gets a path through fullPath: any name that
// FullPathOf leaves relative is joined onto request->directory.
void FileListControl::DescribeListing(OperationRequest* request) const {
  const FileEntryList& listing = Listing();
  request->mode = listing.mode;
  request->directory = CurrentDirectory();
  request->path = listing.path;
  request->listBase = listing.listBase;
  // An archive's operations see every member, not only the directory a tree shows.
  request->listing = listing.mode == ListingMode::Archive && nav_ ? &nav_->ArchiveMembers() : &listing;
  request->count = Count();
  // The archive levels are copied in the navigator's stack order. With no navigator, nesting stays
  // as the request had it.
  if (nav_)
    for (const ArchiveLevel& level : nav_->ArchiveStack()) request->nesting.push_back(level);
  CollectTargets(request->chosen, false);
  // FullPathOf already joins most names onto a base. This lambda covers what it leaves relative,
  // such as the bare name it returns when its join does not fit.
  const auto fullPath = [&](const FileEntry& e) {
    std::string full = FullPathOf(e);
    return dirpath::IsAbsolute(full) ? full : dirpath::Join(request->directory, full);
  };
  request->paths.clear();
  for (const FileEntry& e : request->chosen.Entries()) request->paths.push_back(fullPath(e));
  request->marked = marks_.markedCount != 0;
  // With no entry under the cursor (an empty listing), cursor and cursorPath keep their default
  // values.
  if (const FileEntry* e = CursorEntry()) {
    request->cursor = *e;
    request->cursorPath = fullPath(*e);
  }
  if (nav_) {
    request->showSystem = nav_->ShowSystem();
    request->showHidden = nav_->ShowHidden();
    request->listEdits = nav_->ListEdits();
    request->listReadFromFile = nav_->ListReadFromFile();
    request->wildcard = nav_->Wildcard();
  }
}

OperationRequest FileListControl::MakeRequest() {
  // The navigator's cursor is synced first, so a request and any later reread see the entry the
  // view shows.
  SyncCursorToNavigator();
  OperationRequest request;
  request.owner = hwnd;
  request.window = this;
  request.site = this;
  request.choosers = &DialogChoosers();
  DescribeListing(&request);
  request.operationLock = operationLock_;
  request.settings = settings_;
  return request;
}

bool FileListControl::EnterNested(const ArchiveLevel& level, const std::string& location) {
  return nav_ && nav_->EnterNested(level, location);
}

void FileListControl::KeepTemporary(const std::string& directory) {
  if (nav_) nav_->AddTemporary(directory);
}

// Only a list file's entries can be dropped. The targets are the marked entries, or the cursor
// entry when nothing is marked. The parent entry and entries whose real is 0 are never removed.
// Each removal is also recorded in ListEdits, so it is saved with the list.
void FileListControl::DropChosen() {
  if (!nav_ || Listing().mode != ListingMode::ListFile) return;
  ListingNavigator& navigator = *nav_;
  FileEntryList& listing = navigator.Listing();
  const FileEntry* cursor = CursorEntry();
  const bool marked = marks_.markedCount != 0;
  int cursorIndex = Cursor();
  int index = 0;
  for (auto it = listing.Entries().begin(); it != listing.Entries().end();) {
    ++index;
    // The cursor entry is found by address, because entries_ and CursorEntry point into this same
    // listing.
    const bool target = !it->IsParent() && it->real != 0 && (marked ? it->markSeq != 0 : &*it == cursor);
    if (!target) {
      ++it;
      continue;
    }
    // Every removed entry before the cursor moves it up by one. With the cursor at 5 and entries 2
    // and 3 removed, it ends at 3. If the cursor entry itself is removed, the cursor lands on the
    // entry that followed it.
    if (index < cursorIndex) --cursorIndex;
    navigator.ListEdits().Remove(it->Name());
    it = listing.Entries().erase(it);
    // The erased entry's number is handed back, so the next entry takes the same position it now
    // holds.
    --index;
  }
  listing.ResetPosition();
  const int count = static_cast<int>(listing.Count());
  // The cursor is clamped to the shortened list. An empty list gives 0. With 4 entries left and
  // cursorIndex 5, it gives 4.
  navigator.cursor = static_cast<uint32_t>(count == 0 ? 0 : (cursorIndex > count ? count : cursorIndex));
  // The window takes the listing again from the navigator, as after a change it found itself.
  if (navigator.Hooks().listingChanged) navigator.Hooks().listingChanged();
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// Only the first entry that has exactly the old name is renamed.
void FileListControl::RenameEntry(const std::string& from, const std::string& to) {
  // The list file still names the old file: the change waits to be saved with the list.
  nav_->ListEdits().Rename(from, to);
  for (FileEntry& e : nav_->Listing().Entries())
    if (e.Name() == from) {
      e.SetName(to);
      break;
    }
}

// New entries get read indexes past the largest one already in the list, so they follow every
// existing entry in read order. A path that is kNameSize or longer, or one that LookUpFound cannot
// find, is skipped without notice.
void FileListControl::AppendToList(const std::vector<std::string>& paths) {
  if (!nav_ || Listing().mode != ListingMode::ListFile) return;
  FileEntryList& listing = nav_->Listing();
  uint32_t next = 0;
  for (const FileEntry& e : listing.Entries())
    if (!e.IsParent() && e.readIndex >= next) next = e.readIndex + 1;
  for (const std::string& path : paths) {
    FoundFile found;
    if (path.size() >= FileEntry::kNameSize || !LookUpFound(path.c_str(), &found)) continue;
    FileEntry e = FileEntry::FromFound(found, next++, nav_->Options().classes);
    e.SetName(path);
    listing.CountRead(e, !e.IsDirectory());
    listing.Append(e);
    nav_->ListEdits().Append(path);
  }
  listing.ResetPosition();
  if (nav_->Hooks().listingChanged) nav_->Hooks().listingChanged();
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// The steps run in a set order: settings, then list edits, marks and history, then the move. A
// drive change or a move to another directory returns at once, so the refresh in the switch below
// applies only when neither is given.
void FileListControl::Apply(const OperationOutcome& outcome) {
  if (!nav_) return;
  if (outcome.settings) ApplySettings(*outcome.settings);
  if (outcome.dropChosen) DropChosen();
  for (const std::string& line : outcome.removedLines) nav_->ListEdits().Remove(line);
  for (const auto& [from, to] : outcome.renamedLines) RenameEntry(from, to);
  if (outcome.listSaved) nav_->ListEdits().Clear();
  if (!outcome.madeDirectory.empty()) nav_->History().Record(outcome.madeDirectory);
  if (outcome.clearMarks) ClearAllMarks();
  if (outcome.drive) {
    // Straight to the navigator: the list takes no command while the operation's one runs.
    nav_->ChangeDrive(outcome.drive, true, true);
    return;
  }
  if (!outcome.moveTo.empty()) {
    ReadDirectory(outcome.moveTo.c_str(), outcome.moveSelect.empty() ? nullptr : outcome.moveSelect.c_str());
    return;
  }
  switch (outcome.refresh) {
    case OperationOutcome::Refresh::Reread:
      if (outcome.cursorName.empty())
        Reread();
      else
        RereadOnto(outcome.cursorName);
      break;
    case OperationOutcome::Refresh::Check:
      // Posted: the command that asks for it still holds the list.
      PostMessageA(hwnd, WM_COMMAND, 0xB101, 0);
      break;
    case OperationOutcome::Refresh::Redraw: InvalidateRect(hwnd, nullptr, TRUE); break;
    case OperationOutcome::Refresh::None: break;
  }
}
