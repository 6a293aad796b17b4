/*
 * Runs the split and combine commands of a file list. RunSplitCommand checks the request and
 * dispatches by command id. Split asks DivideDialog for a target directory, a piece size and the
 * batch choice, then calls SplitOne for each chosen file under one progress dialog. Combine hands
 * the cursor file to CombineFromDescription, and CombineMarked turns the chosen files into pieces
 * for CombinePieces. The dialog's last choices stay in globals for the next split, and the path
 * history comes through g_history, which SetSplitPathHistory can replace.
 */
#include "filer/ops/split_commands.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dir_path.h"
#include "core/history.h"
#include "core/sjis.h"
#include "core/split_files.h"
#include "filer/app/instances.h"
#include "filer/app/jump_list.h"
#include "filer/app/main_window.h"
#include "filer/ops/choosers.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/copy_status_dialog.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/split_combine.h"
#include "filer/ops/split_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"

namespace {

// The ids RunSplitCommand dispatches on; any other id passes the checks, runs nothing and returns
// the outcome as constructed.
constexpr int kSplit = 0xB440, kCombine = 0xB441, kCombineMarked = 0xB442;
constexpr size_t kFieldSize = 304;

HistoryList* MainPathHistory() { return OwnHistory(settings_io::kPathHistory); }
// Called on each use rather than stored as a list, so the current history is read every time; a
// null pointer means no history is offered or added.
HistoryList* (*g_history)() = MainPathHistory;

// The choices of this process, offered again.
int g_sizeChoice = 0;
std::string g_customSize;
bool g_batch = false;

class DivideDialog : public W_ModalDlg {
 public:
  DivideDialog(W_Win* owner, DirectoryChooser* choosers, const char* currentDir, SplitRequest* request)
      : W_ModalDlg("DialogGetDivideDir", owner), choosers_(choosers), currentDir_(currentDir), request_(request) {}

