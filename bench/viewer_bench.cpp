// The viewer's loading and search against bare loops in the same run, warm cache:
//  - full load and index of a text file (200 MB) against a bare ReadFile loop (goal <= 2);
//  - a file of one single line against one of normal lines of the same size (50 MB, goal <= 2);
//  - search for an absent string in a large file (1 GiB) against a memchr scan (goal <= 2);
//  - the first screen of the large file (median, goal < 0.3 s) and the peak working set.
// The files are made under Z:\tmp and removed at the end.
// Run with: scripts/bench.sh viewer_bench [LOAD_MB] [LINE_MB] [LARGE_MB] [RUNS]
//           (200, 50, 1024 and 3 by default)
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "framework/w_app.h"
#include "viewer/text_view.h"
#include "viewer/viewer_frame.h"

namespace {

constexpr uint32_t kBlock = 1 << 20;

// A file of `megabytes` MiB: Shift-JIS lines of about `lineBytes` bytes, or one line without
// any line end when lineBytes is 0; with binary, a zero byte at its start makes it binary.
bool MakeText(const std::string& path, uint32_t megabytes, uint32_t lineBytes, bool binary = false) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  std::string block;
  const std::string words = "表示テスト text\tソフトウェア 12345 ";
  uint32_t column = 0;
  while (block.size() < kBlock) {
    block += words;
    column += uint32_t(words.size());
    if (lineBytes && column >= lineBytes) {
      block += "\r\n";
      column = 0;
    }
  }
  block.resize(kBlock);
  if (lineBytes) block[kBlock - 1] = '\n';  // each block ends its line
  bool ok = true;
  for (uint32_t i = 0; i < megabytes && ok; ++i) {
    DWORD put = 0;
    block[0] = binary && i == 0 ? '\0' : block[1];
    ok = WriteFile(f, block.data(), kBlock, &put, nullptr) && put == kBlock;
  }
  CloseHandle(f);
  return ok;
}

// The baseline: the whole file read into one buffer in 1 MiB reads.
std::vector<char> BareRead(const std::string& path) {
  std::vector<char> data;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return data;
  data.resize(GetFileSize(f, nullptr));
  size_t at = 0;
  DWORD got = 0;
  while (at < data.size() && ReadFile(f, &data[at], DWORD(std::min<size_t>(kBlock, data.size() - at)), &got, nullptr) &&
         got > 0)
    at += got;
  CloseHandle(f);
  return data;
}

