#include "filer/ops/delete_command.h"

#include <string>
#include <vector>

#include "core/delete_rules.h"
#include "core/dir_path.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/delete_dialogs.h"
#include "filer/ops/delete_engine.h"
#include "framework/w_exact.h"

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

Targets TargetsOf(const OperationRequest& request) {
  Targets targets;
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    const std::string& full = request.paths[i++];
    if (e.IsParent()) continue;
    targets.items.push_back(DeleteItem{full, e.attributes});
    targets.lines.emplace_back(e.Name());
  }
  return targets;
}

// The shell's recycle bin keeps files of fixed disks only; elsewhere it deletes them for good.
// A list names files on any drive, so each target's drive counts.
bool RecycleOffered(const OperationRequest& request, const DeleteList& targets) {
  if (SystemVersion() < 400) return false;
  if (request.mode == ListingMode::ListFile) {
    for (const DeleteItem& item : targets)
      if (DriveTypeOf(item.path.c_str()) != DRIVE_FIXED) return false;
    return !targets.empty();
  }
  return request.mode == ListingMode::Directory && DriveTypeOf(request.directory.c_str()) == DRIVE_FIXED;
}

}  // namespace

DeleteCommandHooks SetDeleteCommandHooks(const DeleteCommandHooks& hooks) {
  const DeleteCommandHooks previous = g_hooks;
  g_hooks = hooks;
  return previous;
}

OperationOutcome RunDeleteCommand(const OperationRequest& request) {
  OperationOutcome outcome;
  if (request.count == 0) return outcome;
  const std::optional<FileEntry>& cursor = request.cursor;
  const bool marked = request.marked;
  if (!marked && (!cursor || (cursor->classFlags & ClassParent))) return outcome;
  if (RefuseMadeUpDirectory(request) || !OperationAllowed(request, kOperationName)) return outcome;

  if (RefusedInNestedArchive(request)) return outcome;
  const ListingMode mode = request.mode;
  const Settings& settings = request.settings;
  const std::string text = delete_rules::QuestionText(marked, cursor ? cursor->Name() : std::string_view());
  const Targets targets = mode == ListingMode::Archive ? Targets{} : TargetsOf(request);
  const bool recycle = RecycleOffered(request, targets.items);
  const int answer = mode == ListingMode::ListFile ? ConfirmDeleteInList(request.owner, text.c_str(), recycle)
                                                   : ConfirmDelete(request.owner, text.c_str(), recycle, settings.DelDefKey);
  if (answer == delete_rules::kAnswerListOnly) {
    // The targets leave the listing; nothing on disk changes.
    outcome.dropChosen = mode == ListingMode::ListFile;
    return outcome;
  }
  if (answer != delete_rules::kAnswerRecycle && answer != delete_rules::kAnswerDelete) return outcome;
  if (mode == ListingMode::Archive)
    return (g_hooks.archiveDelete ? g_hooks.archiveDelete
                                  : [](const OperationRequest& r, int) { return DeleteArchiveMembers(r); })(request, answer);

  const std::string& directory = request.directory;
  ExactSetCurrentDirectory(directory.c_str());
  const DeleteOptions options = DeleteOptionsFrom(settings);
  if (answer == delete_rules::kAnswerRecycle)
    RecycleEntries(request.owner, targets.items, directory.c_str(), options);
  else
    DeleteEntries(request.owner, WithContents(targets.items), directory.c_str(), options, false, false);

  if (mode == ListingMode::ListFile) {
    // The lines of the files that are gone leave the list with them, to be saved with it.
    for (size_t i = 0; i < targets.items.size(); ++i)
      if (ExactGetFileAttributes(targets.items[i].path.c_str()) == INVALID_FILE_ATTRIBUTES)
        outcome.removedLines.push_back(targets.lines[i]);
    outcome.refresh = OperationOutcome::Refresh::Check;
  } else {
    outcome.refresh = OperationOutcome::Refresh::Reread;
  }
  return outcome;
}
