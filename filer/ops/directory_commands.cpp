#include "filer/ops/directory_commands.h"

#include <windows.h>
#include <winnetwk.h>

#include <string>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/main_window.h"
#include "filer/list/drive_choice_dialog.h"
#include "filer/list/file_list_window.h"
#include "filer/list/net_res_dialog.h"
#include "filer/ops/dir_prompt.h"

namespace {

constexpr int kChangeDrive = 0xB600, kChangeDirectory = 0xB601, kNetworkDrive = 0xB610;
constexpr int kConnectNetwork = 0xB730, kDisconnectNetwork = 0xB731;

void ChangeDrive(FileListControl* list) {
  char letter = dirpath::DriveLetter(list->CurrentDirectory());
  if (!AskDrive(list, "ドライブ変更", &letter)) return;
  // Straight to the navigator: the list takes no command while this one runs.
  list->Navigator().ChangeDrive(letter, true, true);
}

void ChangeDirectory(FileListControl* list) {
  char message[FileEntry::kNameSize + 32];
  sjis::FormatBounded(message, sizeof message, "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ： %s", list->CurrentDirectory());
  const Settings& settings = list->CurrentSettings();
  DirPromptRequest request;
  request.title = "ﾃﾞｨﾚｸﾄﾘ 変更";
  request.message = message;
  request.label = "変更先ﾃﾞｨﾚｸﾄﾘ (&D)";
  request.currentDir = list->CurrentDirectory();
  request.startControl = settings.DefDirInput;
  request.browseByTree = settings.BrowseByTree != 0;
  request.history = OwnHistory(settings_io::kPathHistory);
  DirPromptAnswer answer;
  if (!AskDirectory(list, request, &answer) || !answer.directory[0]) return;
  list->ReadDirectory(answer.directory);
}

void ChangeToNetworkResource(FileListControl* list) {
  std::string chosen;
  if (ChooseNetworkResource(list, &chosen)) list->ReadDirectory(chosen.c_str());
}

// The system's own connection dialogs; the drives may have changed afterwards.
void NetworkConnection(FileListControl* list, bool connect) {
  HWND owner = GetAncestor(list->hwnd, GA_ROOT);
  const DWORD result = connect ? WNetConnectionDialog(owner, RESOURCETYPE_DISK)
                               : WNetDisconnectDialog(owner, RESOURCETYPE_DISK);
  if (result == NO_ERROR) PostMessageA(owner, WM_DEVICECHANGE, 0, 0);
}

}  // namespace

void RunDirectoryCommand(FileListControl* list, int id) {
  if (!list) return;
  if (id == kChangeDrive) ChangeDrive(list);
  if (id == kChangeDirectory) ChangeDirectory(list);
  if (id == kNetworkDrive) ChangeToNetworkResource(list);
  if (id == kConnectNetwork || id == kDisconnectNetwork) NetworkConnection(list, id == kConnectNetwork);
}
