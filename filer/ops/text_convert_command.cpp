/*
 * Asks, file by file in a modal dialog, for the output code, line ending, extra options and output
 * name of each chosen file. It then converts the file through the kanji library into a temporary
 * file beside the output and moves that over the output. The code, line end and extra text are
 * kept in process globals, so each next dialog starts from the last accepted choice. The output
 * name is proposed again whenever the code changes. RunTextConvertCommand walks the chosen entries
 * in step with request.paths, stops at the first cancel, and asks for a reread once any file was
 * written.
 */
#include "filer/ops/text_convert_command.h"

#include <windows.h>

#include <string>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "core/text_convert.h"
#include "filer/ops/text_convert_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"
#include "framework/w_unkanj.h"
#include "framework/w_exact.h"

namespace {

using text_convert::LineEnd;
using text_convert::OutputCode;

// The edits are limited to 303 characters, so GetDlgItemTextA into a buffer of this size always
// gets the whole text and its terminator.
constexpr size_t kFieldSize = 304;
// Both tables follow the radio-button order of text_convert_ids.h, so an index from CheckedOf
// picks the matching value.
constexpr OutputCode kCodes[] = {OutputCode::kShiftJis, OutputCode::kJis, OutputCode::kEuc};
constexpr LineEnd kLineEnds[] = {LineEnd::kKeep, LineEnd::kCrLf, LineEnd::kCr, LineEnd::kLf};

struct Choice {
  OutputCode code = OutputCode::kShiftJis;
  LineEnd lineEnd = LineEnd::kKeep;
  std::string extra;
  std::string output;
};

// The choices of this process, offered again for the next file.
int g_code = 0;
int g_lineEnd = 0;
std::string g_extra;

// The index of the first checked button among count. When none is checked the result is 0, the
// first choice.
int CheckedOf(HWND dialog, int first, int count) {
  for (int i = 0; i < count; ++i)
    if (IsDlgButtonChecked(dialog, first + i) == BST_CHECKED) return i;
  return 0;
}

class TextConvertDialog : public W_ModalDlg {
 public:
  TextConvertDialog(W_Win* owner, const std::string& input, Choice* choice)
      : W_ModalDlg("DialogGetTextConvert", owner), input_(input), choice_(choice) {}

  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_TEXTCONV_INPUT, input_.c_str());
    // The saved index is an offset from the first button; g_code 2, for instance, checks 6812,
    // EUC.
    CheckRadioButton(hwnd, IDC_TEXTCONV_CODE_FIRST, IDC_TEXTCONV_CODE_FIRST + 2, IDC_TEXTCONV_CODE_FIRST + g_code);
    CheckRadioButton(hwnd, IDC_TEXTCONV_LINE_FIRST, IDC_TEXTCONV_LINE_FIRST + 3, IDC_TEXTCONV_LINE_FIRST + g_lineEnd);
    SendDlgItemMessageA(hwnd, IDC_TEXTCONV_EXTRA, EM_LIMITTEXT, kFieldSize - 1, 0);
    SendDlgItemMessageA(hwnd, IDC_TEXTCONV_OUTPUT, EM_LIMITTEXT, kFieldSize - 1, 0);
    SetDlgItemTextA(hwnd, IDC_TEXTCONV_EXTRA, g_extra.c_str());
    // This runs after the code buttons are set, so the proposed name carries the suffix of the
    // restored code.
    ProposeName();
    startFocusId = IDC_TEXTCONV_OUTPUT;
  }
  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    // Another output code proposes the name with its suffix.
    if (id >= IDC_TEXTCONV_CODE_FIRST && id <= IDC_TEXTCONV_CODE_FIRST + 2 && notifyCode == BN_CLICKED) {
      ProposeName();
      return 1;
    }
    // Returning 1 keeps IDOK from the base handler, so a refused entry leaves the dialog open.
    if (id == IDOK && !Accept()) return 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  void ProposeName() {
    const OutputCode code = kCodes[CheckedOf(hwnd, IDC_TEXTCONV_CODE_FIRST, 3)];
    SetDlgItemTextA(hwnd, IDC_TEXTCONV_OUTPUT, text_convert::ProposeOutputName(input_, code).c_str());
  }
  bool Accept() {
    char output[kFieldSize] = {}, extra[kFieldSize] = {};
    GetDlgItemTextA(hwnd, IDC_TEXTCONV_OUTPUT, output, sizeof output);
    GetDlgItemTextA(hwnd, IDC_TEXTCONV_EXTRA, extra, sizeof extra);
    if (!output[0]) return Refuse("出力ファイル名を入力して下さい");
    // A relative name stands beside the input.
    std::string path = output;
    if (!dirpath::IsAbsolute(path)) {
      // A relative name is joined to the input's directory; input "C:\txt\a.txt" with output
      // "b.txt" gives "C:\txt\b.txt".
      const size_t separator = sjis::FindLastSeparator(input_);
      path = dirpath::Join(separator == std::string::npos ? std::string() : input_.substr(0, separator), output);
    }
    if (text_convert::SamePath(path, input_))
      return Refuse("出力ファイル名が変換元のファイル名と同じです\n\n別の名前を入力して下さい");
    // The globals change only on an accepted dialog; a cancel keeps the previous choices for the
    // next file.
    g_code = CheckedOf(hwnd, IDC_TEXTCONV_CODE_FIRST, 3);
    g_lineEnd = CheckedOf(hwnd, IDC_TEXTCONV_LINE_FIRST, 4);
    g_extra = extra;
    choice_->code = kCodes[g_code];
    choice_->lineEnd = kLineEnds[g_lineEnd];
    choice_->extra = extra;
    choice_->output = path;
    return true;
  }
  bool Refuse(const char* text) {
    W_MessageBox(hwnd, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(hwnd, IDC_TEXTCONV_OUTPUT));
    return false;
  }

  std::string input_;
  Choice* choice_;
};

