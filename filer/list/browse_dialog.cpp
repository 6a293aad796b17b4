/*
 * Runs a modal chooser that embeds a file list of its own where a placeholder control stood.
 * SetupDialog builds the list in the placeholder's rectangle and shows its location; every list
 * command passes through FilterCommand, which confirms a file or a directory, runs the jump menu,
 * closes on Esc, or swallows main-window commands. OnCommand turns the buttons into list commands
 * and checks the path field on OK. The choice goes to the caller's string, and Browse reports
 * success only when the dialog ended with IDOK.
 */
#include "filer/list/browse_dialog.h"

#include <windows.h>

#include <memory>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/dialog_place.h"
#include "filer/app/jump_list.h"
#include "filer/app/process_state.h"
#include "filer/list/browse_dialog_ids.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_dlg.h"
#include "framework/w_exact.h"

namespace {

constexpr int kAutoOpen = 0xB181, kAutoOpenShifted = 0xB182;  // Enter, Shift+Enter
constexpr int kQuit = 0xB905;                                  // Esc in the key map
constexpr int kJump = 0xB621;
constexpr int kFirstFrameCommand = 0xB800;
constexpr int kNotifyFirst = 0xB130, kNotifyLast = 0xB133;

// The buttons are the list's own commands.
struct ButtonCommand {
  int button, command;
};
constexpr ButtonCommand kButtons[] = {
    {IDC_BROWSE_DRIVE, 0xB600}, {IDC_BROWSE_JUMP, 0xB621},     {IDC_BROWSE_SORT, 0xB500},
    {IDC_BROWSE_FIND, 0xB623},  {IDC_BROWSE_MAKE_DIR, 0xB606}, {IDC_BROWSE_RENAME, 0xB480},
    {IDC_BROWSE_DELETE, 0xB406}};

// The start when the request names none: the root of the drive that holds the Windows directory.
std::string WindowsDriveRoot() {
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  return dirpath::RootOf(windows);
}

class BrowseDialog : public W_ModalDlg {
 public:
  BrowseDialog(W_Win* owner, const BrowseRequest& request, std::string* chosen)
      : W_ModalDlg("DialogBrowse", owner), settings_(SettingsInForce()), request_(request), chosen_(chosen) {}

