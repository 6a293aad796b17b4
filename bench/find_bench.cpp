// The whole find command over a tree of 100,000 entries (100 directories of 1,000 files), timed
// from the OK of the search dialog to the results window showing the hits: the walk with its
// status window, config\TovFind.TFL written, the results window reading it. The baseline, in the
// same run, is a bare recursive FindFirstFileA/FindNextFileA walk that picks the same names and
// writes the same list file. Both lists are checked against the names the tree was made with;
// the results window must show every hit. Warm cache; the sides take turns.
// Run with: scripts/bench.sh find_bench [FILES] [RUNS]   (FILES 100000 by default, RUNS 3)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_host.h"
#include "bench/bench_support.h"
#include "core/list_file.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/list/dialog_choosers.h"
#include "filer/list/file_list_window.h"
#include "filer/list/find_results_window.h"
#include "filer/list/listing_read.h"
#include "filer/ops/find_dialog_ids.h"
#include "filer/ops/find_files.h"
#include "filer/ops/find_status.h"
#include "framework/w_msgbox.h"
#include "framework/w_win.h"

namespace {

constexpr int kDirectories = 100;
constexpr char kPattern[] = "*.txt";

std::string DirName(int d) {
  char name[16];
  std::snprintf(name, sizeof name, "d%03d", d);
  return name;
}

std::string FileName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "f%06d.%s", i, i % 5 ? "dat" : "txt");
  return name;
}

bool MakeTree(const std::string& dir, int files) {
  CreateDirectoryA(dir.c_str(), nullptr);
  for (int d = 0; d < kDirectories; ++d) {
    const std::string sub = dir + "\\" + DirName(d);
    CreateDirectoryA(sub.c_str(), nullptr);
    for (int i = d; i < files; i += kDirectories) {
      HANDLE f = CreateFileA((sub + "\\" + FileName(i)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      if (f == INVALID_HANDLE_VALUE) return false;
      CloseHandle(f);
    }
  }
  return true;
}

// The hits the tree was made with (every fifth file), sorted: the oracle of both sides.
std::vector<std::string> ExpectedHits(int files) {
  std::vector<std::string> hits;
  for (int i = 0; i < files; i += 5) hits.push_back(DirName(i % kDirectories) + "\\" + FileName(i));
  std::sort(hits.begin(), hits.end());
  return hits;
}

std::string ReadWhole(const std::string& path) {
  std::string bytes;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  char block[65536];
  DWORD got = 0;
  while (ReadFile(f, block, sizeof block, &got, nullptr) && got) bytes.append(block, got);
  CloseHandle(f);
  return bytes;
}

// A list file's header line and its lines sorted (the walks need not meet the names in one order).
std::pair<std::string, std::vector<std::string>> ListOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  std::string header;
  if (!lines.empty()) {
    header = lines.front();
    lines.erase(lines.begin());
  }
  std::sort(lines.begin(), lines.end());
  return {header, lines};
}

// The baseline: the walk picking *.txt files, their paths below root gathered and written.
void BareWalk(const std::string& dir, const std::string& shown, std::string* text) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!std::strcmp(data.cFileName, ".") || !std::strcmp(data.cFileName, "..")) continue;
    const std::string relative = shown.empty() ? data.cFileName : shown + "\\" + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      BareWalk(dir + "\\" + data.cFileName, relative, text);
      continue;
    }
    const size_t n = std::strlen(data.cFileName);
    if (n > 4 && lstrcmpiA(data.cFileName + n - 4, ".txt") == 0) *text += relative + "\r\n";
  } while (FindNextFileA(h, &data));
  FindClose(h);
}