// Runs one message of the thread, or waits a little for one.
void RunOneMessage() {
  MSG msg;
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  } else {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

struct Load {
  double firstScreen = 0;  // until the first window of rows is indexed
  double whole = 0;        // until loading has ended
  uint32_t rows = 0;
};

// Opens the file in a viewer frame and runs its message loop until loading has ended; the frame
// stays for a search when asked for.
Load ViewerLoad(const std::string& programDir, const std::string& path, ViewerFrame** keep = nullptr) {
  Load load;
  const std::string line = "/P=0,0,800,600 \"" + path + "\"";
  const double t0 = bench::Now();
  ViewerFrame* frame = new ViewerFrame(programDir, line.c_str());
  frame->doNotQuit = 1;
  TextView* view = frame->view();
  while (!view->LoadEnded()) {
    if (!load.firstScreen && view->RowCount() > view->VisibleRows()) load.firstScreen = bench::Now() - t0;
    RunOneMessage();
  }
  load.whole = bench::Now() - t0;
  if (!load.firstScreen) load.firstScreen = load.whole;
  load.rows = view->RowCount();
  if (keep) {
    *keep = frame;
  } else {
    DestroyWindow(frame->hwnd);
    delete frame;
  }
  return load;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  W_TheApp.instance = GetModuleHandleA(nullptr);
  const uint32_t loadMb = argc > 1 ? std::atoi(argv[1]) : 200;
  const uint32_t lineMb = argc > 2 ? std::atoi(argv[2]) : 50;
  const uint32_t largeMb = argc > 3 ? std::atoi(argv[3]) : 1024;
  const int runs = argc > 4 ? std::atoi(argv[4]) : 3;
  const std::string dir = "Z:\\tmp\\tovview_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA((dir + "\\Config").c_str(), nullptr);
  const std::string binary = dir + "\\load.bin";
  const std::string text = dir + "\\load.txt", lines = dir + "\\lines.txt", single = dir + "\\single.txt",
                    large = dir + "\\large.txt";
  std::printf("making the files in %s...\n", dir.c_str());
  std::fflush(stdout);
  if (!MakeText(text, loadMb, 60) || !MakeText(binary, loadMb, 60, true) || !MakeText(lines, lineMb, 60) || !MakeText(single, lineMb, 0) ||
      !MakeText(large, largeMb, 60)) {
    std::printf("could not make the files\n");
    return 1;
  }

  // Full load and index against the bare read.
  BareRead(text);  // warms the cache
  for (int i = 0; i < runs; ++i) {
    const double bare = bench::Best(1, [&] { BareRead(text); });
    const Load ours = ViewerLoad(dir, text);
    std::printf("load %u MB: bare ReadFile %.3f s, TovView %.3f s (%u rows), ratio %.2f (goal <= 2.00)\n", loadMb, bare,
                ours.whole, ours.rows, ours.whole / bare);
    std::fflush(stdout);
  }

  // The same size in binary mode: loading without a row index.
  for (int i = 0; i < runs; ++i) {
    const double bare = bench::Best(1, [&] { BareRead(binary); });
    const Load ours = ViewerLoad(dir, binary);
    std::printf("load %u MB binary: bare ReadFile %.3f s, TovView %.3f s, ratio %.2f (goal <= 2.00)\n", loadMb, bare,
                ours.whole, ours.whole / bare);
    std::fflush(stdout);
  }

  // One long line against normal lines of the same size.
  for (int i = 0; i < runs; ++i) {
    const Load normal = ViewerLoad(dir, lines);
    const Load one = ViewerLoad(dir, single);
    std::printf("%u MB as one line %.3f s (%u rows), as lines %.3f s (%u rows), ratio %.2f (goal <= 2.00)\n", lineMb,
                one.whole, one.rows, normal.whole, normal.rows, one.whole / normal.whole);
    std::fflush(stdout);
  }

  // The large file: the first screen, then a search for what is not there.
  std::vector<double> firstScreens;
  // Beyond this the address space of the 32-bit program holds the viewer's copy only: the
  // memchr baseline is left out.
  const bool withBaseline = largeMb <= 1536;
  if (withBaseline) BareRead(large);
  for (int i = 0; i < runs; ++i) {
    ViewerFrame* frame = nullptr;
    const Load load = ViewerLoad(dir, large, &frame);
    firstScreens.push_back(load.firstScreen);
    std::printf("large %u MB: first screen %.3f s, loaded %.3f s (%u rows)\n", largeMb, load.firstScreen, load.whole,
                load.rows);
    const std::string absent = "absent-string-XYZ";
    TextView* view = frame->view();
    view->SetFindText(absent, false);
    const double t0 = bench::Now();
    const bool found = view->Search(true);
    const double ours = bench::Now() - t0;
    DestroyWindow(frame->hwnd);
    delete frame;
    if (!withBaseline) {
      std::printf("search %u MB for an absent string: TovView %.3f s (%s)\n", largeMb, ours, found ? "found" : "not found");
      continue;
    }
    std::vector<char> bytes = BareRead(large);
    const double t1 = bench::Now();
    size_t hits = 0;
    for (const char* p = bytes.data(); (p = static_cast<const char*>(
                                            std::memchr(p, absent[0], bytes.data() + bytes.size() - p))) != nullptr;
         ++p)
      hits += std::memcmp(p, absent.data(), std::min<size_t>(absent.size(), bytes.data() + bytes.size() - p)) == 0;
    const double bare = bench::Now() - t1;
    std::printf("search %u MB for an absent string: memchr scan %.3f s (%zu hits), TovView %.3f s (%s), ratio %.2f "
                "(goal <= 2.00)\n",
                largeMb, bare, hits, ours, found ? "found" : "not found", ours / bare);
    std::fflush(stdout);
  }
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("first screen of %u MB: median %.3f s of %d runs (goal < 0.300); peak working set %.1f MiB\n", largeMb,
              Median(firstScreens), runs, double(memory.PeakWorkingSetSize) / (1 << 20));
  for (const std::string& f : {text, binary, lines, single, large}) DeleteFileA(f.c_str());
  DeleteFileA((dir + "\\Config\\TovView.ini").c_str());  // the frames' settings
  RemoveDirectoryA((dir + "\\Config").c_str());
  RemoveDirectoryA(dir.c_str());
  return 0;
}
