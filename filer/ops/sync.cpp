#include "filer/ops/sync.h"

#include <algorithm>
#include <vector>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "core/sync_rules.h"
#include "filer/app/process_state.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/copy_engine.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/delete_engine.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/sync_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"

namespace {

using sync_rules::TreeEntry;

std::string Format(const char* format, const std::string& a) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, format, a.c_str());
  return text;
}

// Every entry below top, with paths relative to it.
void ListTree(const std::string& top, const std::string& relative, std::vector<TreeEntry>* out) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(dirpath::Join(relative.empty() ? top : dirpath::Join(top, relative), "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    TreeEntry e;
    e.path = relative.empty() ? name : dirpath::Join(relative, name);
    e.directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    e.writeTime = (uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32) | found.ftLastWriteTime.dwLowDateTime;
    out->push_back(e);
    if (e.directory) ListTree(top, e.path, out);
  } while (FindNextFileA(h, &found));
  FindClose(h);
}

// The directory exists (made after the question when it did not); false otherwise.
bool Ready(HWND owner, const std::string& dir) {
  if (dirpath::IsRoot(dir) || IsDirectoryPath(dir.c_str())) return true;
  if (FileExists(dir.c_str())) {
    W_MessageBox(owner, Format("ディレクトリ指定が不適切です\n\n%s", dir).c_str(), "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (W_MessageBox(owner, Format("ディレクトリが存在しません。\n作成しますか？\n\n%s", dir).c_str(), "ディレクトリ同期",
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  return MakeDirectories(dir.c_str(), owner);
}

FileEntryList EntriesOf(const std::vector<TreeEntry>& list) {
  FileEntryList entries;
  uint32_t index = 0;
  for (const TreeEntry& t : list) {
    FileEntry e;
    e.SetName(t.path);
    e.attributes = t.directory ? AttrDirectory : AttrNormal;
    e.readIndex = ++index;
    entries.Append(e);
  }
  return entries;
}

std::string RegistrationFile() {
  char path[MAX_PATH * 2];
  ConfigFile("Synchro.ini", path, sizeof path);
  return path;
}

struct SyncAnswer {
  std::string dir1, dir2;
  uint32_t mode = sync_rules::kBothWays, options = 0;
};

constexpr struct {
  int id;
  uint32_t mode;
} kModes[] = {{IDC_SYNC_BOTH, sync_rules::kBothWays}, {IDC_SYNC_ONE_TO_TWO, sync_rules::kOneToTwo},
              {IDC_SYNC_TWO_TO_ONE, sync_rules::kTwoToOne}};

class SyncDialog : public W_ModalDlg {
 public:
  SyncDialog(W_Win* owner, const std::string& start, SyncAnswer* answer)
      : W_ModalDlg("DialogGetSync", owner), start_(start), answer_(answer) {}

  void SetupDialog() override {
    std::string bytes;
    if (ReadWholeFile(RegistrationFile().c_str(), &bytes)) entries_ = sync_rules::ParseRegistrations(bytes);
    for (const std::string& line : RunningDirectories(start_.c_str())) {
      SendDlgItemMessageA(hwnd, IDC_SYNC_DIR1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      SendDlgItemMessageA(hwnd, IDC_SYNC_DIR2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    for (int id : {IDC_SYNC_BROWSE1, IDC_SYNC_BROWSE2}) EnableWindow(GetDlgItem(hwnd, id), FALSE);
    SetDlgItemTextA(hwnd, IDC_SYNC_DIR1, start_.c_str());
    Show(sync_rules::Registration{"", sync_rules::kBothWays, 0, start_, ""});
    FillList(0);
    startFocusId = IDC_SYNC_DIR2;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case IDC_SYNC_LIST:
        if (notifyCode == LBN_SELCHANGE && Selected() >= 0) Show(entries_[Selected()]);
        return 1;
      case IDC_SYNC_REGISTER: Register(); return 1;
      case IDC_SYNC_UNREGISTER:
        if (Selected() >= 0 &&
            W_MessageBox(hwnd, "登録一覧の選択項目を削除します", "同期", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
          entries_.erase(entries_.begin() + Selected());
          Save(Selected());
        }
        return 1;
      case IDC_SYNC_UP:
      case IDC_SYNC_DOWN: {
        const int at = Selected(), other = at + (id == IDC_SYNC_UP ? -1 : 1);
        if (at < 0 || other < 0 || other >= static_cast<int>(entries_.size())) return 1;
        std::swap(entries_[at], entries_[other]);
        Save(other);
        return 1;
      }
    }
    if (id == IDOK && !Accept()) return 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  std::string Text(int id) {
    char text[304] = {};
    GetDlgItemTextA(hwnd, id, text, sizeof text);
    return text;
  }
  int Selected() { return static_cast<int>(SendDlgItemMessageA(hwnd, IDC_SYNC_LIST, LB_GETCURSEL, 0, 0)); }
  sync_rules::Registration Current() {
    sync_rules::Registration r;
    r.dir1 = Text(IDC_SYNC_DIR1);
    r.dir2 = Text(IDC_SYNC_DIR2);
    for (const auto& m : kModes)
      if (IsDlgButtonChecked(hwnd, m.id) == BST_CHECKED) r.mode = m.mode;
    if (IsDlgButtonChecked(hwnd, IDC_SYNC_DELETE) == BST_CHECKED) r.options |= sync_rules::kDeleteMissing;
    if (IsDlgButtonChecked(hwnd, IDC_SYNC_OVERWRITE) == BST_CHECKED) r.options |= sync_rules::kOverwriteAlways;
    return r;
  }
  void Show(const sync_rules::Registration& r) {
    SetDlgItemTextA(hwnd, IDC_SYNC_DIR1, r.dir1.c_str());
    SetDlgItemTextA(hwnd, IDC_SYNC_DIR2, r.dir2.c_str());
    for (const auto& m : kModes) CheckDlgButton(hwnd, m.id, r.mode == m.mode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, IDC_SYNC_DELETE, (r.options & sync_rules::kDeleteMissing) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, IDC_SYNC_OVERWRITE, (r.options & sync_rules::kOverwriteAlways) ? BST_CHECKED : BST_UNCHECKED);
  }
  void FillList(int select) {
    SendDlgItemMessageA(hwnd, IDC_SYNC_LIST, LB_RESETCONTENT, 0, 0);
    for (const auto& r : entries_)
      SendDlgItemMessageA(hwnd, IDC_SYNC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.name.c_str()));
    if (!entries_.empty())
      SendDlgItemMessageA(hwnd, IDC_SYNC_LIST, LB_SETCURSEL, std::min<int>(select, int(entries_.size()) - 1), 0);
  }
  void Save(int select) {
    ReplaceFileContent(RegistrationFile().c_str(), sync_rules::FormatRegistrations(entries_));
    FillList(select);
  }
  void Register() {
    char name[261] = {};
    if (!AskFileNameDialog(hwnd, "同期", "登録名を入力して下さい", name, sizeof name)) return;
    const std::string text = name;
    if (text.empty() || sjis::Find(text, '=') != std::string::npos || text.find('\n') != std::string::npos) {
      W_MessageBox(hwnd, "登録名を正しく入力して下さい", "同期", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    sync_rules::Registration r = Current();
    r.name = text;
    entries_.push_back(r);
    Save(static_cast<int>(entries_.size()) - 1);
  }
  bool Accept() {
    const sync_rules::Registration r = Current();
    if (!dirpath::IsAbsolute(r.dir1) || !dirpath::IsAbsolute(r.dir2)) {
      W_MessageBox(hwnd, "Dir-1、Dir-2 をフルパスで入力して下さい", "同期", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    answer_->dir1 = dirpath::TrimSeparators(r.dir1);
    answer_->dir2 = dirpath::TrimSeparators(r.dir2);
    answer_->mode = r.mode;
    answer_->options = r.options;
    return true;
  }

  std::string start_;
  SyncAnswer* answer_;
  std::vector<sync_rules::Registration> entries_;
};

}  // namespace

int Synchronize(HWND owner, const std::string& dir1, const std::string& dir2, uint32_t mode, uint32_t options) {
  if (!Ready(owner, dir1) || !Ready(owner, dir2)) return 0;
  const bool backwards = mode == sync_rules::kTwoToOne;
  const std::string& source = backwards ? dir2 : dir1;
  const std::string& target = backwards ? dir1 : dir2;
  std::vector<TreeEntry> a, b;
  ListTree(source, "", &a);
  ListTree(target, "", &b);
  std::string clash;
  if (sync_rules::CompareTrees(&a, &b, mode, options, 0, &clash) == sync_rules::Compare::kNameClash) {
    W_MessageBox(owner,
                 Format("同期先に同一の名前で各々ファイルとディレクトリが存在します\nどちらかの名前を変更して下さい\n\n%s", clash).c_str(),
                 "Error!", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (mode == sync_rules::kBothWays) {
    if (!a.empty() && !CopyMarkedFiles(owner, EntriesOf(a), dir1.c_str(), dir2.c_str(), kCopyKeepPaths, 5)) return 0;
    if (!b.empty() && !CopyMarkedFiles(owner, EntriesOf(b), dir2.c_str(), dir1.c_str(), kCopyKeepPaths, 5)) return 0;
    return 1;
  }
  const int method = (options & sync_rules::kOverwriteAlways) ? 6 : 5;
  if (!a.empty() && !CopyMarkedFiles(owner, EntriesOf(a), source.c_str(), target.c_str(), kCopyKeepPaths, method)) return 0;
  if ((options & sync_rules::kDeleteMissing) && !b.empty()) {
    DeleteList items;
    for (const TreeEntry& t : b)
      items.push_back(DeleteItem{dirpath::Join(target, t.path), GetFileAttributesA(dirpath::Join(target, t.path).c_str())});
    DeleteOptions noQuestions;
    noQuestions.checkDirectories = noQuestions.checkProtected = false;
    if (!DeleteEntries(owner, WithContents(items), target.c_str(), noQuestions, true, true)) return 0;
  }
  return 1;
}

void RunSyncCommand(FileListControl* list) {
  if (!list || !list->OperationAllowed("ディレクトリの同期")) return;
  SyncAnswer answer;
  SyncDialog dialog(list, list->Mode() == ListingMode::Directory ? list->CurrentDirectory() : "", &answer);
  if (!dialog.Create() || dialog.result != IDOK) return;
  Synchronize(list->hwnd, answer.dir1, answer.dir2, answer.mode, answer.options);
  list->Reread();
}
