#include "filer/ops/sync.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/copy_rules.h"
#include "core/dir_path.h"
#include "core/sjis.h"
#include "core/sync_rules.h"
#include "filer/app/process_state.h"
#include "filer/ops/choosers.h"
#include "filer/ops/copy_engine.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/delete_engine.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/sync_dialog_ids.h"
#include "filer/ops/sync_status.h"
#include "filer/ops/tree_walk.h"
#include "framework/w_dlg.h"
#include "framework/w_file.h"
#include "framework/w_identity.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"

namespace {

using sync_rules::TreeEntry;

std::string Format(const char* format, const std::string& a) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, format, a.c_str());
  return text;
}

FileEntryList EntriesOf(const std::vector<TreeEntry>& list) {
  FileEntryList entries;
  uint32_t index = 0;
  for (const TreeEntry& t : list) {
    FileEntry e;
    e.SetName(t.path);
    // What the copy carries over (read-only, hidden, system, archive) comes from the listing.
    uint32_t attributes = t.attributes & ~uint32_t(AttrDirectory);
    if (t.directory) attributes |= AttrDirectory;
    e.attributes = attributes ? attributes : AttrNormal;
    e.readIndex = ++index;
    entries.Append(e);
  }
  return entries;
}

void RefuseOverlap(HWND owner, const std::string& dir1, const std::string& dir2) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text,
                      "Dir-1 と Dir-2 が同じディレクトリか、一方が他方の中にあります\n同期できません\n\nDir-1 : %s\nDir-2 : %s",
                      dir1.c_str(), dir2.c_str());
  W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

// What a scan looks for besides the entries: the other side's directory met inside this one,
// however it is reached there (a drive letter whose root is a folder of this side, a junction).
struct OtherSide {
  W_FileId id;
  bool known = false;
  bool met = false;
};

