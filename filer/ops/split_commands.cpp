#include "filer/ops/split_commands.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/history.h"
#include "core/sjis.h"
#include "core/split_files.h"
#include "filer/app/instances.h"
#include "filer/app/jump_list.h"
#include "filer/app/main_window.h"
#include "filer/list/file_list_window.h"
#include "filer/list/browse_dialog.h"
#include "filer/list/tree_dialog.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/copy_status_dialog.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/split_combine.h"
#include "filer/ops/split_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"

namespace {

constexpr int kSplit = 0xB440, kCombine = 0xB441, kCombineMarked = 0xB442;
constexpr size_t kFieldSize = 304;

HistoryList* MainPathHistory() { return OwnHistory(settings_io::kPathHistory); }
HistoryList* (*g_history)() = MainPathHistory;

// The choices of this process, offered again.
int g_sizeChoice = 0;
std::string g_customSize;
bool g_batch = false;

class DivideDialog : public W_ModalDlg {
 public:
  DivideDialog(W_Win* owner, const char* currentDir, SplitRequest* request)
      : W_ModalDlg("DialogGetDivideDir", owner), currentDir_(currentDir), request_(request) {}

  void SetupDialog() override {
    SendDlgItemMessageA(hwnd, IDC_DIVIDE_PATH, CB_LIMITTEXT, kFieldSize - 1, 0);
    if (HistoryList* history = g_history ? g_history() : nullptr)
      for (size_t i = 0; i < history->Count(); ++i)
        SendDlgItemMessageA(hwnd, IDC_DIVIDE_PATH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(history->At(i).c_str()));
    for (const std::string& line : RunningDirectories(currentDir_))
      SendDlgItemMessageA(hwnd, IDC_DIVIDE_RUNNING, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The jump menu needs the main window's list.
    EnableWindow(GetDlgItem(hwnd, IDC_DIVIDE_JUMP), JumpMenuAvailable());
    CheckRadioButton(hwnd, IDC_DIVIDE_SIZE_FIRST, IDC_DIVIDE_SIZE_FIRST + 4, IDC_DIVIDE_SIZE_FIRST + g_sizeChoice);
    SetDlgItemTextA(hwnd, IDC_DIVIDE_CUSTOM, g_customSize.c_str());
    CheckDlgButton(hwnd, IDC_DIVIDE_BATCH, g_batch ? BST_CHECKED : BST_UNCHECKED);
    startFocusId = IDC_DIVIDE_PATH;
  }
  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == IDC_DIVIDE_BROWSE) {
      BrowseIntoField(this, IDC_DIVIDE_PATH, currentDir_);
      return 1;
    }
    if (id == IDC_DIVIDE_TREE) {
      ChooseIntoField(this, IDC_DIVIDE_PATH, currentDir_);
      return 1;
    }
    if (id == IDC_DIVIDE_JUMP) {
      ChooseJumpIntoField(hwnd, IDC_DIVIDE_PATH);
      return 1;
    }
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
    if (id == IDOK && !Accept()) return 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  bool Accept() {
    char path[kFieldSize] = {}, custom[64] = {};
    GetDlgItemTextA(hwnd, IDC_DIVIDE_PATH, path, sizeof path);
    GetDlgItemTextA(hwnd, IDC_DIVIDE_CUSTOM, custom, sizeof custom);
    int choice = 0;
    for (int i = 0; i < 5; ++i)
      if (IsDlgButtonChecked(hwnd, IDC_DIVIDE_SIZE_FIRST + i) == BST_CHECKED) choice = i;
    double size = 0;
    if (choice < 4) {
      size = split_files::kPresetSizes[choice];
    } else if (!split_files::ParsePieceSize(custom, &size)) {
      return Refuse(IDC_DIVIDE_CUSTOM,
                    "分割サイズが正しくありません\n\n1 バイト以上の大きさを数字で入力して下さい\n（単位 K, M, G, T を付けられます　例：700K, 1.5M）");
    }
    if (!path[0]) return Refuse(IDC_DIVIDE_PATH, "分割先の ﾃﾞｨﾚｸﾄﾘ を入力して下さい");
    request_->targetDir = CompleteDirectory(path, currentDir_);
    request_->pieceSize = size;
    request_->batch = IsDlgButtonChecked(hwnd, IDC_DIVIDE_BATCH) == BST_CHECKED;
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

  const char* currentDir_;
  SplitRequest* request_;
};


std::string FullPathOf(FileListControl* list, const FileEntry& e) {
  std::string full = list->FullPathOf(e);
  if (!dirpath::IsAbsolute(full)) full = dirpath::Join(list->CurrentDirectory(), full);
  return full;
}

void Split(FileListControl* list) {
  SplitRequest request;
  DivideDialog dialog(list, list->CurrentDirectory(), &request);
  if (!dialog.Create() || dialog.result != IDOK) return;
  if (request.targetDir.empty() || !IsDirectoryPath(request.targetDir.c_str())) {
    W_MessageBox(list->hwnd, "分割先の ﾃﾞｨﾚｸﾄﾘ がありません", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  FileEntryList entries;
  list->CollectTargets(entries, false);
  std::vector<std::string> files;
  for (const FileEntry& e : entries.Entries())
    if (!e.IsParent() && !e.IsDirectory()) files.push_back(FullPathOf(list, e));
  std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(list->hwnd, "分割", static_cast<int>(files.size()));
  for (const std::string& file : files) {
    SplitOne(list->hwnd, file, request, progress.get());
    if (progress) progress->CountOne();
  }
  progress.reset();
  list->Reread();
}

void Combine(FileListControl* list) {
  const FileEntry* cursor = list->CursorEntry();
  if (!cursor || cursor->IsParent() || cursor->IsDirectory()) return;
  const std::string path = FullPathOf(list, *cursor);
  if (list->Mode() == ListingMode::ListFile) {
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "リストモードではファイル結合は行えません\n\n%s", path.c_str());
    W_MessageBox(list->hwnd, text, "Message!", MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(list->hwnd, "結合", 1);
  CombineFromDescription(list->hwnd, path, progress.get());
  progress.reset();
  list->Reread();
}

void CombineMarked(FileListControl* list) {
  if (list->Marks().markedCount < 2) return;
  if (W_MessageBox(list->hwnd, "マーク順にファイルを結合します", "マークファイル結合", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  char target[kFieldSize] = {};
  sjis::CopyBounded(target, sizeof target, dirpath::Join(list->CurrentDirectory(), "combine"));
  if (!AskFileNameDialog(list->hwnd, "マークファイル結合", "結合ファイル名", target, sizeof target) || !target[0]) return;
  FileEntryList entries;
  list->CollectTargets(entries, false);  // in the order of marking
  std::vector<split_files::Piece> pieces;
  double total = 0;
  for (const FileEntry& e : entries.Entries()) {
    if (e.IsParent() || e.IsDirectory()) continue;
    pieces.push_back({e.size, FullPathOf(list, e)});
    total += e.size;
  }
  std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(list->hwnd, "結合", 1);
  CombinePieces(list->hwnd, CompleteDirectory(target, list->CurrentDirectory()), "", pieces, false, total, nullptr,
                progress.get());
  progress.reset();
  list->Reread();
}

}  // namespace

void SetSplitPathHistory(HistoryList* (*history)()) { g_history = history; }

void RunSplitCommand(FileListControl* list, int id) {
  if (!list || list->Count() == 0) return;
  const FileEntry* cursor = list->CursorEntry();
  if (list->Marks().markedCount == 0 && (!cursor || cursor->IsParent())) return;
  if (list->Mode() == ListingMode::Archive) {
    W_MessageBox(list->hwnd, "書庫直視中は実行できません", "Message!", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!list->OperationAllowed(id == kSplit ? "ファイル分割" : "ファイル結合")) return;
  switch (id) {
    case kSplit: Split(list); break;
    case kCombine: Combine(list); break;
    case kCombineMarked: CombineMarked(list); break;
  }
}