  void SetupDialog() override {
    // One less than kFieldSize, so the typed text plus its terminator fits the path buffer that
    // Accept reads.
    SendDlgItemMessageA(hwnd, IDC_DIVIDE_PATH, CB_LIMITTEXT, kFieldSize - 1, 0);
    if (HistoryList* history = g_history ? g_history() : nullptr)
      for (size_t i = 0; i < history->Count(); ++i)
        SendDlgItemMessageA(hwnd, IDC_DIVIDE_PATH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(history->At(i).c_str()));
    for (const std::string& line : RunningDirectories(currentDir_))
      SendDlgItemMessageA(hwnd, IDC_DIVIDE_RUNNING, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The jump menu needs the main window's list.
    EnableWindow(GetDlgItem(hwnd, IDC_DIVIDE_JUMP), JumpMenuAvailable());
    // g_sizeChoice picks one of five consecutive radio ids from IDC_DIVIDE_SIZE_FIRST; Accept
    // stores only values 0 to 4.
    CheckRadioButton(hwnd, IDC_DIVIDE_SIZE_FIRST, IDC_DIVIDE_SIZE_FIRST + 4, IDC_DIVIDE_SIZE_FIRST + g_sizeChoice);
    SetDlgItemTextA(hwnd, IDC_DIVIDE_CUSTOM, g_customSize.c_str());
    CheckDlgButton(hwnd, IDC_DIVIDE_BATCH, g_batch ? BST_CHECKED : BST_UNCHECKED);
    startFocusId = IDC_DIVIDE_PATH;
  }
  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == IDC_DIVIDE_BROWSE) {
      if (choosers_) choosers_->BrowseIntoField(this, IDC_DIVIDE_PATH, currentDir_);
      return 1;
    }
    if (id == IDC_DIVIDE_TREE) {
      if (choosers_) choosers_->ChooseIntoField(this, IDC_DIVIDE_PATH, currentDir_);
      return 1;
    }
    if (id == IDC_DIVIDE_JUMP) {
      ChooseJumpIntoField(hwnd, IDC_DIVIDE_PATH);
      return 1;
    }
    // The text length is checked before LB_GETTEXT because that message copies the whole item; an
    // item of kFieldSize characters or more is ignored.
    if (id == IDC_DIVIDE_RUNNING && notifyCode == LBN_SELCHANGE) {
      char line[kFieldSize] = {};
      const LRESULT index = SendDlgItemMessageA(hwnd, IDC_DIVIDE_RUNNING, LB_GETCURSEL, 0, 0);
      const LRESULT length = SendDlgItemMessageA(hwnd, IDC_DIVIDE_RUNNING, LB_GETTEXTLEN, index, 0);
      if (index != LB_ERR && length != LB_ERR && static_cast<size_t>(length) < sizeof line) {
        SendDlgItemMessageA(hwnd, IDC_DIVIDE_RUNNING, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
        SetDlgItemTextA(hwnd, IDC_DIVIDE_PATH, line);
      }
      return 1;
    }
    // A refused entry returns here and never passes IDOK to the base handler, so the dialog stays
    // open.
    if (id == IDOK && !Accept()) return 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  bool Accept() {
    char path[kFieldSize] = {}, custom[64] = {};
    GetDlgItemTextA(hwnd, IDC_DIVIDE_PATH, path, sizeof path);
    GetDlgItemTextA(hwnd, IDC_DIVIDE_CUSTOM, custom, sizeof custom);
    int choice = 0;
    // If more than one button is checked, the last one wins; if none is checked, choice stays 0,
    // the first preset.
    for (int i = 0; i < 5; ++i)
      if (IsDlgButtonChecked(hwnd, IDC_DIVIDE_SIZE_FIRST + i) == BST_CHECKED) choice = i;
    double size = 0;
    // Choices 0 to 3 take a preset size; choice 4 is the custom field, which must parse.
    if (choice < 4) {
      size = split_files::kPresetSizes[choice];
    } else if (!split_files::ParsePieceSize(custom, &size)) {
      return Refuse(IDC_DIVIDE_CUSTOM,
                    "分割サイズが正しくありません\n\n1 バイト以上の大きさを数字で入力して下さい\n（単位 K, M, G, T を付けられます　例：700K, 1.5M）");
    }
    // The size is checked before the path, so when both are wrong the size error is shown first; a
    // relative path is completed against currentDir_.
    if (!path[0]) return Refuse(IDC_DIVIDE_PATH, "分割先の ﾃﾞｨﾚｸﾄﾘ を入力して下さい");
    request_->targetDir = CompleteDirectory(path, currentDir_);
    request_->pieceSize = size;
    request_->batch = IsDlgButtonChecked(hwnd, IDC_DIVIDE_BATCH) == BST_CHECKED;
    // The globals change only after every check has passed, so a refused entry keeps the earlier
    // choices.
    g_sizeChoice = choice;
    g_customSize = custom;
    g_batch = request_->batch;
    if (HistoryList* history = g_history ? g_history() : nullptr) history->Add(request_->targetDir);
    return true;
  }

  // Says why the entry is refused and puts the focus on the field to mend; the dialog stays.
  bool Refuse(int field, const char* text) {
    W_MessageBox(hwnd, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(hwnd, field));
    return false;
  }

  DirectoryChooser* choosers_;
  const char* currentDir_;
  SplitRequest* request_;
};

// The chosen entries that are files, with their full paths, in the request's order.
std::vector<std::pair<const FileEntry*, std::string>> ChosenFiles(const OperationRequest& request) {
  std::vector<std::pair<const FileEntry*, std::string>> files;
  // i counts every entry, skipped ones too, so each file stays paired with its own index in
  // request.paths. For example, entries [parent, dir, a.txt] with three paths give a.txt paired
  // with paths[2]; an entry past the end of paths is dropped.
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    const size_t at = i++;
    if (!e.IsParent() && !e.IsDirectory() && at < request.paths.size()) files.emplace_back(&e, request.paths[at]);
  }
  return files;
}

void Split(const OperationRequest& request, OperationOutcome* outcome) {
  SplitRequest split;
  DivideDialog dialog(request.window, request.choosers, request.directory.c_str(), &split);
  if (!dialog.Create() || dialog.result != IDOK) return;
  // The dialog does not check that the directory exists, so it is checked here after the dialog
  // closes.
  if (split.targetDir.empty() || !IsDirectoryPath(split.targetDir.c_str())) {
    W_MessageBox(request.owner, "分割先の ﾃﾞｨﾚｸﾄﾘ がありません", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::vector<std::string> files;
  for (const auto& [entry, path] : ChosenFiles(request)) files.push_back(path);
  // progress may be null. Each file is counted whether or not SplitOne succeeded, because
  // SplitOne's result is ignored and it reports its own failures.
  std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(request.owner, "分割", static_cast<int>(files.size()));
  for (const std::string& file : files) {
    SplitOne(request.owner, file, split, progress.get());
    if (progress) progress->CountOne();
  }
  progress.reset();
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

void Combine(const OperationRequest& request, OperationOutcome* outcome) {
  const std::optional<FileEntry>& cursor = request.cursor;
  // Only the cursor entry is combined; a parent or directory entry is ignored without a message.
  if (!cursor || cursor->IsParent() || cursor->IsDirectory()) return;
  const std::string& path = request.cursorPath;
  if (request.mode == ListingMode::ListFile) {
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "リストモードではファイル結合は行えません\n\n%s", path.c_str());
    W_MessageBox(request.owner, text, "Message!", MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(request.owner, "結合", 1);
  CombineFromDescription(request.owner, path, progress.get(), request.choosers);
  progress.reset();
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

void CombineMarked(const OperationRequest& request, OperationOutcome* outcome) {
  // Two chosen entries are required, but ChosenFiles drops directories, so fewer pieces may
  // remain.
  if (!request.marked || request.chosen.Count() < 2) return;
  if (W_MessageBox(request.owner, "マーク順にファイルを結合します", "マークファイル結合", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  char target[kFieldSize] = {};
  // The suggested name is "combine" in the listing's directory; the user may change it.
  sjis::CopyBounded(target, sizeof target, dirpath::Join(request.directory, "combine"));
  if (!AskFileNameDialog(request.owner, "マークファイル結合", "結合ファイル名", target, sizeof target) || !target[0]) return;
  std::vector<split_files::Piece> pieces;
  double total = 0;
  for (const auto& [entry, path] : ChosenFiles(request)) {  // in the order of marking
    // Sizes come from the listing, and sizesKnown is false below, so they are not checked.
    // pieceDir is empty because each path is already full.
    pieces.push_back({entry->size, path});
    total += entry->size;
  }
  std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(request.owner, "結合", 1);
  // A relative name typed in the prompt is completed against the listing's directory.
  CombinePieces(request.owner, CompleteDirectory(target, request.directory.c_str()), "", pieces, false, total, nullptr,
                progress.get(), request.choosers);
  progress.reset();
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

}  // namespace

void SetSplitPathHistory(HistoryList* (*history)()) { g_history = history; }

OperationOutcome RunSplitCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  // Each check returns early with the outcome unchanged, so no refresh is asked for.
  if (!HasTargets(request)) return outcome;
  if (RefusedInArchiveView(request)) return outcome;
  if (!OperationAllowed(request, id == kSplit ? "ファイル分割" : "ファイル結合")) return outcome;
  switch (id) {
    case kSplit: Split(request, &outcome); break;
    case kCombine: Combine(request, &outcome); break;
    case kCombineMarked: CombineMarked(request, &outcome); break;
  }
  return outcome;
}