  void SetupDialog() override {
    const bool files = !request_.chooseDirectory;
    SetWindowTextA(hwnd, !request_.title.empty() ? request_.title.c_str() : files ? "ﾌｧｲﾙ選択" : "ﾃﾞｨﾚｸﾄﾘ選択");
    SetDlgItemTextA(hwnd, IDC_BROWSE_HINT,
                    files ? "[Enter] で ｶｰｿﾙ上の ﾌｧｲﾙ確定" : "[Shift]+[Enter] で ｶﾚﾝﾄ ﾃﾞｨﾚｸﾄﾘ確定");
    // One less than the buffer, so any text the field takes fits TakeField's buffer with its
    // terminator.
    SendDlgItemMessageA(hwnd, IDC_BROWSE_PATH, EM_LIMITTEXT, kPathBufferSize - 1, 0);
    RECT area = {};
    // The placeholder's screen rectangle is mapped to dialog coordinates and the control removed
    // so the list can take its place and identifier; without it the list gets an empty rectangle.
    if (HWND placeholder = GetDlgItem(hwnd, IDC_BROWSE_LIST)) {
      GetWindowRect(placeholder, &area);
      MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&area), 2);
      DestroyWindow(placeholder);
    }
    const std::string start = request_.start.empty() ? WindowsDriveRoot() : request_.start;
    list_ = std::make_unique<FileListControl>(this, start.c_str(), &settings_, IDC_BROWSE_LIST);
    list_->SetCommandFilter([this](int id, int) { return FilterCommand(id); });
    if (list_->Create()) {
      MoveWindow(list_->hwnd, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
      if (request_.wildcard != "*.*") list_->Navigator().SetWildcard(request_.wildcard.c_str());
      SendMessageA(list_->hwnd, WM_COMMAND, 0xB100, 0);
    }
    ShowLocation();
    // The kept place is applied only when BrowsePos is set.
    PlaceDialog(hwnd, DialogPlace::kBrowse, settings_.BrowsePos != 0);
    startFocusId = IDC_BROWSE_LIST;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id >= kNotifyFirst && id <= kNotifyLast) {
      ShowLocation();
      return 1;
    }
    // Each button runs the matching list command, then focus returns to the list so the keyboard
    // keeps working on it.
    for (const ButtonCommand& b : kButtons) {
      if (id != b.button) continue;
      SendMessageA(list_->hwnd, WM_COMMAND, b.command, 0);
      SetFocus(list_->hwnd);
      ShowLocation();
      return 1;
    }
    // An OK whose field cannot be taken beeps and leaves the dialog open.
    if (id == IDOK && !TakeField()) {
      MessageBeep(0);
      return 1;
    }
    if (id == IDOK || id == IDCANCEL) KeepDialogPlace(hwnd, DialogPlace::kBrowse, settings_.BrowsePos != 0);
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  // The list's keys that choose or leave; the commands of the main window are not for a
  // chooser (Esc would end the program).
  bool FilterCommand(int id) {
    const FileEntry* cursor = list_->CursorEntry();
    // Enter on a directory or the parent entry is not a choice: it falls through to the last test,
    // which is false for it, since 0xB181 lies below kFirstFrameCommand.
    if (id == kAutoOpen && !request_.chooseDirectory && cursor && !cursor->IsParent() && !cursor->IsDirectory()) {
      Confirm(list_->FullPathOf(*cursor));
      return true;
    }
    if (id == kAutoOpenShifted && request_.chooseDirectory) {
      Confirm(list_->CurrentDirectory());
      return true;
    }
    if (id == kJump) {
      // The jump menu belongs to the main window; its choice is read here.
      RECT r;
      GetWindowRect(list_->hwnd, &r);
      const std::string target = ChooseJump(hwnd, POINT{r.left + 16, r.top + 16});
      // An empty choice means the menu was dismissed; the list stays where it was.
      if (!target.empty()) list_->ReadDirectory(target.c_str());
      return true;
    }
    if (id == kQuit) {
      // Posted, so the cancel arrives after the filter and the list's key handling have returned.
      PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    // Every command from 0xB800 up is swallowed; lower ones go on to the list.
    return id >= kFirstFrameCommand;
  }

  void Confirm(const std::string& path) {
    *chosen_ = path;
    KeepDialogPlace(hwnd, DialogPlace::kBrowse, settings_.BrowsePos != 0);
    // Confirm ends the dialog itself rather than through OnCommand, so it keeps the dialog's place
    // on its own.
    result = IDOK;
    Destroy();
  }

  // OK: in file mode the cursor file while the field still shows the current directory;
  // otherwise the field, completed against the current directory.
  bool TakeField() {
    char text[kPathBufferSize] = {};
    GetDlgItemTextA(hwnd, IDC_BROWSE_PATH, text, sizeof text);
    const std::string current = list_->CurrentDirectory();
    const FileEntry* cursor = list_->CursorEntry();
    // Example: the field still reads the current directory and the cursor is on a file, so the
    // cursor file's full path is taken; typed text is instead completed against the current
    // directory, and an empty completion refuses the OK.
    if (!request_.chooseDirectory && current == text && cursor && !cursor->IsParent() && !cursor->IsDirectory()) {
      *chosen_ = list_->FullPathOf(*cursor);
      return true;
    }
    *chosen_ = CompleteDirectory(text, current.c_str(), sizeof text);
    return !chosen_->empty();
  }

  // The path field and the free space with the wildcard follow the list.
  void ShowLocation() {
    if (!list_) return;
    const std::string current = list_->CurrentDirectory();
    SetDlgItemTextA(hwnd, IDC_BROWSE_PATH, current.c_str());
    const std::string root = dirpath::RootWithSeparator(current);
    ULARGE_INTEGER available, total, free = {};
    // A failed query shows 0 kB; 2,147,483,648 free bytes show as 2097152kB.
    if (!ExactGetDiskFreeSpaceEx(root.c_str(), &available, &total, &free)) free.QuadPart = 0;
    char info[kPathBufferSize + 64];
    sjis::FormatBounded(info, sizeof info, "空き容量:%10.0lfkB   【%s】", double(free.QuadPart) / 1024.0,
                        list_->Navigator().Wildcard());
    SetDlgItemTextA(hwnd, IDC_BROWSE_INFO, info);
  }

  // A copy of the settings in force, which the list is given a pointer to and so must outlive it.
  Settings settings_;
  // Held by reference: the caller's request must outlive the dialog, as it does within Browse.
  const BrowseRequest& request_;
  std::string* chosen_;
  std::unique_ptr<FileListControl> list_;
};

}  // namespace

bool Browse(W_Win* owner, const BrowseRequest& request, std::string* chosen) {
  BrowseDialog dialog(owner, request, chosen);
  // Success needs both a created dialog and IDOK as its result; on cancel this code leaves *chosen
  // untouched.
  return dialog.Create() && dialog.result == IDOK;
}
