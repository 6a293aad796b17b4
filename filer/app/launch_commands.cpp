/*
 * Carries out the file list's launch commands. RunLaunchCommand dispatches by command id to
 * command-line input, choosing a program, dropping files on a running program, running the cursor
 * file, and the eight view and edit variants of kViewCommands. AutoOpenFile opens the cursor
 * entry. Both paths reach Open, which first extracts an archive member into a temporary directory
 * and then calls launch::ViewOrEdit. Changed settings travel back in the OperationOutcome, and
 * SettingsNow lets later steps of the same command see them.
 */
#include "filer/app/launch_commands.h"

#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/archive_members.h"
#include "core/command_line.h"
#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/association_chooser.h"
#include "filer/app/drop_open.h"
#include "filer/app/instances.h"
#include "filer/app/launch.h"
#include "filer/app/main_window.h"
#include "filer/archive/archive_tools.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archiver_binding.h"
#include "filer/archive/archivers.h"
#include "filer/ops/copy_name_dialog.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

constexpr int kView = 0xB450, kViewAsk = 0xB451, kDefaultView = 0xB452, kDefaultViewAsk = 0xB453, kEdit = 0xB456,
              kEditAsk = 0xB457, kDefaultEdit = 0xB458, kDefaultEditAsk = 0xB459, kCommandLine = 0xB470,
              kRunAsk = 0xB471, kRun = 0xB472, kChooseProgram = 0xB465, kDropOpen = 0xB466;
constexpr char kNoProgram[] = "拡張子に対応づけられたアプリケーションがありません";

struct ViewCommand {
  int id;
  bool edit, ask, forceDefault;
};
// Each row maps a command id to its three choices; for example kDefaultEditAsk (0xB459) edits,
// asks for a name and skips the associations.
constexpr ViewCommand kViewCommands[] = {
    {kView, false, false, false},       {kViewAsk, false, true, false},   {kDefaultView, false, false, true},
    {kDefaultViewAsk, false, true, true}, {kEdit, true, false, false},      {kEditAsk, true, true, false},
    {kDefaultEdit, true, false, true},  {kDefaultEditAsk, true, true, true},
};

// The directory programs run in: the window's directory, or the folder of a list file's entry.
std::string WorkingDirectoryFor(const OperationRequest& request, const std::string& file) {
  // Entries of a list file may lie in various folders, so each one runs in its own parent folder.
  return request.mode == ListingMode::Directory ? request.directory : dirpath::ParentOf(file);
}

// The settings as the command has changed them so far.
const Settings& SettingsNow(const OperationRequest& request, const OperationOutcome& outcome) {
  // outcome.settings is set only once the command has changed the settings.
  return outcome.settings ? *outcome.settings : request.settings;
}