// Every entry below top, with paths relative to it; links are listed, never entered. False (with
// the box) when a directory could not be read: its listing would look empty; false too when
// the user stopped the scan, and (without a box) when the other side was met below top.
bool ListTree(HWND owner, const std::string& top, SyncStatus& status, OtherSide& other,
              std::vector<TreeEntry>* out) {
  std::string unreadable;
  bool halt = false;
  const bool read = WalkTree(
      top,
      [out, &top, &status, &other, &halt](const std::string& relative, const WIN32_FIND_DATAA& found) {
        if (status.Scanned(top, relative)) return !(halt = true);
        TreeEntry e;
        e.path = relative;
        e.directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.writeTime = (uint64_t(found.ftLastWriteTime.dwHighDateTime) << 32) | found.ftLastWriteTime.dwLowDateTime;
        e.size = (uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        e.link = IsLinkFound(found);
        e.attributes = found.dwFileAttributes;
        W_FileId id;
        if (e.directory && !e.link && other.known && GetFileId(dirpath::Join(top, relative).c_str(), &id) &&
            id == other.id)
          return !(halt = other.met = true);
        out->push_back(std::move(e));
        return true;
      },
      &unreadable, &halt);
  if (other.met) return false;
  if (status.Stopped()) {
    W_MessageBox(owner, "同期を中止しました（何も変更していません）", "ディレクトリ同期", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (!read)
    W_MessageBox(owner, Format("ディレクトリを読み込めません\n同期を中止しました（何も変更していません）\n\n%s", unreadable).c_str(),
                 "Error!", MB_OK | MB_ICONEXCLAMATION);
  return read;
}

// Refuses two sides that are one directory, or one inside the other, however they are spelt:
// the copy would run into itself and the deletion would remove the source. A side reached
// where its path does not tell (through a drive letter whose root is a folder of the other
// side, or a junction) is found by the scans (see ListTree).
bool Overlap(HWND owner, const std::string& dir1, const std::string& dir2) {
  if (!IsSameOrInside(dir1.c_str(), dir2.c_str()) && !IsSameOrInside(dir2.c_str(), dir1.c_str())) return false;
  RefuseOverlap(owner, dir1, dir2);
  return true;
}

// The entries of list that are not below target as they were listed below the source: missing,
// or a file of another size or time.
size_t NotArrived(const std::vector<TreeEntry>& list, const std::string& target) {
  size_t missing = 0;
  for (const TreeEntry& e : list) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!ExactGetFileAttributesEx(dirpath::Join(target, e.path).c_str(), GetFileExInfoStandard, &data) ||
        ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != e.directory) {
      ++missing;
      continue;
    }
    if (e.directory) continue;
    const uint64_t size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const uint64_t time = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    const uint64_t apart = time > e.writeTime ? time - e.writeTime : e.writeTime - time;
    if (size != e.size || apart > copy_rules::kSame2SecTolerance) ++missing;
  }
  return missing;
}

// The copy engine's progress, whose stop also answers to the run's stop button.
class RunProgress : public CopyProgress {
 public:
  RunProgress(std::unique_ptr<CopyProgress> inner, SyncStatus& status) : inner_(std::move(inner)), status_(status) {}
  void SetNames(const char* source, const char* target) override { inner_->SetNames(source, target); }
  void SetFileProgress(double size, double done) override { inner_->SetFileProgress(size, done); }
  void SetOverall(double total, double done) override { inner_->SetOverall(total, done); }
  void SetDiskUsage(double freeBytes, double capacity) override { inner_->SetDiskUsage(freeBytes, capacity); }
  void CountOne() override {
    inner_->CountOne();
    status_.Copying();
  }
  void SetInfo(const char* text) override { inner_->SetInfo(text); }
  bool PollAbort() override { return inner_->PollAbort() || status_.StopPressed(); }
  void ClearAbort() override {
    inner_->ClearAbort();
    status_.ClearStop();
  }
  void RedrawNow() override { inner_->RedrawNow(); }
  DWORD Milliseconds() override { return inner_->Milliseconds(); }

 private:
  std::unique_ptr<CopyProgress> inner_;
  SyncStatus& status_;
};

// The copy engine's dialogs, with the progress tied to the run's status.
class RunAsker : public CopyAsker {
 public:
  explicit RunAsker(SyncStatus& status) : inner_(DialogCopyAsker()), status_(status) {}
  std::unique_ptr<CopyProgress> OpenProgress(HWND owner, const char* verb, int total) override {
    std::unique_ptr<CopyProgress> progress = inner_.OpenProgress(owner, verb, total);
    if (!progress) return progress;
    return std::make_unique<RunProgress>(std::move(progress), status_);
  }
  bool AskOverwrite(HWND owner, OverwriteQuestion& question) override { return inner_.AskOverwrite(owner, question); }
  bool AskFileName(HWND owner, const char* title, const char* label, char* name, size_t size) override {
    return inner_.AskFileName(owner, title, label, name, size);
  }
  void ShowLog(HWND owner, const char* text) override { inner_.ShowLog(owner, text); }

 private:
  CopyAsker& inner_;
  SyncStatus& status_;
};

// Copies list from one side to the other; false when the copy was stopped. *failed counts what
// did not arrive.
bool CopyList(HWND owner, SyncStatus& status, const std::vector<TreeEntry>& list, const std::string& from,
              const std::string& to, int method, size_t* failed) {
  if (list.empty()) return true;
  RunAsker asker(status);
  const CopyOptions options = g_process.settings ? CopyOptions::From(*g_process.settings) : CopyOptions();
  const bool ran =
      CopyMarkedFilesWith(asker, options, owner, EntriesOf(list), from.c_str(), to.c_str(), kCopyKeepPaths, method) != 0;
  *failed += NotArrived(list, to);
  return ran;
}

// Deletes from target what the source lacks, except directories that hold a link that stays;
// *failed counts what is still there afterwards.
bool DeleteMissing(HWND owner, const std::vector<TreeEntry>& list, const std::string& target,
                   const std::vector<std::string>& links, size_t* failed) {
  DeleteList items;
  for (const TreeEntry& t : list) {
    if (t.directory && sync_rules::HoldsAny(t.path, links)) continue;
    const std::string path = dirpath::Join(target, t.path);
    items.push_back(DeleteItem{path, ExactGetFileAttributes(path.c_str())});
  }
  if (items.empty()) return true;
  DeleteOptions noQuestions;
  noQuestions.checkDirectories = noQuestions.checkProtected = false;
  // The list holds every level already (links excluded): nothing more is looked for below it.
  const bool ran = DeleteEntries(owner, items, target.c_str(), noQuestions, true, true) != 0;
  for (const DeleteItem& item : items)
    if (ExactGetFileAttributes(item.path.c_str()) != INVALID_FILE_ATTRIBUTES) ++*failed;
  return ran;
}

// How many of the entries the target holds beyond the source the source has after all, asked
// by name. A listing that failed part-way may end as if it were complete, and the entries it
// did not hand out must not be deleted from the target for lack of a source.
size_t PresentAtSource(const std::vector<TreeEntry>& list, const std::string& source) {
  size_t present = 0;
  for (const TreeEntry& t : list)
    if (ExactGetFileAttributes(dirpath::Join(source, t.path).c_str()) != INVALID_FILE_ATTRIBUTES) ++present;
  return present;
}

// The directory exists (made after the question when it did not, *made then tells so); false
// otherwise.
bool Ready(HWND owner, const std::string& dir, bool* made) {
  *made = false;
  if (dirpath::IsRoot(dir) || IsDirectoryPath(dir.c_str())) return true;
  if (FileExists(dir.c_str())) {
    W_MessageBox(owner, Format("ディレクトリ指定が不適切です\n\n%s", dir).c_str(), "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (W_MessageBox(owner, Format("ディレクトリが存在しません。\n作成しますか？\n\n%s", dir).c_str(), "ディレクトリ同期",
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  return *made = MakeDirectories(dir.c_str(), owner);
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
  SyncDialog(W_Win* owner, DirectoryChooser* choosers, const std::string& start, SyncAnswer* answer)
      : W_ModalDlg("DialogGetSync", owner), choosers_(choosers), start_(start), answer_(answer) {}

  void SetupDialog() override {
    std::string bytes;
    if (ReadWholeFile(RegistrationFile().c_str(), &bytes)) entries_ = sync_rules::ParseRegistrations(bytes);
    for (const std::string& line : RunningDirectories(start_.c_str())) {
      SendDlgItemMessageA(hwnd, IDC_SYNC_DIR1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      SendDlgItemMessageA(hwnd, IDC_SYNC_DIR2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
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
      case IDC_SYNC_BROWSE1:
        if (choosers_) choosers_->BrowseIntoField(this, IDC_SYNC_DIR1, start_.c_str());
        return 1;
      case IDC_SYNC_BROWSE2:
        if (choosers_) choosers_->BrowseIntoField(this, IDC_SYNC_DIR2, start_.c_str());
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

  DirectoryChooser* choosers_;
  std::string start_;
  SyncAnswer* answer_;
  std::vector<sync_rules::Registration> entries_;
};

}  // namespace

int Synchronize(HWND owner, const std::string& dir1, const std::string& dir2, uint32_t mode, uint32_t options) {
  // Before the question that may make a side, and again once both exist.
  if (Overlap(owner, dir1, dir2)) return 0;
  bool made1 = false, made2 = false;
  if (!Ready(owner, dir1, &made1) || !Ready(owner, dir2, &made2)) return 0;
  if (Overlap(owner, dir1, dir2)) return 0;
  const bool backwards = mode == sync_rules::kTwoToOne;
  const std::string& source = backwards ? dir2 : dir1;
  const std::string& target = backwards ? dir1 : dir2;
  // A source made just now (one that vanished, or a mistyped name) is empty: one way it has
  // nothing to give, and the deletion would empty the target.
  if (mode != sync_rules::kBothWays && (backwards ? made2 : made1) && (options & sync_rules::kDeleteMissing)) {
    W_MessageBox(owner, Format("同期元のディレクトリは作成したばかりで空です\n同期先からは何も削除しません\n\n%s", source).c_str(),
                 "ディレクトリ同期", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  SyncStatus status(W_Win::GetWin(owner), dir1, dir2);
  std::vector<TreeEntry> a, b;
  OtherSide targetSide, sourceSide;
  targetSide.known = GetFileId(target.c_str(), &targetSide.id);
  sourceSide.known = GetFileId(source.c_str(), &sourceSide.id);
  if (!ListTree(owner, source, status, targetSide, &a) || !ListTree(owner, target, status, sourceSide, &b)) {
    if (targetSide.met || sourceSide.met) RefuseOverlap(owner, dir1, dir2);
    return 0;
  }
  const std::vector<std::string> links = sync_rules::SetAsideLinks(&a, &b);
  std::string clash;
  if (sync_rules::CompareTrees(&a, &b, mode, options, 0, &clash) == sync_rules::Compare::kNameClash) {
    W_MessageBox(owner,
                 Format("同期先に同一の名前で各々ファイルとディレクトリが存在します\nどちらかの名前を変更して下さい\n\n%s", clash).c_str(),
                 "Error!", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  status.FilesStage();
  // What the run is to do; a stopped run reports how much of it was done.
  const bool deletions = mode != sync_rules::kBothWays && (options & sync_rules::kDeleteMissing) && !b.empty();
  const size_t planned = a.size() + (mode == sync_rules::kBothWays || deletions ? b.size() : 0);
  size_t failed = 0, notRun = 0;
  bool deletionsSkipped = false, ran = true;
  if (mode == sync_rules::kBothWays) {
    ran = CopyList(owner, status, a, dir1, dir2, 5, &failed);
    if (ran)
      ran = CopyList(owner, status, b, dir2, dir1, 5, &failed);
    else
      notRun = b.size();
  } else {
    const int method = (options & sync_rules::kOverwriteAlways) ? 6 : 5;
    ran = CopyList(owner, status, a, source, target, method, &failed);
    // What the target holds beyond the source goes only once the source has fully arrived,
    // and only when the source, asked by name, lacks it indeed.
    if (deletions) {
      if (ran) failed += PresentAtSource(b, source);
      deletionsSkipped = !ran || failed > 0;
      if (!deletionsSkipped)
        ran = DeleteMissing(owner, b, target, links, &failed);
      else if (!ran)
        notRun = b.size();
    }
  }
  if (!ran) {
    const size_t left = std::min(planned, failed + notRun);
    W_MessageBox(owner, sync_rules::StoppedReport(planned - left, left, deletionsSkipped).c_str(), "ディレクトリ同期",
                 MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  const std::string report = sync_rules::RunReport(failed, deletionsSkipped, links);
  if (!report.empty())
    W_MessageBox(owner, report.c_str(), "ディレクトリ同期", MB_OK | (failed ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
  return failed ? 0 : 1;
}

OperationOutcome RunSyncCommand(const OperationRequest& request) {
  OperationOutcome outcome;
  if (!OperationAllowed(request, "ディレクトリの同期")) return outcome;
  SyncAnswer answer;
  SyncDialog dialog(request.window, request.choosers, request.mode == ListingMode::Directory ? request.directory : "", &answer);
  if (!dialog.Create() || dialog.result != IDOK) return outcome;
  Synchronize(request.owner, answer.dir1, answer.dir2, answer.mode, answer.options);
  outcome.refresh = OperationOutcome::Refresh::Reread;
  return outcome;
}
