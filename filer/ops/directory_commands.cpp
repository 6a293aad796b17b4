/*
 * Runs the directory commands by id. Each handler asks through a chooser, the directory prompt or
 * the system's network dialogs. It writes what the window should load into the OperationOutcome,
 * which stays default when the user cancels. The network connect and disconnect handlers return
 * nothing and only post a device change to the root window.
 */
#include "filer/ops/directory_commands.h"

#include <windows.h>
#include <winnetwk.h>

#include <string>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/main_window.h"
#include "filer/ops/choosers.h"
#include "filer/ops/dir_prompt.h"

namespace {

constexpr int kChangeDrive = 0xB600, kChangeDirectory = 0xB601, kNetworkDrive = 0xB610;
constexpr int kConnectNetwork = 0xB730, kDisconnectNetwork = 0xB731;

void ChangeDrive(const OperationRequest& request, OperationOutcome* outcome) {
  char letter = dirpath::DriveLetter(request.directory);
  // The current drive letter is the chooser's starting value; without choosers or on cancel, the
  // outcome gets no drive.
  if (!request.choosers || !request.choosers->ChooseDrive(request.window, "ドライブ変更", &letter)) return;
  outcome->drive = letter;
}

void ChangeDirectory(const OperationRequest& request, OperationOutcome* outcome) {
  char message[FileEntry::kNameSize + 32];
  // The buffer is sized for an entry name plus the text before it.
  sjis::FormatBounded(message, sizeof message, "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ： %s", request.directory.c_str());
  DirPromptRequest prompt = OperationPrompt(request, "ﾃﾞｨﾚｸﾄﾘ 変更", "変更先ﾃﾞｨﾚｸﾄﾘ (&D)");
  prompt.message = message;
  prompt.history = OwnHistory(settings_io::kPathHistory);
  DirPromptAnswer answer;
  // An OK with an empty directory is treated like a cancel.
  if (!AskDirectory(request.window, prompt, &answer) || !answer.directory[0]) return;
  outcome->moveTo = answer.directory;
}

void ChangeToNetworkResource(const OperationRequest& request, OperationOutcome* outcome) {
  std::string chosen;
  if (request.choosers && request.choosers->ChooseNetworkResource(request.window, &chosen)) outcome->moveTo = chosen;
}

// The system's own connection dialogs; the drives may have changed afterwards.
void NetworkConnection(const OperationRequest& request, bool connect) {
  HWND owner = GetAncestor(request.owner, GA_ROOT);
  const DWORD result = connect ? WNetConnectionDialog(owner, RESOURCETYPE_DISK)
                               : WNetDisconnectDialog(owner, RESOURCETYPE_DISK);
  // Only a successful dialog posts WM_DEVICECHANGE, with wParam 0, to the root window, so it can
  // read its drives again.
  if (result == NO_ERROR) PostMessageA(owner, WM_DEVICECHANGE, 0, 0);
}

}  // namespace

OperationOutcome RunDirectoryCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  if (id == kChangeDrive) ChangeDrive(request, &outcome);
  if (id == kChangeDirectory) ChangeDirectory(request, &outcome);
  if (id == kNetworkDrive) ChangeToNetworkResource(request, &outcome);
  // The ids are distinct, so at most one handler runs; an unknown id returns the default outcome.
  if (id == kConnectNetwork || id == kDisconnectNetwork) NetworkConnection(request, id == kConnectNetwork);
  return outcome;
}
