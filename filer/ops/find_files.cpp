/*
 * Runs the file search command. FindDialog gathers a FindRequest, and FindFiles walks each root
 * through WalkTree while a FindStatus counts the entries and holds the stop flag. The hits are
 * written as a list file to the results file in the config folder, and the hit the chooser picks
 * there becomes the outcome. The combo boxes are filled from histories reached through two
 * function pointers, which the tests may swap. The marker text kMarkedRoots in the directory field
 * makes the marked directories of the listing the roots, with the current directory as their base.
 */
#include "filer/ops/find_files.h"

#include <windows.h>

#include "core/dir_path.h"
#include "core/history.h"
#include "core/list_file.h"
#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/jump_list.h"
#include "filer/app/main_window.h"
#include "filer/app/process_state.h"
#include "filer/ops/choosers.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/find_dialog_ids.h"
#include "filer/ops/find_status.h"
#include "filer/ops/tree_walk.h"
#include "framework/w_dlg.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"

// Stands in the directory field in place of a path. Accept and SearchIntoResults compare the field
// text with it exactly, so any edit turns it into an ordinary path.
const char kMarkedRoots[] = "マークディレクトリ／マークファイル";

namespace {

HistoryList* FindHistory() { return OwnHistory(settings_io::kFindHistory); }
HistoryList* PathHistory() { return OwnHistory(settings_io::kPathHistory); }
// The pointers are called on each use rather than once, so SetFindHistories takes effect at once.
// A null pointer leaves the combo box empty and the pattern unrecorded.
HistoryList* (*g_patterns)() = FindHistory;
HistoryList* (*g_paths)() = PathHistory;

constexpr size_t kField = 304;

// GetDlgItemTextA returns the count of characters copied without the terminator, so the resize
// trims the buffer to the text; longer text is cut to size - 1 characters.
std::string ItemText(HWND dialog, int id, size_t size = kField) {
  std::string text(size, '\0');
  text.resize(GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(size)));
  return text;
}

void Fill(HWND dialog, int id, HistoryList* history) {
  if (!history) return;
  for (size_t i = 0; i < history->Count(); ++i)
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(history->At(i).c_str()));
}

