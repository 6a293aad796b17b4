/*
 * Runs the modal directory prompt and turns its answer into a full path. AskDirectory resets the
 * answer and runs DirPromptDialog. The dialog fills the field, the path history and the list of
 * running windows' directories from the request, and may post a chooser button at start. On OK,
 * Accept turns the field into completed_ with CompleteDirectory, and TransferOut copies completed_
 * into the caller's answer. RunningDirectories reads the other main windows' captions, and
 * OperationPrompt builds a request from an operation's settings. The dialog holds the request by
 * reference, so the request must outlive the call.
 */
#include "filer/ops/dir_prompt.h"

#include <cstring>

#include "core/dir_path.h"
#include "core/history.h"
#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/jump_list.h"
#include "filer/ops/choosers.h"
#include "filer/ops/dir_prompt_ids.h"
#include "filer/ops/operation_request.h"
#include "framework/w_dlg.h"
#include "framework/w_exact.h"

namespace {

constexpr char kCaptionPrefix[] = "Tovak - ";
constexpr int kSavePathHistory = 0xB113;
// Every bound on the field comes from the answer buffer, so the field limit, the copies and
// CompleteDirectory's size check stay in step with DirPromptAnswer::directory.
constexpr size_t kFieldSize = sizeof(DirPromptAnswer::directory);
constexpr int kStartWithBrowse = 2;  // DefDirInput: the browse button is pressed at once
constexpr int kStartWithTree = 3;    // DefDirInput: the tree button is pressed at once
constexpr int kStartWithJump = 4;    // DefDirInput: the jump button is pressed at once

// The directory a main window shows: its caption after the prefix; empty without one.
std::string DirectoryOfCaption(HWND window) {
  // The buffer holds the prefix (sizeof counts its NUL) and a full field, and GetWindowTextA cuts
  // a longer caption. Example: "Tovak - C:\Work" gives "C:\Work", and a caption without the prefix
  // gives an empty string.
  char caption[kFieldSize + sizeof kCaptionPrefix] = {};
  GetWindowTextA(window, caption, sizeof caption);
  const size_t prefix = sizeof kCaptionPrefix - 1;
  if (std::strncmp(caption, kCaptionPrefix, prefix) != 0) return std::string();
  return caption + prefix;
}

class DirPromptDialog : public W_ModalDlg {
 public:
  DirPromptDialog(W_Win* owner, const DirPromptRequest& request, DirPromptAnswer* answer)
      : W_ModalDlg(request.copyVariant ? "DialogGetCopyDirName" : "DialogGetDirName", owner),
        request_(request),
        answer_(answer) {}

  void SetupDialog() override {
    SetWindowTextA(hwnd, request_.title);
    SetDlgItemTextA(hwnd, IDC_DIRPROMPT_MESSAGE, request_.message);
    SetDlgItemTextA(hwnd, IDC_DIRPROMPT_LABEL, request_.label);
    // The limit is one less than the buffer, so the text plus its NUL fits
    // DirPromptAnswer::directory.
    SendDlgItemMessageA(hwnd, IDC_DIRPROMPT_PATH, CB_LIMITTEXT, kFieldSize - 1, 0);
    if (request_.history)
      for (size_t i = 0; i < request_.history->Count(); ++i)
        SendDlgItemMessageA(hwnd, IDC_DIRPROMPT_PATH, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(request_.history->At(i).c_str()));
    SetDlgItemTextA(hwnd, IDC_DIRPROMPT_PATH, request_.initial);
    for (const std::string& line : RunningDirectories(request_.currentDir))
      SendDlgItemMessageA(hwnd, IDC_DIRPROMPT_RUNNING, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The jump menu needs the main window's list.
    EnableWindow(GetDlgItem(hwnd, IDC_DIRPROMPT_BROWSE), request_.allowBrowse);
    EnableWindow(GetDlgItem(hwnd, IDC_DIRPROMPT_JUMP), JumpMenuAvailable());
    if (HWND box = GetDlgItem(hwnd, IDC_DIRPROMPT_WITH_SUBDIRS))
      ShowWindow(box, request_.showSubdirBox ? SW_SHOW : SW_HIDE);
    // startControl 1 focuses the running list; 0 and 2-4 start in the field. Values 2-4 also post
    // the chooser's command, which runs once the modal loop takes messages, after setup. A browse
    // or jump start whose button is disabled posts nothing.
    startFocusId = request_.startControl == 1 ? IDC_DIRPROMPT_RUNNING : IDC_DIRPROMPT_PATH;
    if (request_.startControl == kStartWithBrowse && request_.allowBrowse)
      PostMessageA(hwnd, WM_COMMAND, IDC_DIRPROMPT_BROWSE, 0);
    if (request_.startControl == kStartWithTree) PostMessageA(hwnd, WM_COMMAND, IDC_DIRPROMPT_TREE, 0);
    if (request_.startControl == kStartWithJump && JumpMenuAvailable())
      PostMessageA(hwnd, WM_COMMAND, IDC_DIRPROMPT_JUMP, 0);
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    // Any notification from the running list except losing focus, such as a selection change or a
    // double-click, copies the selected line into the field.
    if (id == IDC_DIRPROMPT_RUNNING && notifyCode != LBN_KILLFOCUS) {
      TakeRunningLine();
      return 1;
    }
    if (id == IDC_DIRPROMPT_TREE) {
      ChooseByTree();
      return 1;
    }
    if (id == IDC_DIRPROMPT_BROWSE) {
      ChooseByBrowsing();
      return 1;
    }
    if (id == IDC_DIRPROMPT_JUMP) {
      ShowFirst();
      ChooseJumpIntoField(hwnd, IDC_DIRPROMPT_PATH);
      return 1;
    }
    // When Accept returns false, IDOK is not passed to the base, so the prompt stays open.
    if (id == IDOK) return Accept() ? W_ModalDlg::OnCommand(id, notifyCode, result) : 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    // Only a successful Accept fills completed_, and it has already rejected results that would
    // not fit this buffer.
    sjis::CopyBounded(answer_->directory, sizeof answer_->directory, completed_);
    // withSubdirs is true only when the box is shown and checked.
    answer_->withSubdirs = request_.showSubdirBox && IsDlgButtonChecked(hwnd, IDC_DIRPROMPT_WITH_SUBDIRS) == BST_CHECKED;
  }

 private:
  void TakeRunningLine() {
    HWND list = GetDlgItem(hwnd, IDC_DIRPROMPT_RUNNING);
    LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // With nothing selected, the first line is selected and taken; an empty list leaves the field
    // as it is.
    if (index == LB_ERR) {
      if (SendMessageA(list, LB_GETCOUNT, 0, 0) <= 0) return;
      SendMessageA(list, LB_SETCURSEL, 0, 0);
      index = 0;
    }
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return;
    std::string line(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&line[0]));
    char field[kFieldSize];
    // The line is cut to the field's buffer size before it goes into the field.
    sjis::CopyBounded(field, sizeof field, line.c_str());
    SetDlgItemTextA(hwnd, IDC_DIRPROMPT_PATH, field);
  }

