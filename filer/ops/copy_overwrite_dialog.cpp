/*
 * Fills the conflict dialog with both paths and a time-and-size line for each, and reads the
 * chosen method and scope back into the caller's OverwriteQuestion. The dialog holds the question
 * by reference, so TransferOut writes straight into it. The numbered methods need a candidate
 * name: without one, their buttons are disabled and the preselected method is passed through
 * NormaliseMethod before it is checked.
 */
#include "filer/ops/copy_overwrite_dialog.h"

#include "core/copy_rules.h"
#include "core/sjis.h"
#include "filer/ops/copy_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_exact.h"

namespace {

class OverwriteDialog : public W_ModalDlg {
 public:
  OverwriteDialog(W_Win* parent, OverwriteQuestion& question)
      : W_ModalDlg("DialogCheckOverWrite", parent), question_(question) {}

  void SetupDialog() override {
    char line[400];
    SetDlgItemTextA(hwnd, IDC_CPYOW_SOURCE_NAME, question_.source);
    FileInfoLine(question_.source, line, sizeof line);
    SetDlgItemTextA(hwnd, IDC_CPYOW_SOURCE_INFO, line);
    SetDlgItemTextA(hwnd, IDC_CPYOW_TARGET_NAME, question_.target);
    FileInfoLine(question_.target, line, sizeof line);
    SetDlgItemTextA(hwnd, IDC_CPYOW_TARGET_INFO, line);
    // The candidate counts only when it is non-null and non-empty; only its last component is
    // shown, the same text beside both numbered choices.
    const bool hasCandidate = question_.candidate && *question_.candidate;
    const char* shown = hasCandidate ? LastComponent(question_.candidate) : "";
    SetDlgItemTextA(hwnd, IDC_CPYOW_CANDIDATE_NEW, shown);
    SetDlgItemTextA(hwnd, IDC_CPYOW_CANDIDATE_OLD, shown);
    // A radio id is IDC_CPYOW_METHOD plus the method number, so the ids from kKeepExisting to
    // kNumberExisting must be consecutive for CheckRadioButton and for the loop in TransferOut.
    EnableWindow(GetDlgItem(hwnd, IDC_CPYOW_METHOD + copy_rules::kNumberNew), hasCandidate);
    EnableWindow(GetDlgItem(hwnd, IDC_CPYOW_METHOD + copy_rules::kNumberExisting), hasCandidate);
    const int method = copy_rules::NormaliseMethod(question_.method, hasCandidate);
    CheckRadioButton(hwnd, IDC_CPYOW_METHOD + copy_rules::kKeepExisting,
                     IDC_CPYOW_METHOD + copy_rules::kNumberExisting, IDC_CPYOW_METHOD + method);
    CheckRadioButton(hwnd, IDC_CPYOW_EACH_FILE, IDC_CPYOW_APPLY_REST,
                     question_.applyToRest ? IDC_CPYOW_APPLY_REST : IDC_CPYOW_EACH_FILE);
    startFocusId = IDOK;
  }

  void TransferOut() override {
    W_ModalDlg::TransferOut();
    // When no button in the range is checked, question_.method keeps the value it came in with.
    for (int m = copy_rules::kKeepExisting; m <= copy_rules::kNumberExisting; ++m)
      if (IsDlgButtonChecked(hwnd, IDC_CPYOW_METHOD + m) == BST_CHECKED) question_.method = m;
    question_.applyToRest = IsDlgButtonChecked(hwnd, IDC_CPYOW_APPLY_REST) == BST_CHECKED;
  }

 private:
  // Without a separator the whole string is the name; otherwise it is the text after the last one.
  static const char* LastComponent(const char* path) {
    const size_t cut = sjis::FindLastSeparator(path);
    return cut == std::string_view::npos ? path : path + cut + 1;
  }
  OverwriteQuestion& question_;
};

}  // namespace

bool AskOverwriteDialog(HWND owner, OverwriteQuestion& question) {
  OverwriteDialog dialog(W_Win::GetWin(owner), question);
  return dialog.Create() && dialog.result == IDOK;
}

void FileInfoLine(const char* path, char* out, size_t size) {
  WIN32_FIND_DATAA data;
  // Listing the file gives its write time and size without opening it; the handle is closed at
  // once, since only the first match is used.
  HANDLE find = ExactFindFirstFile(path, &data);
  if (find == INVALID_HANDLE_VALUE) {
    sjis::CopyBounded(out, size, "属性不明");
    return;
  }
  FindClose(find);
  FILETIME local;
  // t starts zeroed, so the fields stay zero if the time conversion fails.
  SYSTEMTIME t = {};
  FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
  FileTimeToSystemTime(&local, &t);
  // The high and low 32-bit halves are joined in a double, e.g. high 1, low 5 gives 4294967301,
  // which %9.0lf prints without a fraction.
  const double bytes = data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow;
  sjis::FormatBounded(out, size, "%4u/%2u/%2u  %2u:%02u:%02u  %9.0lf byte", unsigned(t.wYear), unsigned(t.wMonth), unsigned(t.wDay),
                      unsigned(t.wHour), unsigned(t.wMinute), unsigned(t.wSecond), bytes);
}