// Builds a FILETIME value from year, month, day, hour, minute and second taken as local time with
// no zone conversion, so it compares with the local last-write times Walk makes. UINT64_MAX marks
// a time that SystemTimeToFileTime rejects, such as month 13.
uint64_t LocalFileTime(const uint32_t v[6]) {
  SYSTEMTIME t = {};
  t.wYear = WORD(v[0]);
  t.wMonth = WORD(v[1]);
  t.wDay = WORD(v[2]);
  t.wHour = WORD(v[3]);
  t.wMinute = WORD(v[4]);
  t.wSecond = WORD(v[5]);
  FILETIME f;
  if (!SystemTimeToFileTime(&t, &f)) return UINT64_MAX;
  return (uint64_t(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

class FindDialog : public W_ModalDlg {
 public:
  FindDialog(W_Win* owner, DirectoryChooser* choosers, const std::string& root, FindRequest* request)
      : W_ModalDlg("DialogGetFindFile", owner), choosers_(choosers), root_(root), request_(request) {}

  void SetupDialog() override {
    Fill(hwnd, IDC_FIND_PATTERNS, g_patterns ? g_patterns() : nullptr);
    Fill(hwnd, IDC_FIND_DIR, g_paths ? g_paths() : nullptr);
    // The histories fill the drop-down lists first; the edit texts set afterwards are the start
    // values, "*.*" and the starting root.
    SetDlgItemTextA(hwnd, IDC_FIND_PATTERNS, "*.*");
    SetDlgItemTextA(hwnd, IDC_FIND_DIR, root_.c_str());
    for (const std::string& line : RunningDirectories(root_.c_str()))
      SendDlgItemMessageA(hwnd, IDC_FIND_RUNNING, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The jump menu needs the main window's list.
    EnableWindow(GetDlgItem(hwnd, IDC_FIND_JUMP), JumpMenuAvailable());
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The range runs from 1980-01-01 00:00:00 to today at 23:59:59, so ticking the date check with
    // untouched fields passes every file written up to the end of today.
    const WORD from[6] = {1980, 1, 1, 0, 0, 0};
    const WORD to[6] = {now.wYear, now.wMonth, now.wDay, 23, 59, 59};
    for (int i = 0; i < 6; ++i) {
      SetDlgItemInt(hwnd, IDC_FIND_DATE_FROM + i, from[i], FALSE);
      SetDlgItemInt(hwnd, IDC_FIND_DATE_TO + i, to[i], FALSE);
    }
    SetDlgItemTextA(hwnd, IDC_FIND_SIZE_MIN, "0");
    SetDlgItemTextA(hwnd, IDC_FIND_SIZE_MAX, "1G");
    startFocusId = IDC_FIND_PATTERNS;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == IDC_FIND_BROWSE) {
      if (choosers_) choosers_->BrowseIntoField(this, IDC_FIND_DIR, root_.c_str());
      return 1;
    }
    if (id == IDC_FIND_TREE) {
      if (choosers_) choosers_->ChooseIntoField(this, IDC_FIND_DIR, root_.c_str());
      return 1;
    }
    if (id == IDC_FIND_JUMP) {
      ChooseJumpIntoField(hwnd, IDC_FIND_DIR);
      return 1;
    }
    // A pick in the list of running directories copies its line into the directory field, but only
    // when the line fits the buffer with its terminator (length below kField).
    if (id == IDC_FIND_RUNNING && notifyCode == LBN_SELCHANGE) {
      const LRESULT index = SendDlgItemMessageA(hwnd, IDC_FIND_RUNNING, LB_GETCURSEL, 0, 0);
      const LRESULT length = SendDlgItemMessageA(hwnd, IDC_FIND_RUNNING, LB_GETTEXTLEN, index, 0);
      if (index != LB_ERR && length != LB_ERR && static_cast<size_t>(length) < kField) {
        char line[kField] = {};
        SendDlgItemMessageA(hwnd, IDC_FIND_RUNNING, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
        SetDlgItemTextA(hwnd, IDC_FIND_DIR, line);
      }
      return 1;
    }
    // A refused OK returns 1, so the dialog stays open for a correction. Other commands, and OK
    // once accepted, go to the base class.
    if (id == IDOK && !Accept()) return 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  bool Checked(int id) const { return IsDlgButtonChecked(hwnd, id) == BST_CHECKED; }
  bool Refuse(const char* text) {
    W_MessageBox(hwnd, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }

  // Reads the controls into a FindRequest and writes *request_ only when every ticked section
  // parses; a message box explains each refusal. With "last result" ticked nothing else is read,
  // so the request carries default criteria and an empty root.
  bool Accept() {
    FindRequest r;
    r.lastResult = Checked(IDC_FIND_LAST_RESULT);
    if (r.lastResult) {
      *request_ = r;
      return true;
    }
    find_rules::Criteria& c = r.criteria;
    c.patterns = ItemText(hwnd, IDC_FIND_PATTERNS);
    if (c.patterns.empty()) return Refuse("ファイル名を指定してください");
    // The pattern enters the history before the date, size and directory checks, so it is kept
    // even when one of them refuses.
    if (HistoryList* h = g_patterns ? g_patterns() : nullptr) h->Add(c.patterns);
    c.includeDirs = Checked(IDC_FIND_DIRS);
    if ((c.dateOn = Checked(IDC_FIND_DATE_ON))) {
      std::string from[6], to[6];
      for (int i = 0; i < 6; ++i) {
        from[i] = ItemText(hwnd, IDC_FIND_DATE_FROM + i, 16);
        to[i] = ItemText(hwnd, IDC_FIND_DATE_TO + i, 16);
      }
      uint32_t a[6], b[6];
      const bool rows = find_rules::ParseDateRow(from, a) && find_rules::ParseDateRow(to, b);
      c.dateFrom = rows ? LocalFileTime(a) : UINT64_MAX;
      c.dateTo = rows ? LocalFileTime(b) : UINT64_MAX;
      // Refused when a field does not parse, when a row is not a valid time, or when the from row
      // is later than the to row.
      if (!rows || c.dateFrom == UINT64_MAX || c.dateTo == UINT64_MAX || c.dateFrom > c.dateTo)
        return Refuse("日付の入力が不適切です\n（年は1980以降としてください）");
    }
    if ((c.sizeOn = Checked(IDC_FIND_SIZE_ON))) {
      // Both sizes must parse with find_rules::ParseSize (the max field starts at "1G"), and min
      // must not exceed max.
      if (!find_rules::ParseSize(ItemText(hwnd, IDC_FIND_SIZE_MIN, 64), &c.sizeMin) ||
          !find_rules::ParseSize(ItemText(hwnd, IDC_FIND_SIZE_MAX, 64), &c.sizeMax) || c.sizeMin > c.sizeMax)
        return Refuse("サイズの入力が不適切です");
    }
    if ((c.attrOn = Checked(IDC_FIND_ATTR_ON))) {
      const struct {
        int id;
        uint32_t bit;
      } kBits[] = {{IDC_FIND_ATTR_READONLY, 0x1}, {IDC_FIND_ATTR_HIDDEN, 0x2}, {IDC_FIND_ATTR_SYSTEM, 0x4},
                   {IDC_FIND_ATTR_ARCHIVE, 0x20}};
      // Each ticked box adds its Windows attribute bit: read-only 0x1, hidden 0x2, system 0x4,
      // archive 0x20. With none ticked, the mask stays at the Criteria default.
      for (const auto& b : kBits)
        if (Checked(b.id)) c.attrMask |= b.bit;
    }
    r.root = ItemText(hwnd, IDC_FIND_DIR);
    // Any text but the marker is completed against the starting root, so a relative entry names a
    // directory below it. An empty result, or a path that is not a directory, is refused with the
    // typed text shown.
    if (r.root != kMarkedRoots) {
      r.root = CompleteDirectory(r.root.c_str(), root_.c_str());
      if (r.root.empty() || !IsDirectoryPath(r.root.c_str())) {
        char text[512];
        sjis::FormatBounded(text, sizeof text, "検索ディレクトリーがありません\n%s", ItemText(hwnd, IDC_FIND_DIR).c_str());
        return Refuse(text);
      }
    }
    *request_ = r;
    return true;
  }

  DirectoryChooser* choosers_;
  std::string root_;
  FindRequest* request_;
};

// The hits below directory, named with shownPrefix in front of their path below it. Links are
// not entered: a loop would recurse, and a tree outside is not below the root.
void Walk(const std::string& directory, const std::string& shownPrefix, const find_rules::Criteria& c, bool showSystem,
          bool showHidden, FindStatus* status, std::vector<std::string>* hits) {
  // The local time is asked of the system only when a date is searched for.
  FILETIME local = {};
  // Returns false for an entry left out as system or hidden, and once the status says to stop.
  // Entries dropped by the hidden and system filters never reach Met, so the counts leave them
  // out.
  auto visit = [&](const std::string& relative, const WIN32_FIND_DATAA& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) && !showSystem) return false;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !showHidden) return false;
    const bool dir = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (status && status->Met(dir)) return false;
    // Without a date search, local stays zero and the time passed on is 0. With one, each entry's
    // last write time is turned into local time to compare with dateFrom and dateTo.
    if (c.dateOn) FileTimeToLocalFileTime(&found.ftLastWriteTime, &local);
    const uint64_t time = (uint64_t(local.dwHighDateTime) << 32) | local.dwLowDateTime;
    // The size is built as a double from its two halves: high 1 and low 5 give 4294967301.
    const double size = found.nFileSizeHigh * 4294967296.0 + found.nFileSizeLow;
    if (find_rules::IsHit(c, found.cFileName, dir, time, size, found.dwFileAttributes))
      hits->push_back(shownPrefix.empty() ? relative : dirpath::Join(shownPrefix, relative));
    return true;
  };
  WalkTree(directory, visit, nullptr, status ? status->StopFlag() : nullptr);
}

std::string ResultsFile() {
  char path[MAX_PATH * 2];
  // The results always go to TovFind.TFL in the config folder; RunFindCommand reads the same path
  // back for the chooser.
  ConfigFile("TovFind.TFL", path, sizeof path);
  return path;
}

bool WriteResults(const std::string& base, const std::vector<std::string>& hits) {
  return ReplaceFileContent(ResultsFile().c_str(), FormatListFile(base, hits));
}

}  // namespace

std::vector<std::string> FindFiles(const std::vector<std::string>& roots, const std::string& base,
                                   const find_rules::Criteria& criteria, bool showSystem, bool showHidden,
                                   FindStatus* status) {
  std::vector<std::string> hits;
  // The prefix is base joined with an empty name; the start of each root is compared with it,
  // ignoring case.
  const std::string prefix = dirpath::Join(base, "");
  for (const std::string& root : roots) {
    // A stop ends the loop before the next root, and the hits found so far are returned.
    if (status && status->Stopped()) break;
    // A root below the base keeps its part below the base in front of its hits.
    std::string shown;
    // With base C:\a, root C:\a\b shows its hits as b\…, root C:\a itself shows them relative, and
    // root D:\x keeps its full path in front.
    if (root.size() > prefix.size() && sjis::EqualNoCase(std::string_view(root).substr(0, prefix.size()), prefix))
      shown = root.substr(prefix.size());
    else if (!sjis::EqualNoCase(root, base))
      shown = root;
    Walk(root, shown, criteria, showSystem, showHidden, status, &hits);
  }
  return hits;
}

// Either pointer may be null, which leaves that combo box without a history.
void SetFindHistories(HistoryList* (*patterns)(), HistoryList* (*paths)()) {
  g_patterns = patterns;
  g_paths = paths;
}

namespace {

// The marked directories by their full paths, in the order of the listing.
std::vector<std::string> MarkedDirectories(const OperationRequest& request) {
  std::vector<std::string> marked;
  // Without marks or a listing there are no marked roots, and the dialog opens on the current
  // directory.
  if (!request.marked || !request.listing) return marked;
  for (const FileEntry& e : request.listing->Entries()) {
    // For each marked directory other than the parent entry, every chosen entry with the same mark
    // number gives its path at its own index, since request.paths runs parallel to request.chosen.
    if (e.markSeq == 0 || !e.IsDirectory() || e.IsParent()) continue;
    size_t i = 0;
    for (const FileEntry& chosen : request.chosen.Entries()) {
      if (chosen.markSeq == e.markSeq && i < request.paths.size()) marked.push_back(request.paths[i]);
      ++i;
    }
  }
  return marked;
}

// The search of the request with its status window, the hits written to the results file;
// false when there is nothing to show (said in a box, unless the user stopped the search).
bool SearchIntoResults(const OperationRequest& request, const FindRequest& find, const std::vector<std::string>& marked,
                       const std::string& current) {
  const bool useMarked = find.root == kMarkedRoots;
  const std::vector<std::string> roots = useMarked ? marked : std::vector<std::string>{find.root};
  const std::string base = useMarked ? current : find.root;
  std::vector<std::string> hits;
  bool stopped = false;
  {
    FindStatus status(request.window);
    hits = FindFiles(roots, base, find.criteria, request.showSystem, request.showHidden, &status);
    stopped = status.Stopped();
  }
  // A stopped search shows what it found so far, and nothing when that is nothing.
  if (hits.empty()) {
    if (stopped) return false;
    // The message names the pattern and the base that was searched.
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "検索ファイルは見つかりませんでした\nFile : %s\nPath :%s",
                        find.criteria.patterns.c_str(), base.c_str());
    W_MessageBox(request.owner, text, "Message!", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // Writing replaces the previous results file; if it fails, the error is shown and the command
  // ends.
  if (!WriteResults(base, hits)) {
    W_MessageBox(request.owner, "検索結果を保存できません", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

}  // namespace

OperationOutcome RunFindCommand(const OperationRequest& request) {
  OperationOutcome outcome;
  // The marked directories are offered as the roots.
  const std::vector<std::string> marked = MarkedDirectories(request);
  const std::string current = request.mode == ListingMode::Directory ? request.directory : "";
  FindRequest find;
  // The dialog starts on the marker when the listing has marked directories, otherwise on the
  // current directory, which is empty outside directory mode.
  FindDialog dialog(request.window, request.choosers, marked.empty() ? current : std::string(kMarkedRoots), &find);
  if (!dialog.Create() || dialog.result != IDOK) return outcome;
  if (HWND main = OwnMainWindow()) SendMessageA(main, WM_COMMAND, 0xB117, 0);  // the search history saved
  // With "last result" no search runs, and the chooser opens the results file of the previous
  // search as it stands.
  if (!find.lastResult && !SearchIntoResults(request, find, marked, current)) return outcome;
  FoundHit hit;
  // A cancelled chooser, or no chooser at all, leaves the outcome empty, so the list stays where
  // it was.
  if (!request.choosers || !request.choosers->ChooseFoundHit(request.window, ResultsFile(), &hit)) return outcome;
  // A directory, an archive or a list file is entered; any other file is shown in its directory.
  if (hit.enter) {
    outcome.moveTo = hit.path;
  } else {
    outcome.moveTo = dirpath::ParentOf(hit.path);
    outcome.moveSelect = dirpath::LastComponent(hit.path);
  }
  return outcome;
}
