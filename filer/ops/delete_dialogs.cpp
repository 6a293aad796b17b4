/*
 * Builds the delete questions and the delete progress window on the framework's modal and status
 * dialog classes. Each Confirm function makes its dialog on the stack, runs it with Create, and
 * turns the dialog's result or public fields into the answer codes of delete_rules, refusing the
 * recycle answer when recycling was not offered. Choices are read from the controls in
 * TransferOut, after the base class's own transfer. The status window puts off writing paths and
 * draining messages so that polling stays cheap in a large deletion.
 */
#include "filer/ops/delete_dialogs.h"

#include <string>

#include "core/delete_rules.h"
#include "core/sjis.h"
#include "filer/ops/delete_dialog_ids.h"
#include "framework/w_dlg.h"

namespace {

// ---- DialogConfirmDelete

class ConfirmDeleteDialog : public W_ModalDlg {
 public:
  ConfirmDeleteDialog(W_Win* parent, const char* text, bool recycleOffered, int delDefKey)
      : W_ModalDlg("DialogConfirmDelete", parent), text_(text), recycleOffered_(recycleOffered), delDefKey_(delDefKey) {}

  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_DELCF_TEXT, text_ ? text_ : "");
    EnableWindow(GetDlgItem(hwnd, IDC_DELCF_RECYCLE), recycleOffered_);
    // When DefaultAnswer gives 0, neither action is the default and Cancel takes that place, so
    // Enter then answers Cancel.
    const int answer = delete_rules::DefaultAnswer(delDefKey_, recycleOffered_);
    const int button = answer == 0 ? IDCANCEL : answer;
    // Both the dialog's default id and the button's style are set, so the button Enter presses is
    // also the one drawn as default.
    SendMessageA(hwnd, DM_SETDEFID, button, 0);
    SendDlgItemMessageA(hwnd, button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    startFocusId = button;
  }

  int OnCommand(int id, int notifyCode, LRESULT* messageResult) override {
    // The two action buttons have the answer codes as their ids, so the id itself becomes the
    // result; every other id goes to the base class.
    if (id == IDC_DELCF_RECYCLE || id == IDC_DELCF_DELETE) {
      result = id;
      Destroy();
      return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, messageResult);
  }

 private:
  const char* text_;
  bool recycleOffered_;
  int delDefKey_;
};

// ---- DialogConfirmDeleteLog

constexpr W_RadioValue kListChoices[] = {
    {IDC_DELLOG_LIST_ONLY, delete_rules::kAnswerListOnly},
    {IDC_DELLOG_RECYCLE, delete_rules::kAnswerRecycle},
    {IDC_DELLOG_DELETE, delete_rules::kAnswerDelete},
};

class ConfirmDeleteInListDialog : public W_ModalDlg {
 public:
  ConfirmDeleteInListDialog(W_Win* parent, const char* text, bool recycleOffered)
      : W_ModalDlg("DialogConfirmDeleteLog", parent), text_(text), recycleOffered_(recycleOffered) {}

  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_DELLOG_TARGET, text_ ? text_ : "");
    EnableWindow(GetDlgItem(hwnd, IDC_DELLOG_RECYCLE), recycleOffered_);
    // No answer is preselected: the group starts on 削除しない, the button just before the three
    // answers in the id range, and focus starts there too.
    CheckRadioButton(hwnd, IDC_DELLOG_NONE, IDC_DELLOG_DELETE, IDC_DELLOG_NONE);
    startFocusId = IDC_DELLOG_NONE;
  }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    // The checked button is turned into its answer code through kListChoices, with the current
    // answer, which starts at 0, passed in as well.
    answer = W_CheckedRadioValue(hwnd, kListChoices, answer);
  }

  int answer = 0;

 private:
  const char* text_;
  bool recycleOffered_;
};

// ---- DialogConfirmDeleteSys

class ConfirmProtectedDialog : public W_ModalDlg {
 public:
  ConfirmProtectedDialog(W_Win* parent, bool deleteIt, bool applyToRest, const char* path, bool directory)
      : W_ModalDlg("DialogConfirmDeleteSys", parent),
        deleteIt(deleteIt),
        applyToRest(applyToRest),
        path_(path),
        directory_(directory) {}

