#include "filer/app/launch_commands.h"

#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/archive_members.h"
#include "core/command_line.h"
#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/launch.h"
#include "filer/app/main_window.h"
#include "filer/archive/archive_tools.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archiver_binding.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/copy_name_dialog.h"
#include "framework/w_msgbox.h"

namespace {

constexpr int kView = 0xB450, kViewAsk = 0xB451, kDefaultView = 0xB452, kDefaultViewAsk = 0xB453, kEdit = 0xB456,
              kEditAsk = 0xB457, kDefaultEdit = 0xB458, kDefaultEditAsk = 0xB459, kCommandLine = 0xB470,
              kRunAsk = 0xB471, kRun = 0xB472;
constexpr char kNoProgram[] = "拡張子に対応づけられたアプリケーションがありません";

struct ViewCommand {
  int id;
  bool edit, ask, forceDefault;
};
constexpr ViewCommand kViewCommands[] = {
    {kView, false, false, false},       {kViewAsk, false, true, false},   {kDefaultView, false, false, true},
    {kDefaultViewAsk, false, true, true}, {kEdit, true, false, false},      {kEditAsk, true, true, false},
    {kDefaultEdit, true, false, true},  {kDefaultEditAsk, true, true, true},
};

std::string FullPathOf(FileListControl* list, const FileEntry& e) {
  std::string full = list->FullPathOf(e);
  if (!dirpath::IsAbsolute(full)) full = dirpath::Join(list->CurrentDirectory(), full);
  return full;
}

// The directory programs run in: the window's directory, or the folder of a list file's entry.
std::string WorkingDirectoryFor(FileListControl* list, const std::string& file) {
  return list->Mode() == ListingMode::Directory ? std::string(list->CurrentDirectory()) : dirpath::ParentOf(file);
}

// A member of the shown archive extracted into a temporary directory of the window; empty when
// that failed (reported).
std::string ExtractMember(FileListControl* list, const FileEntry& member) {
  if (member.real == 0) {
    W_MessageBox(list->hwnd, "カッコで囲われたディレクトリは圧縮ファイル内に実在しないため、操作できません", nullptr,
                 MB_OK | MB_ICONINFORMATION);
    return std::string();
  }
  const char* archive = list->Listing().path;
  archivers::ArchiverBinding* binding = archivers::PrepareArchive(list->hwnd, archive);
  if (!binding) return std::string();
  const Settings& settings = list->CurrentSettings();
  const std::string temporary = archivers::MakeTemporaryDirectory(settings);
  if (temporary.empty()) return std::string();
  list->Navigator().AddTemporary(temporary);
  const std::string name(member.Name());
  if (!binding->Extract(archive, temporary.c_str(), {name}, archive_cmd::kAlwaysReplace,
                        settings.PackStatDlg | archive_cmd::kNoPaths, ""))
    return std::string();
  const std::string extracted = dirpath::Join(temporary, archive_members::DiskPath(name));
  return GetFileAttributesA(extracted.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : extracted;
}

// The warning before a member is edited (while MsgEditPacked is on); its check box turns the
// setting off for good. False when the user backs out.
bool ConfirmEditingMember(FileListControl* list) {
  if (!list->CurrentSettings().MsgEditPacked) return true;
  bool noMore = false;
  if (!archivers::ConfirmEditPacked(list->hwnd, &noMore)) return false;
  if (!noMore) return true;
  TovakMainWin* main = OwnMainWin();
  Settings changed = main && main->environment() ? main->environment()->settings() : list->CurrentSettings();
  changed.MsgEditPacked = 0;
  list->ApplySettings(changed);
  if (main && main->environment()) {
    main->environment()->settings().MsgEditPacked = 0;
    SendMessageA(main->hwnd, WM_COMMAND, 0xB111, 0);  // saved, and the others told
  }
  return true;
}

// Views or edits one entry (a member of an archive through a temporary copy).
void Open(FileListControl* list, const FileEntry& e, bool edit, bool forceDefault, const std::string& typedName) {
  launch::ViewRequest request;
  request.edit = edit;
  request.forceDefault = forceDefault;
  if (list->Mode() == ListingMode::Archive) {
    if (edit && !ConfirmEditingMember(list)) return;
    request.file = ExtractMember(list, e);
    if (request.file.empty()) return;
    // The program runs in the archive's folder: a working directory inside the temporary copy
    // would keep it from being removed.
    request.directory = dirpath::ParentOf(list->Listing().path);
  } else {
    request.file = typedName.empty() ? FullPathOf(list, e) : dirpath::Join(list->CurrentDirectory(), typedName);
    request.directory = WorkingDirectoryFor(list, request.file);
  }
  if (!launch::ViewOrEdit(list->hwnd, request, list->CurrentSettings()))
    W_MessageBox(list->hwnd, kNoProgram, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void ViewOrEditTargets(FileListControl* list, const ViewCommand& c) {
  const FileEntry* cursor = list->CursorEntry();
  if (c.ask) {
    if (!cursor || cursor->IsParent() || list->Mode() == ListingMode::Archive) return;
    char name[FileEntry::kNameSize];
    sjis::CopyBounded(name, sizeof name, cursor->NamePart());
    if (!AskFileNameDialog(list->hwnd, "編集ファイル", "編集ファイル:", name, sizeof name) || !name[0]) return;
    Open(list, *cursor, c.edit, c.forceDefault, name);
    return;
  }
  FileEntryList targets;
  list->CollectTargets(targets, false);
  for (const FileEntry& e : targets.Entries())
    if (!e.IsParent() && !e.IsDirectory()) Open(list, e, c.edit, c.forceDefault, std::string());
}

}  // namespace

void AutoOpenFile(FileListControl* list, const FileEntry& e, int id) {
  const bool edit = id == 0xB182 || id == 0xB184;
  const bool confirm = id == 0xB181 || id == 0xB182;
  if ((e.classFlags & ClassExe) && list->Mode() != ListingMode::Archive) {
    const std::string file = FullPathOf(list, e);
    launch::RunCommandLine(list->hwnd, cmdline::QuotedWord(file), "", WorkingDirectoryFor(list, file), confirm);
    return;
  }
  Open(list, e, edit, false, std::string());
}

void RunLaunchCommand(FileListControl* list, int id) {
  if (!list) return;
  if (id == kCommandLine) {
    char line[1024] = {};
    if (!AskFileNameDialog(list->hwnd, "ｺﾏﾝﾄﾞﾗｲﾝ 入力実行", "ｺﾏﾝﾄﾞﾗｲﾝ:", line, sizeof line) || !line[0]) return;
    const std::string dir = list->Mode() == ListingMode::Directory ? list->CurrentDirectory() : "";
    launch::RunCommandLine(list->hwnd, line, "", dir, false);
    return;
  }
  const FileEntry* cursor = list->CursorEntry();
  if (list->Count() == 0 || (list->Marks().markedCount == 0 && (!cursor || cursor->IsParent()))) return;
  if (id == kRun || id == kRunAsk) {
    if (!cursor || cursor->IsParent() || cursor->IsDirectory() || list->Mode() == ListingMode::Archive) return;
    const std::string file = FullPathOf(list, *cursor);
    launch::RunCommandLine(list->hwnd, cmdline::QuotedWord(file), "", WorkingDirectoryFor(list, file), id == kRunAsk);
    return;
  }
  for (const ViewCommand& c : kViewCommands)
    if (c.id == id) ViewOrEditTargets(list, c);
}
