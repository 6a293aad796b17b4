#include "filer/ops/delete_command.h"

#include <string>
#include <vector>

#include "core/delete_rules.h"
#include "core/dir_path.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/delete_dialogs.h"
#include "filer/ops/delete_engine.h"

namespace {

constexpr char kOperationName[] = "削除";
constexpr int kCheckListCommand = 0xB101;  // the list's refresh: vanished entries leave it

DeleteCommandHooks g_hooks;

UINT DriveTypeOf(const char* directory) {
  const std::string withSeparator = dirpath::RootWithSeparator(directory);
  if (withSeparator.empty()) return DRIVE_UNKNOWN;
  return g_hooks.driveType ? g_hooks.driveType(withSeparator.c_str()) : GetDriveTypeA(withSeparator.c_str());
}

int SystemVersion() {
  const DWORD version = GetVersion();
  return LOBYTE(LOWORD(version)) * 100 + HIBYTE(LOWORD(version));
}

// The targets with their full paths (not cut to a record's buffer) and, for a list, the lines
// that name them.
struct Targets {
  DeleteList items;
  std::vector<std::string> lines;
};

Targets TargetsOf(FileListControl* list) {
  FileEntryList chosen;
  list->CollectTargets(chosen, false);
  Targets targets;
  for (const FileEntry& e : chosen.Entries()) {
    if (e.IsParent()) continue;
    std::string full = list->FullPathOf(e);
    if (!dirpath::IsAbsolute(full)) full = dirpath::Join(list->CurrentDirectory(), full);
    targets.items.push_back(DeleteItem{full, e.attributes});
    targets.lines.emplace_back(e.Name());
  }
  return targets;
}

// The shell's recycle bin keeps files of fixed disks only; elsewhere it deletes them for good.
// A list names files on any drive, so each target's drive counts.
bool RecycleOffered(FileListControl* list, const DeleteList& targets) {
  if (SystemVersion() < 400) return false;
  if (list->Mode() == ListingMode::ListFile) {
    for (const DeleteItem& item : targets)
      if (DriveTypeOf(item.path.c_str()) != DRIVE_FIXED) return false;
    return !targets.empty();
  }
  return list->Mode() == ListingMode::Directory && DriveTypeOf(list->CurrentDirectory()) == DRIVE_FIXED;
}

// Answer 244: the targets leave the listing; nothing on disk changes.
void RemoveFromList(FileListControl* list) {
  ListingNavigator& navigator = list->Navigator();
  FileEntryList& listing = navigator.Listing();
  const FileEntry* cursor = list->CursorEntry();
  const bool marked = list->Marks().markedCount != 0;
  int cursorIndex = list->Cursor();
  int index = 0;
  for (auto it = listing.Entries().begin(); it != listing.Entries().end();) {
    ++index;
    const bool target = !it->IsParent() && it->real != 0 && (marked ? it->markSeq != 0 : &*it == cursor);
    if (!target) {
      ++it;
      continue;
    }
    if (index < cursorIndex) --cursorIndex;
    navigator.ListEdits().Remove(it->Name());
    it = listing.Entries().erase(it);
    --index;
  }
  listing.ResetPosition();
  const int count = static_cast<int>(listing.Count());
  navigator.cursor = static_cast<uint32_t>(count == 0 ? 0 : (cursorIndex > count ? count : cursorIndex));
  // The window takes the listing again from the navigator, as after a change it found itself.
  if (navigator.Hooks().listingChanged) navigator.Hooks().listingChanged();
  InvalidateRect(list->hwnd, nullptr, TRUE);
  UpdateWindow(list->hwnd);
}

}  // namespace

DeleteCommandHooks SetDeleteCommandHooks(const DeleteCommandHooks& hooks) {
  const DeleteCommandHooks previous = g_hooks;
  g_hooks = hooks;
  return previous;
}

void RunDeleteCommand(FileListControl* list) {
  if (!list || list->Count() == 0) return;
  const FileEntry* cursor = list->CursorEntry();
  const bool marked = list->Marks().markedCount != 0;
  if (!marked && (!cursor || (cursor->classFlags & ClassParent))) return;
  if (!list->OperationAllowed(kOperationName)) return;

  const ListingMode mode = list->Mode();
  const Settings& settings = list->CurrentSettings();
  const std::string text = delete_rules::QuestionText(marked, cursor ? cursor->Name() : std::string_view());
  const Targets targets = mode == ListingMode::Archive ? Targets{} : TargetsOf(list);
  const bool recycle = RecycleOffered(list, targets.items);
  const int answer = mode == ListingMode::ListFile ? ConfirmDeleteInList(list->hwnd, text.c_str(), recycle)
                                                   : ConfirmDelete(list->hwnd, text.c_str(), recycle, settings.DelDefKey);
  if (answer == delete_rules::kAnswerListOnly) {
    if (mode == ListingMode::ListFile) RemoveFromList(list);
    return;
  }
  if (answer != delete_rules::kAnswerRecycle && answer != delete_rules::kAnswerDelete) return;
  if (mode == ListingMode::Archive) {
    (g_hooks.archiveDelete ? g_hooks.archiveDelete : [](FileListControl* l, int) { l->Apply(DeleteArchiveMembers(l->MakeRequest())); })(list, answer);
    return;
  }

  const std::string directory = list->CurrentDirectory();
  SetCurrentDirectoryA(directory.c_str());
  const DeleteOptions options = DeleteOptionsFrom(settings);
  if (answer == delete_rules::kAnswerRecycle)
    RecycleEntries(list->hwnd, targets.items, directory.c_str(), options);
  else
    DeleteEntries(list->hwnd, WithContents(targets.items), directory.c_str(), options, false, false);

  if (mode == ListingMode::ListFile) {
    // The lines of the files that are gone leave the list with them, to be saved with it.
    for (size_t i = 0; i < targets.items.size(); ++i)
      if (GetFileAttributesA(targets.items[i].path.c_str()) == INVALID_FILE_ATTRIBUTES)
        list->Navigator().ListEdits().Remove(targets.lines[i]);
    PostMessageA(list->hwnd, WM_COMMAND, kCheckListCommand, 0);
  } else {
    list->Reread();
  }
}