  // Pressed at once, a chooser's button comes before the dialog has first been shown.
  void ShowFirst() {
    if (IsWindowVisible(hwnd)) return;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
  }

  void ChooseByTree() {
    ShowFirst();
    if (request_.choosers) request_.choosers->ChooseIntoField(this, IDC_DIRPROMPT_PATH, request_.currentDir);
  }

  void ChooseByBrowsing() {
    if (!request_.allowBrowse) return;
    ShowFirst();
    if (request_.choosers) request_.choosers->BrowseIntoField(this, IDC_DIRPROMPT_PATH, request_.currentDir);
  }

  // OK: an empty field opens the tree or the browse dialog, as the settings say, and the
  // prompt stays; else the completed text goes into the path history and the main window
  // saves it.
  bool Accept() {
    char text[kFieldSize] = {};
    GetDlgItemTextA(hwnd, IDC_DIRPROMPT_PATH, text, sizeof text);
    if (text[0] == '\0') {
      if (request_.browseByTree) ChooseByTree();
      else ChooseByBrowsing();
      return false;
    }
    // CompleteDirectory gets the field size, so a resolved path too long for the answer comes back
    // empty and only beeps; it is never cut.
    completed_ = CompleteDirectory(text, request_.currentDir, kFieldSize);
    if (completed_.empty()) {
      MessageBeep(0);
      return false;
    }
    if (request_.history) {
      request_.history->Add(completed_);
      // The history entry is added first; a save message goes only to this process's own main
      // window, and none is sent without one.
      if (HWND main = OwnMainWindow()) SendMessageA(main, WM_COMMAND, kSavePathHistory, 0);
    }
    return true;
  }

  // This is a reference, valid only while AskDirectory's caller keeps the request alive.
  const DirPromptRequest& request_;
  DirPromptAnswer* answer_;
  std::string completed_;
};

}  // namespace

DirPromptRequest OperationPrompt(const OperationRequest& request, const char* title, const char* label) {
  DirPromptRequest prompt;
  prompt.title = title;
  prompt.label = label;
  // currentDir points into request.directory's buffer, so the returned prompt must not outlive
  // request or a change to its directory.
  prompt.currentDir = request.directory.c_str();
  prompt.startControl = request.settings.DefDirInput;
  prompt.browseByTree = request.settings.BrowseByTree != 0;
  prompt.choosers = request.choosers;
  return prompt;
}

bool AskDirectory(W_Win* owner, const DirPromptRequest& request, DirPromptAnswer* answer) {
  *answer = DirPromptAnswer();
  DirPromptDialog dialog(owner, request, answer);
  return dialog.Create() && dialog.result == IDOK;
}

std::string CompleteDirectory(const char* text, const char* currentDir, size_t size) {
  if (!text || !text[0]) return std::string();
  const std::string joined = dirpath::Join(currentDir ? currentDir : "", text);
  char full[MAX_PATH * 2] = {};
  char* namePart = nullptr;
  const DWORD n = ExactGetFullPathName(joined.c_str(), sizeof full, full, &namePart);
  // If resolution fails (0) or needs more than the 2*MAX_PATH buffer (n is then the size it would
  // need), the joined text is used instead, trimmed but not resolved.
  std::string result = n > 0 && n < sizeof full ? dirpath::TrimSeparators(full) : dirpath::TrimSeparators(joined);
  // Results that leave no room for a NUL are rejected: at the default size 304, 303 characters
  // pass and 304 return empty.
  if (result.size() >= size) return std::string();
  return result;
}

std::vector<std::string> RunningDirectories(const char* ownDirectory) {
  std::vector<std::string> lines;
  const HWND own = OwnMainWindow();
  // Other windows come first, in MainWindows order, and this instance's directory comes last.
  // Duplicates are kept: two windows in one directory give two lines.
  for (HWND window : MainWindows()) {
    if (window == own) continue;
    std::string dir = DirectoryOfCaption(window);
    if (!dir.empty()) lines.push_back(std::move(dir));
  }
  std::string self = own ? DirectoryOfCaption(own) : std::string();
  // A caption without the prefix, or no main window, falls back to the caller's directory.
  if (self.empty() && ownDirectory) self = ownDirectory;
  if (!self.empty()) lines.push_back(std::move(self));
  return lines;
}