// A file beside path under a name no file has yet, made empty; empty when none could be made.
std::string TemporaryBeside(const std::string& path) {
  // The temporary file lies in the output's own directory, or in "." when the name has no
  // separator, so the final move stays within that directory.
  const size_t separator = sjis::FindLastSeparator(path);
  const std::string dir = separator == std::string::npos ? "." : path.substr(0, separator);
  return ExactTempFileIn(dir, "tkc");
}

void ReportFailure(HWND owner, const std::string& input) {
  char text[1400];
  sjis::FormatBounded(text, sizeof text, "変換できませんでした\n\n%s", input.c_str());
  W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

// Converts one file; false when the user cancelled (the remaining files are left alone).
bool ConvertOne(const OperationRequest& request, W_Unkanj* library, const std::string& input, bool* changed) {
  Choice choice;
  TextConvertDialog dialog(request.window, input, &choice);
  // A dialog that fails or is cancelled returns false, which ends the whole loop over the chosen
  // files.
  if (!dialog.Create() || dialog.result != IDOK) return false;
  const DWORD existing = ExactGetFileAttributes(choice.output.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES) {
    char text[1400];
    sjis::FormatBounded(text, sizeof text, "%s\n\nは既に存在します。上書きしますか？", choice.output.c_str());
    const int answer = W_MessageBox(request.owner, text, "確認", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    // A No answer skips this file but returns true, so the remaining files are still offered.
    if (answer != IDYES) return true;
  }
  // The library writes a file of its own: an old output goes only once the new one is whole.
  const std::string temp = TemporaryBeside(choice.output);
  // The library reports success with 0, and it is not called at all when no temporary name could
  // be made.
  bool done = !temp.empty() &&
              library->Command(text_convert::CommandLine(choice.code, choice.lineEnd, choice.extra, temp, input)) == 0;
  if (done) done = ExactMoveFileEx(temp.c_str(), choice.output.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  // Any failure removes the temporary file and leaves an existing output as it was.
  if (!temp.empty() && !done) ExactDeleteFile(temp.c_str());
  if (!done) ReportFailure(request.owner, input);
  *changed = *changed || done;
  return true;
}

}  // namespace

OperationOutcome RunTextConvertCommand(const OperationRequest& request, W_Unkanj* library) {
  OperationOutcome outcome;
  if (!library || !library->Usable()) {
    W_MessageBox(request.owner, "テキスト変換用 DLL \n\nUNKANJ.DLL\n\nがインストールされていません", "Message!",
                 MB_OK | MB_ICONEXCLAMATION);
    return outcome;
  }
  bool changed = false;
  // at counts every entry, including the skipped ones, so index keeps pointing at the entry's own
  // path in request.paths.
  size_t at = 0;
  for (const FileEntry& entry : request.chosen.Entries()) {
    const size_t index = at++;
    if (entry.IsParent() || entry.IsDirectory() || index >= request.paths.size()) continue;
    if (!ConvertOne(request, library, request.paths[index], &changed)) break;
  }
  // A reread is asked for only when at least one file was written.
  if (changed) outcome.refresh = OperationOutcome::Refresh::Reread;
  return outcome;
}