bool BareFind(const std::string& root, const std::string& out) {
  std::string text = std::string(kListFileHeader) + "  <" + root + ">\r\n";
  BareWalk(root, "", &text);
  HANDLE f = CreateFileA(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD wrote = 0;
  const bool ok = WriteFile(f, text.data(), DWORD(text.size()), &wrote, nullptr) && wrote == text.size();
  return CloseHandle(f) && ok;
}

// What the user does and sees, driven by the activation of the command's windows: the search
// dialog gets the pattern and OK (the clock starts), the results window is where it stops; it
// is closed with Esc.
struct Run {
  double okAt = 0, shownAt = 0;
  int rows = -1;
};
Run g_run;
HHOOK g_hook = nullptr;

LRESULT CALLBACK Drive(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (GetDlgItem(window, IDC_FIND_PATTERNS) && g_run.okAt == 0) {
      SetDlgItemTextA(window, IDC_FIND_PATTERNS, kPattern);
      g_run.okAt = bench::Now();
      PostMessageA(window, WM_COMMAND, IDOK, 0);
    } else if (HWND list = GetDlgItem(window, IDC_LISTUP_LIST); list && g_run.shownAt == 0) {
      g_run.shownAt = bench::Now();
      if (auto* control = dynamic_cast<FileListControl*>(W_Win::GetWin(list))) g_run.rows = control->Count();
      PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

int g_boxes = 0;
int CountBox(HWND, const char* text, const char*, UINT) {
  ++g_boxes;
  std::printf("box: %s\n", text ? text : "");
  return IDOK;
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\find_bench";
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const std::string tree = root + "\\tree", config = root + "\\config", bareList = root + "\\bare.TFL";
  CreateDirectoryA(root.c_str(), nullptr);
  CreateDirectoryA(config.c_str(), nullptr);
  if (bench::BareTreeWalk(tree) != unsigned(files + kDirectories)) {
    std::printf("making %d files in %d directories...\n", files, kDirectories);
    std::fflush(stdout);
    bench::Require(MakeTree(tree, files), "could not make the tree");
  }
  const std::vector<std::string> expected = ExpectedHits(files);
  const std::string header = std::string(kListFileHeader) + "  <" + tree + ">";
  sjis::CopyBounded(g_process.configDir, sizeof g_process.configDir, config);
  const std::string results = config + "\\TovFind.TFL";
  SetFindHistories(nullptr, nullptr);
  W_SetMessageBoxFn(CountBox);
  bench::Host host("FindBenchHost", 800, 600);
  OperationRequest request;
  request.owner = host.hwnd;
  request.window = &host;
  request.choosers = &DialogChoosers();
  request.mode = ListingMode::Directory;
  request.directory = tree;
  request.settings = SettingsInForce();
  g_hook = SetWindowsHookExA(WH_CBT, Drive, nullptr, GetCurrentThreadId());

  bench::BareTreeWalk(tree);  // warms the cache for both
  const auto ours = [&] {
    DeleteFileA(results.c_str());
    g_run = Run();
    RunFindCommand(request);
    bench::Require(g_run.okAt > 0 && g_run.shownAt > 0, "the search dialog or the results window did not show");
    bench::Require(g_boxes == 0, "the command asked something");
    const auto list = ListOf(ReadWhole(results));
    bench::Require(list.first == header, "TovFind.TFL names its base as \"" + list.first + "\"");
    bench::Require(list.second == expected, "TovFind.TFL holds " + std::to_string(list.second.size()) +
                                                " hits, not the " + std::to_string(expected.size()) + " expected");
    bench::Require(g_run.rows >= int(expected.size()), "the results window shows " + std::to_string(g_run.rows) +
                                                          " rows for " + std::to_string(expected.size()) + " hits");
    return g_run.shownAt - g_run.okAt;
  };
  const auto bare = [&] {
    DeleteFileA(bareList.c_str());
    const double t = bench::Timed([&] { bench::Require(BareFind(tree, bareList), "the bare list was not written"); });
    const auto list = ListOf(ReadWhole(bareList));
    bench::Require(list.first == header && list.second == expected, "the bare walk wrote a wrong list");
    return t;
  };
  const bench::Sides sides = bench::Alternate(runs, ours, bare);
  // Where the time goes: the walk with its status window alone, and the results window alone
  // on the list the last run wrote (opened until it shows).
  find_rules::Criteria criteria;
  criteria.patterns = kPattern;
  const double walk = bench::Best(runs, [&] {
    FindStatus status(&host);
    bench::Require(FindFiles({tree}, tree, criteria, false, false, &status).size() == expected.size(), "the walk alone");
  });
  double window = 1e30;
  for (int i = 0; i < runs; ++i) {
    g_run = Run();
    g_run.okAt = 1;  // no search dialog here
    const double t0 = bench::Now();
    FoundHit hit;
    ShowFindResults(&host, results, &hit);
    bench::Require(g_run.shownAt > 0, "the results window alone did not show");
    window = std::min(window, g_run.shownAt - t0);
  }
  FileEntryList read;
  ClassifyOptions classes;
  ReadRequest listRead;
  listRead.path = results.c_str();
  listRead.classes = &classes;
  const double reading = bench::Best(runs, [&] { ReadListFile(read, listRead); });
  UnhookWindowsHookEx(g_hook);
  std::printf("%zu hits among %d files, shown in %d rows\n", expected.size(), files, g_run.rows);
  std::printf("the whole find command (OK to the results window): bare walk writing the list %.3f s, Tovak %.3f s, "
              "ratio %.2f (goal <= 1.30)\n",
              sides.bare, sides.ours, sides.Ratio());
  std::printf("  of which the walk with its status window %.3f s, the results window (from its call until it shows) "
              "%.3f s, in which reading the list %.3f s\n", walk, window, reading);
  return 0;
}