// A member of the shown archive extracted into a temporary directory of the window; empty when
// that failed (reported).
std::string ExtractMember(const OperationRequest& request, const FileEntry& member) {
  // An entry whose real is 0 is refused with kMadeUpDirectoryRefusal before anything is extracted.
  if (member.real == 0) {
    W_MessageBox(request.owner, kMadeUpDirectoryRefusal, nullptr, MB_OK | MB_ICONINFORMATION);
    return std::string();
  }
  const char* archive = request.path.c_str();
  archivers::ArchiverBinding* binding = archivers::PrepareArchive(request.owner, archive);
  if (!binding) return std::string();
  const Settings& settings = request.settings;
  const std::string temporary = archivers::MakeTemporaryDirectory(settings);
  if (temporary.empty()) return std::string();
  // The site, when present, is given the directory right after it is made, so the directory is
  // registered even when the extraction below fails.
  if (request.site) request.site->KeepTemporary(temporary);
  const std::string name(member.Name());
  // Only this member is extracted, always replacing any existing file and without its stored
  // paths, using the PackStatDlg setting.
  if (!binding->Extract(archive, temporary.c_str(), {name}, archive_cmd::kAlwaysReplace,
                        settings.PackStatDlg | archive_cmd::kNoPaths, ""))
    return std::string();
  const std::string extracted = dirpath::Join(temporary, archive_members::DiskPath(name));
  // The result counts only when the extracted file actually exists at the expected path.
  return ExactGetFileAttributes(extracted.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : extracted;
}

// The warning before a member is edited (while MsgEditPacked is on); its check box turns the
// setting off for good (the window takes the changed settings with the outcome). False when
// the user backs out.
bool ConfirmEditingMember(const OperationRequest& request, OperationOutcome* outcome) {
  // No warning is shown while MsgEditPacked is off.
  if (!SettingsNow(request, *outcome).MsgEditPacked) return true;
  bool noMore = false;
  if (!archivers::ConfirmEditPacked(request.owner, &noMore)) return false;
  if (!noMore) return true;
  TovakMainWin* main = OwnMainWin();
  // When the main window has an environment, its settings are the base, so the outcome differs
  // from them only in MsgEditPacked.
  Settings changed = main && main->environment() ? main->environment()->settings() : SettingsNow(request, *outcome);
  changed.MsgEditPacked = 0;
  outcome->settings = changed;
  if (main && main->environment()) {
    // The main window's own copy is changed as well before 0xB111 is sent to it.
    main->environment()->settings().MsgEditPacked = 0;
    SendMessageA(main->hwnd, WM_COMMAND, 0xB111, 0);  // saved, and the others told
  }
  return true;
}

// Views or edits one entry, whose full path is path (a member of an archive through a
// temporary copy).
void Open(const OperationRequest& request, const FileEntry& e, const std::string& path, bool edit, bool forceDefault,
          const std::string& typedName, OperationOutcome* outcome) {
  launch::ViewRequest view;
  view.edit = edit;
  view.forceDefault = forceDefault;
  if (request.mode == ListingMode::Archive) {
    // Editing a member warns first, and backing out opens nothing.
    if (edit && !ConfirmEditingMember(request, outcome)) return;
    view.file = ExtractMember(request, e);
    if (view.file.empty()) return;
    // The program runs in the archive's folder: a working directory inside the temporary copy
    // would keep it from being removed.
    view.directory = dirpath::ParentOf(request.path);
  } else {
    // A typed name is taken relative to the window's directory, not to the entry's folder.
    view.file = typedName.empty() ? path : dirpath::Join(request.directory, typedName);
    view.directory = WorkingDirectoryFor(request, view.file);
  }
  if (!launch::ViewOrEdit(request.owner, view, SettingsNow(request, *outcome)))
    W_MessageBox(request.owner, kNoProgram, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// "アプリを選択して閲覧": the association menu for the cursor file, at the list's top-left corner.
void ViewWithChosenProgram(const OperationRequest& request) {
  const FileEntry* cursor = request.cursor ? &*request.cursor : nullptr;
  // With no cursor entry, or with a parent or directory entry, there is nothing to choose a
  // program for.
  if (!cursor || cursor->IsParent() || cursor->IsDirectory()) return;
  std::string file = request.cursorPath, directory;
  if (request.mode == ListingMode::Archive) {
    file = ExtractMember(request, *cursor);
    if (file.empty()) return;
    directory = dirpath::ParentOf(request.path);
  } else {
    directory = WorkingDirectoryFor(request, file);
  }
  RECT list = {};
  // The menu is placed 16 pixels in from the owner's top-left corner on screen.
  GetWindowRect(request.owner, &list);
  if (launch::ViewWithChosenProgram(request.owner, file, directory, POINT{list.left + 16, list.top + 16}) ==
      launch::ChosenView::Failed)
    W_MessageBox(request.owner, kNoProgram, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// "動作中のアプリで開く": the chosen files (marked, or the cursor file) dropped on a running
// program's window. Archive members are not files a program could open.
void DropOnRunningProgram(const OperationRequest& request) {
  if (request.mode == ListingMode::Archive || !HasTargets(request)) return;
  std::vector<std::string> paths;
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    // paths runs parallel to the chosen entries, so the index moves on for every entry, including
    // a skipped parent entry.
    const std::string& path = request.paths[i++];
    if (!e.IsParent()) paths.push_back(path);
  }
  if (paths.empty()) return;
  RECT list = {};
  GetWindowRect(request.owner, &list);
  launch::DropOnChosenWindow(request.owner, paths, POINT{list.left + 16, list.top + 16});
}

void ViewOrEditTargets(const OperationRequest& request, const ViewCommand& c, OperationOutcome* outcome) {
  const FileEntry* cursor = request.cursor ? &*request.cursor : nullptr;
  if (c.ask) {
    // The asking variants work only on the cursor entry and not in archives. Cancel or an empty
    // name does nothing.
    if (!cursor || cursor->IsParent() || request.mode == ListingMode::Archive) return;
    char name[FileEntry::kNameSize];
    sjis::CopyBounded(name, sizeof name, cursor->NamePart());
    if (!AskFileNameDialog(request.owner, "編集ファイル", "編集ファイル:", name, sizeof name) || !name[0]) return;
    Open(request, *cursor, request.cursorPath, c.edit, c.forceDefault, name, outcome);
    return;
  }
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    const std::string& path = request.paths[i++];
    // Directories are skipped, and each file is opened on its own, so a failure is reported per
    // file.
    if (!e.IsParent() && !e.IsDirectory()) Open(request, e, path, c.edit, c.forceDefault, std::string(), outcome);
  }
}

}  // namespace

OperationOutcome AutoOpenFile(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  if (!request.cursor) return outcome;
  const FileEntry& e = *request.cursor;
  // Of 0xB181 to 0xB184, 0xB182 and 0xB184 edit, while 0xB181 and 0xB182 confirm. For example
  // 0xB183 views with no confirmation.
  const bool edit = id == 0xB182 || id == 0xB184;
  const bool confirm = id == 0xB181 || id == 0xB182;
  // Programs outside archives are run instead of opened, and the confirm flag applies only to
  // them.
  if ((e.classFlags & ClassExe) && request.mode != ListingMode::Archive) {
    const std::string& file = request.cursorPath;
    // With ChkPackedExe on, an LHA self-extracting program lets the user view it as an archive
    // (moveTo), convert it (the list is reread on success), cancel, or run it.
    if (SettingsNow(request, outcome).ChkPackedExe && archivers::ArchiveTypeOf(file.c_str(), true) == archivers::kLha) {
      switch (archivers::AskSelfExtractingUse(request.owner, file.c_str())) {
        case archivers::SelfExtractingUse::View: outcome.moveTo = file; return outcome;
        case archivers::SelfExtractingUse::Convert:
          if (archivers::UnpackSelfExtractingProgram(request.owner, file.c_str()))
            outcome.refresh = OperationOutcome::Refresh::Reread;
          return outcome;
        case archivers::SelfExtractingUse::Cancel: return outcome;
        case archivers::SelfExtractingUse::Run: break;
      }
    }
    // The path is quoted so that a path with spaces stays one word of the command line.
    launch::RunCommandLine(request.owner, cmdline::QuotedWord(file), "", WorkingDirectoryFor(request, file), confirm);
    return outcome;
  }
  // Non-program entries and archive members are opened without forceDefault.
  Open(request, e, request.cursorPath, edit, false, std::string(), &outcome);
  return outcome;
}

launch::RunPlace RunPlaceOf(const OperationRequest& request) {
  launch::RunPlace place;
  switch (request.mode) {
    case ListingMode::ListFile:
      // A list file runs programs in its base directory, or else in the list file's folder. The
      // user is told before a program without its own directory runs.
      place.directory = !request.listBase.empty() ? request.listBase : dirpath::ParentOf(request.path);
      place.told = true;
      break;
    case ListingMode::Archive:
      // For an archive inside another, the folder of the first nesting entry's outer archive is
      // used.
      place.directory = dirpath::ParentOf(request.nesting.empty() ? request.path : request.nesting.front().outer);
      break;
    default: place.directory = request.directory; break;
  }
  return place;
}

OperationOutcome RunLaunchCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  // These three commands are handled before the HasTargets check, so they work with no chosen
  // entries.
  if (id == kCommandLine) {
    char line[1024] = {};
    if (!AskFileNameDialog(request.owner, "ｺﾏﾝﾄﾞﾗｲﾝ 入力実行", "ｺﾏﾝﾄﾞﾗｲﾝ:", line, sizeof line) || !line[0])
      return outcome;
    launch::RunCommandLine(request.owner, line, "", RunPlaceOf(request), false);
    return outcome;
  }
  if (id == kChooseProgram) {
    ViewWithChosenProgram(request);
    return outcome;
  }
  if (id == kDropOpen) {
    DropOnRunningProgram(request);
    return outcome;
  }
  const FileEntry* cursor = request.cursor ? &*request.cursor : nullptr;
  if (!HasTargets(request)) return outcome;
  if (id == kRun || id == kRunAsk) {
    // Running needs a cursor file outside archives, so parent and directory entries are ignored.
    if (!cursor || cursor->IsParent() || cursor->IsDirectory() || request.mode == ListingMode::Archive) return outcome;
    const std::string& file = request.cursorPath;
    launch::RunCommandLine(request.owner, cmdline::QuotedWord(file), "", WorkingDirectoryFor(request, file),
                           id == kRunAsk);
    return outcome;
  }
  // An id that matches no row does nothing and returns an empty outcome.
  for (const ViewCommand& c : kViewCommands)
    if (c.id == id) ViewOrEditTargets(request, c, &outcome);
  return outcome;
}