  void SetupDialog() override {
    if (directory_) {
      SetDlgItemTextA(hwnd, IDC_DELSYS_HEADING, "ディレクトリーの削除");
      SetDlgItemTextA(hwnd, IDC_DELSYS_LABEL, "ディレクトリー");
    }
    SetDlgItemTextA(hwnd, IDC_DELSYS_PATH, path_ ? path_ : "");
    // Each radio pair shows one of the two flags passed in, so the dialog opens on the caller's
    // earlier choice.
    CheckRadioButton(hwnd, IDC_DELSYS_KEEP, IDC_DELSYS_DELETE, deleteIt ? IDC_DELSYS_DELETE : IDC_DELSYS_KEEP);
    CheckRadioButton(hwnd, IDC_DELSYS_EACH, IDC_DELSYS_APPLY_REST, applyToRest ? IDC_DELSYS_APPLY_REST : IDC_DELSYS_EACH);
    startFocusId = IDOK;
  }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    // ConfirmDeleteProtected copies these back only when the result is IDOK, so Cancel leaves the
    // caller's values as they were.
    deleteIt = IsDlgButtonChecked(hwnd, IDC_DELSYS_DELETE) == BST_CHECKED;
    applyToRest = IsDlgButtonChecked(hwnd, IDC_DELSYS_APPLY_REST) == BST_CHECKED;
  }

  bool deleteIt;
  bool applyToRest;

 private:
  const char* path_;
  bool directory_;
};

// ---- DialogDeleteStatus

class DeleteStatusDialog : public W_StatusDlg, public DeleteStatus {
 public:
  explicit DeleteStatusDialog(W_Win* parent) : W_StatusDlg("DialogDeleteStatus", parent) {}
  // Closes the modeless window when the owner resets its pointer, as DeleteEntries does before it
  // shows the error log.
  ~DeleteStatusDialog() override { Destroy(); }

  void SetupDialog() override { startFocusId = IDCANCEL; }
  HWND Window() const override { return hwnd; }
  // The path is kept and written to the window when the queue is next drained: writing it
  // for every file of a large tree would cost more than deleting the file.
  void SetPath(const char* path) override {
    path_ = path ? path : "";
    pathShown_ = false;
  }
  void SetInfo(const char* text) override {
    if (hwnd) SetDlgItemTextA(hwnd, IDC_DELST_INFO, text ? text : "");
  }
  // Drains the queue, at most every kPollMs (the stop button still answers well within 100 ms);
  // the window is repainted even when nothing else waits.
  bool PollAbort() override {
    const DWORD now = GetTickCount();
    // The first call always drains; later calls drain only after kPollMs. The subtraction is
    // unsigned, so it still works when GetTickCount wraps: lastDrain_ 0xFFFFFFF0 and now 0x10 give
    // 0x20, 32 ms.
    if (!drained_ || now - lastDrain_ >= kPollMs) {
      // Of the paths set between two drains, only the last one reaches the window.
      if (hwnd && !pathShown_) SetDlgItemTextA(hwnd, IDC_DELST_PATH, path_.c_str());
      pathShown_ = true;
      W_DrainMessages(hwnd);
      // The clock is read again after draining, so the next wait counts from the end of message
      // handling rather than its start.
      lastDrain_ = GetTickCount();
      drained_ = true;
    }
    return StopRequested();
  }
  void ClearAbort() override { ClearStop(); }

 private:
  static constexpr DWORD kPollMs = 25;
  std::string path_;
  // True at first, so a drain before any SetPath does not write an empty path.
  bool pathShown_ = true;
  DWORD lastDrain_ = 0;
  bool drained_ = false;
};

}  // namespace

int ConfirmDelete(HWND owner, const char* text, bool recycleOffered, int delDefKey) {
  MessageBeep(MB_ICONEXCLAMATION);
  ConfirmDeleteDialog dialog(W_Win::GetWin(owner), text, recycleOffered, delDefKey);
  // A dialog that could not be made counts as no deletion.
  if (!dialog.Create()) return 0;
  const int answer = static_cast<int>(dialog.result);
  // The recycle answer is taken only when it was offered; any other result, such as IDCANCEL,
  // becomes 0.
  if (answer == delete_rules::kAnswerRecycle) return recycleOffered ? answer : 0;
  return answer == delete_rules::kAnswerDelete ? answer : 0;
}

int ConfirmDeleteInList(HWND owner, const char* text, bool recycleOffered) {
  ConfirmDeleteInListDialog dialog(W_Win::GetWin(owner), text, recycleOffered);
  // Only OK carries a choice; closing the dialog any other way gives 0.
  if (!dialog.Create() || dialog.result != IDOK) return 0;
  if (dialog.answer == delete_rules::kAnswerRecycle && !recycleOffered) return 0;
  return dialog.answer;
}

int ConfirmDeleteProtected(HWND owner, bool* deleteIt, bool* applyToRest, const char* path, bool directory) {
  ConfirmProtectedDialog dialog(W_Win::GetWin(owner), *deleteIt, *applyToRest, path, directory);
  if (!dialog.Create() || dialog.result != IDOK) return 0;
  *deleteIt = dialog.deleteIt;
  *applyToRest = dialog.applyToRest;
  return 1;
}

std::unique_ptr<DeleteStatus> OpenDeleteStatus(HWND owner) {
  auto dialog = std::make_unique<DeleteStatusDialog>(W_Win::GetWin(owner));
  // Null when the window could not be made; DeleteEntries then runs without a status window.
  if (!dialog->Create()) return nullptr;
  return dialog;
}
