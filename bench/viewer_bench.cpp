// The viewer against bare programs in the same run, sides alternated, each side's result checked:
//  - loading and indexing a text file (200 MB): a bare ReadFile loop into one 1 MiB buffer that
//    counts the lines, as a process of its own, against TovView.exe from its process start until
//    its caption shows the final row total (goal <= 1.5); the same inside this process (the
//    frame created until loading has ended) against the bare loop in this process;
//  - the same size in binary mode, in process, against the read loop without counting;
//  - a file of one single line against one of normal lines of the same size (50 MB, goal <= 2);
//  - search for an absent string in a large file (1 GiB) against a memchr scan (goal <= 2);
//  - the first screen of a file of almost 4 GiB (sparse but for its first lines): from the
//    frame's creation until the window's rows are indexed, and from TovView.exe's process start
//    until its view shows the first line (goal < 0.2 s), with the peak working set;
//  - follow mode on a file growing by 1 MB a second: the processor time TovView.exe takes, as a
//    share of one core, while it keeps its last line in view (goal < 5 %).
// The files are made under Z:\tmp and removed at the end.
// Run with: scripts/bench.sh viewer_bench [LOAD_MB] [LINE_MB] [LARGE_MB] [RUNS] [FOLLOW_S]
//           (200, 50, 1024, 3 and 10 by default)
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "framework/w_app.h"
#include "viewer/text_view.h"
#include "viewer/viewer_frame.h"

namespace {

constexpr uint32_t kBlock = 1 << 20;
constexpr char kBareCount[] = "--bare-count";

// A file of `megabytes` MiB: Shift-JIS lines of about `lineBytes` bytes, or one line without
// any line end when lineBytes is 0; with binary, a zero byte at its start makes it binary.
// *lines receives the number of line ends written.
bool MakeText(const std::string& path, uint32_t megabytes, uint32_t lineBytes, bool binary = false,
              uint64_t* lines = nullptr) {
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
  const uint64_t perBlock = uint64_t(std::count(block.begin(), block.end(), '\n'));
  bool ok = true;
  for (uint32_t i = 0; i < megabytes && ok; ++i) {
    DWORD put = 0;
    block[0] = binary && i == 0 ? '\0' : block[1];
    ok = WriteFile(f, block.data(), kBlock, &put, nullptr) && put == kBlock;
  }
  CloseHandle(f);
  if (lines) *lines = perBlock * megabytes;
  return ok;
}

// The baselines: the file read through one fixed 1 MiB buffer, its line ends counted (or, as
// binary mode does, the bytes not looked at).
struct BareResult {
  uint64_t bytes = 0;
  uint64_t lines = 0;
};
BareResult BareRead(const std::string& path, bool countLines) {
  static std::vector<char> buffer(kBlock);
  BareResult result;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return result;
  DWORD got = 0;
  while (ReadFile(f, buffer.data(), kBlock, &got, nullptr) && got > 0) {
    result.bytes += got;
    if (countLines) result.lines += uint64_t(std::count(buffer.data(), buffer.data() + got, '\n'));
  }
  CloseHandle(f);
  return result;
}
uint64_t BareCount(const std::string& path) { return BareRead(path, true).lines; }

[[noreturn]] void Fail(const char* what) {
  std::printf("WRONG RESULT: %s\n", what);
  std::fflush(stdout);
  std::exit(2);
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

// Opens the file in a viewer frame and runs its message loop until loading has ended (or, with
// firstScreenOnly, until the window's rows are there); the frame stays for a search when asked.
Load ViewerLoad(const std::string& programDir, const std::string& path, ViewerFrame** keep = nullptr,
                bool firstScreenOnly = false) {
  Load load;
  const std::string line = "/P=0,0,800,600 \"" + path + "\"";
  const double t0 = bench::Now();
  ViewerFrame* frame = new ViewerFrame(programDir, line.c_str());
  frame->doNotQuit = 1;
  TextView* view = frame->view();
  while (!view->LoadEnded()) {
    if (!load.firstScreen && view->RowCount() > view->VisibleRows()) {
      load.firstScreen = bench::Now() - t0;
      if (firstScreenOnly) break;
    }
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

// A program started with a command line; its process handle (null when it did not start).
HANDLE Start(const std::string& exe, const std::string& arguments, const std::string& dir, DWORD* id) {
  std::string line = "\"" + exe + "\" " + arguments;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
    return nullptr;
  CloseHandle(pi.hThread);
  *id = pi.dwProcessId;
  return pi.hProcess;
}

// The bare program as a process: this benchmark started again to count the lines; its exit code
// says whether the count was the expected one.
double BareProcess(const std::string& self, const std::string& path, uint64_t lines, const std::string& dir) {
  const double t0 = bench::Now();
  DWORD id = 0;
  HANDLE process = Start(self, std::string(kBareCount) + " \"" + path + "\" " + std::to_string(lines), dir, &id);
  if (!process) Fail("the bare program did not start");
  WaitForSingleObject(process, INFINITE);
  const double took = bench::Now() - t0;
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  if (code != 0) Fail("the bare program counted other lines");
  return took;
}

HWND FrameOf(DWORD id) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "TovViewMainWin", nullptr); w;
       w = FindWindowExA(nullptr, w, "TovViewMainWin", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == id) return w;
  }
  return nullptr;
}

std::string Caption(HWND w) {
  char text[2048] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
  return text;
}

// The view's window text: the rows it shows.
std::string Shown(HWND frame) {
  HWND view = FindWindowExA(frame, nullptr, "TextBoxWindow", nullptr);
  return view ? Caption(view) : std::string();
}

// Polls until the condition holds (true) or the limit passes (false), a millisecond apart.
bool Await(const std::function<bool()>& done, double limitSeconds) {
  const double t0 = bench::Now();
  while (!done()) {
    if (bench::Now() - t0 > limitSeconds) return false;
    Sleep(1);
  }
  return true;
}

// TovView.exe as the user starts it: a process of its own, from its start until the condition
// on its frame holds. The process is closed afterwards unless *keep takes it.
struct Viewer {
  HANDLE process = nullptr;
  DWORD id = 0;
  HWND frame = nullptr;
  void Close() {
    if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
    if (process && WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
    if (process) CloseHandle(process);
    process = nullptr;
    frame = nullptr;
  }
};

double ViewerProcess(const std::string& dir, const std::string& path, const std::function<bool(HWND)>& done,
                     Viewer* keep = nullptr) {
  Viewer viewer;
  const double t0 = bench::Now();
  viewer.process = Start(dir + "\\TovView.exe", "/P=0,0,800,600 \"" + path + "\"", dir, &viewer.id);
  if (!viewer.process) Fail("TovView.exe did not start");
  const bool reached = Await([&] { return (viewer.frame = FrameOf(viewer.id)) != nullptr && done(viewer.frame); }, 120);
  const double took = bench::Now() - t0;
  if (!reached) {
    std::printf("last caption: %s\n", viewer.frame ? Caption(viewer.frame).c_str() : "(no window)");
    viewer.Close();
    Fail("TovView.exe did not reach its state");
  }
  if (keep) *keep = viewer;
  else viewer.Close();
  return took;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string RowsCaption(const std::string& path, uint64_t rows) {
  char text[64];
  std::snprintf(text, sizeof text, " [%6lu/%6lu]", 1ul, static_cast<unsigned long>(rows));
  return "TovView - " + path + text;
}

// Appends to a file through a handle of its own.
bool Append(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool ok = WriteFile(f, bytes.data(), DWORD(bytes.size()), &put, nullptr) && put == bytes.size();
  CloseHandle(f);
  return ok;
}

double ProcessSeconds(HANDLE process) {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return 0;
  auto seconds = [](const FILETIME& t) { return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7; };
  return seconds(kernel) + seconds(user);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kBareCount) == 0)
    return BareCount(argv[2]) == std::strtoull(argv[3], nullptr, 10) ? 0 : 1;
  W_TheApp.instance = GetModuleHandleA(nullptr);
  const uint32_t loadMb = argc > 1 ? std::atoi(argv[1]) : 200;
  const uint32_t lineMb = argc > 2 ? std::atoi(argv[2]) : 50;
  const uint32_t largeMb = argc > 3 ? std::atoi(argv[3]) : 1024;
  const int runs = argc > 4 ? std::atoi(argv[4]) : 3;
  const int followSeconds = argc > 5 ? std::atoi(argv[5]) : 10;
  std::printf("scripts/bench.sh viewer_bench %u %u %u %d %d\n", loadMb, lineMb, largeMb, runs, followSeconds);
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  const std::string dir = "Z:\\tmp\\tovview_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA((dir + "\\Config").c_str(), nullptr);
  // The rows of a file without wrapping are its lines and the end row: a total known beforehand.
  HANDLE ini = CreateFileA((dir + "\\Config\\TovView.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD put = 0;
  WriteFile(ini, "AutoRet = 0\r\n", 13, &put, nullptr);
  CloseHandle(ini);
  const std::string viewerExe = std::string(self).substr(0, std::string(self).find_last_of('\\')) + "\\..\\dist\\TovView.exe";
  if (!CopyFileA(viewerExe.c_str(), (dir + "\\TovView.exe").c_str(), FALSE)) {
    std::printf("no %s\n", viewerExe.c_str());
    return 1;
  }
  const std::string binary = dir + "\\load.bin";
  const std::string text = dir + "\\load.txt", lines = dir + "\\lines.txt", single = dir + "\\single.txt",
                    large = dir + "\\large.txt", huge = dir + "\\huge.txt", growing = dir + "\\growing.log";
  std::printf("making the files in %s...\n", dir.c_str());
  std::fflush(stdout);
  uint64_t textLines = 0;
  if (!MakeText(text, loadMb, 60, false, &textLines) || !MakeText(binary, loadMb, 60, true) || !MakeText(lines, lineMb, 60) ||
      !MakeText(single, lineMb, 0) || !MakeText(large, largeMb, 60)) {
    std::printf("could not make the files\n");
    return 1;
  }
  const uint64_t textRows = textLines + 1;  // and the end row

  // Loading and indexing, process to process: the bare program and TovView.exe alternate.
  BareCount(text);  // warms the cache
  {
    std::vector<double> bare, ours;
    const std::string done = RowsCaption(text, textRows);
    for (int i = 0; i < runs; ++i) {
      bench::InTurn(i + 1, [&] { ours.push_back(ViewerProcess(dir, text, [&](HWND frame) { return Caption(frame) == done; })); },
                    [&] { bare.push_back(BareProcess(self, text, textLines, dir)); });
      std::printf("load %u MB, process to process: bare program %.3f s, TovView.exe %.3f s (%llu rows), ratio %.2f\n",
                  loadMb, bare.back(), ours.back(), static_cast<unsigned long long>(textRows),
                  ours.back() / bare.back());
      std::fflush(stdout);
    }
    std::printf("load %u MB, process to process: medians bare %.3f s, TovView.exe %.3f s, ratio %.2f (goal <= 1.50)\n",
                loadMb, Median(bare), Median(ours), Median(ours) / Median(bare));
  }

  // The same inside this process.
  for (int i = 0; i < runs; ++i) {
    double bare = 0;
    Load ours;
    bench::InTurn(i + 1, [&] { ours = ViewerLoad(dir, text); },
                  [&] { bare = bench::Timed([&] { if (BareCount(text) != textLines) Fail("the bare loop counted other lines"); }); });
    if (ours.rows != textRows) Fail("the viewer indexed other rows");
    std::printf("load %u MB in process: bare loop %.3f s, viewer %.3f s (%u rows), ratio %.2f\n", loadMb, bare,
                ours.whole, ours.rows, ours.whole / bare);
    std::fflush(stdout);
  }

  // The same size in binary mode: loading without a row index.
  for (int i = 0; i < runs; ++i) {
    double bare = 0;
    ViewerFrame* frame = nullptr;
    Load ours;
    bench::InTurn(i + 1, [&] { ours = ViewerLoad(dir, binary, &frame); }, [&] {
      bare = bench::Timed([&] {
        if (BareRead(binary, false).bytes != uint64_t(loadMb) << 20) Fail("the bare loop read other bytes");
      });
    });
    const bool whole = frame->view()->mode() == TextView::kBinary && !frame->view()->ReadFailed();
    DestroyWindow(frame->hwnd);
    delete frame;
    if (!whole) Fail("the binary file was not read whole in binary mode");
    std::printf("load %u MB binary in process: bare read loop %.3f s, viewer %.3f s, ratio %.2f\n", loadMb, bare,
                ours.whole, ours.whole / bare);
    std::fflush(stdout);
  }

  // One long line against normal lines of the same size.
  for (int i = 0; i < runs; ++i) {
    const Load normal = ViewerLoad(dir, lines);
    const Load one = ViewerLoad(dir, single);
    if (one.rows != 2) Fail("the single line was not one row");
    std::printf("%u MB as one line %.3f s (%u rows), as lines %.3f s (%u rows), ratio %.2f (goal <= 2.00)\n", lineMb,
                one.whole, one.rows, normal.whole, normal.rows, one.whole / normal.whole);
    std::fflush(stdout);
  }

  // Search of the large file for what is not there, against a memchr scan of a copy held whole.
  const std::string absent = "absent-string-XYZ";
  for (int i = 0; i < runs; ++i) {
    double ours = 0, bare = 0;
    const auto viewerSearch = [&] {
      ViewerFrame* frame = nullptr;
      ViewerLoad(dir, large, &frame);
      TextView* view = frame->view();
      view->SetFindText(absent, false);
      const double t0 = bench::Now();
      const bool found = view->Search(true);
      ours = bench::Now() - t0;
      DestroyWindow(frame->hwnd);
      delete frame;
      if (found) Fail("the viewer found what is not there");
    };
    const auto bareScan = [&] {
      std::vector<char> bytes(size_t(largeMb) << 20);
      HANDLE f = CreateFileA(large.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      DWORD got = 0;
      for (size_t at = 0; at < bytes.size() && ReadFile(f, &bytes[at], kBlock, &got, nullptr) && got; at += got) {
      }
      CloseHandle(f);
      const double t1 = bench::Now();
      size_t hits = 0;
      for (const char* p = bytes.data(); (p = static_cast<const char*>(
                                              std::memchr(p, absent[0], bytes.data() + bytes.size() - p))) != nullptr;
           ++p)
        hits += std::memcmp(p, absent.data(), std::min<size_t>(absent.size(), bytes.data() + bytes.size() - p)) == 0;
      bare = bench::Now() - t1;
      if (hits) Fail("the memchr scan found what is not there");
    };
    bench::InTurn(i + 1, viewerSearch, bareScan);
    std::printf("search %u MB for an absent string: memchr scan %.3f s, viewer %.3f s, ratio %.2f (goal <= 2.00)\n",
                largeMb, bare, ours, ours / bare);
    std::fflush(stdout);
  }

  // The first screen of a file of almost 4 GiB: its first lines, then zeros (sparse).
  {
    const uint64_t hugeSize = TextView::kMaxFileBytes - 1;
    std::string head;
    for (int i = 1; i <= 200; ++i) head += "first screen line " + std::to_string(i) + "\r\n";
    HANDLE f = CreateFileA(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD ignored = 0;
    DeviceIoControl(f, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    WriteFile(f, head.data(), DWORD(head.size()), &put, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(hugeSize);
    const bool made = SetFilePointerEx(f, end, nullptr, FILE_BEGIN) && SetEndOfFile(f);
    CloseHandle(f);
    if (!made) Fail("the file of almost 4 GiB could not be made");
    std::vector<double> inProcess, asProcess;
    for (int i = 0; i < runs; ++i) {
      const Load load = ViewerLoad(dir, huge, nullptr, true);
      inProcess.push_back(load.firstScreen);
      asProcess.push_back(ViewerProcess(dir, huge, [&](HWND frame) {
        return Shown(frame).find("first screen line 1\r\nfirst screen line 2\r\n") == 0;
      }));
      std::printf("first screen of %.2f GiB: in process %.3f s, TovView.exe from its start %.3f s\n",
                  double(hugeSize) / (1 << 30), inProcess.back(), asProcess.back());
      std::fflush(stdout);
    }
    // What starting a process costs here: the bare program on an empty file.
    const std::string empty = dir + "\\empty.txt";
    HANDLE e = CreateFileA(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(e);
    std::vector<double> starts;
    for (int i = 0; i < runs; ++i) starts.push_back(BareProcess(self, empty, 0, dir));
    DeleteFileA(empty.c_str());
    std::printf("a process start alone (the bare program on an empty file): median %.3f s\n", Median(starts));
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("first screen of %.2f GiB: medians in process %.3f s, TovView.exe %.3f s (goal < 0.200); peak working "
                "set of this process %.1f MiB\n",
                double(hugeSize) / (1 << 30), Median(inProcess), Median(asProcess),
                double(memory.PeakWorkingSetSize) / (1 << 20));
  }

  // The memory of TovView.exe for a file of short lines (8 bytes each, 256 MB at most: four times
  // the rows an index of every row once held): the row index keeps only its checkpoints.
  {
    const uint32_t shortMb = std::min<uint32_t>(largeMb, 256);
    const std::string empties = dir + "\\short_lines.txt";
    HANDLE f = CreateFileA(empties.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::string block;
    while (block.size() < kBlock) block += "1234567\n";
    bool made = f != INVALID_HANDLE_VALUE;
    for (uint32_t i = 0; i < shortMb && made; ++i) made = WriteFile(f, block.data(), kBlock, &put, nullptr) && put == kBlock;
    CloseHandle(f);
    if (!made) Fail("the file of short lines could not be made");
    const uint64_t rows = (uint64_t(shortMb) << 20) / 8 + 1;
    Viewer viewer;
    const double took =
        ViewerProcess(dir, empties, [&](HWND frame) { return Caption(frame) == RowsCaption(empties, rows); }, &viewer);
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(viewer.process, &memory, sizeof memory);
    viewer.Close();
    DeleteFileA(empties.c_str());
    std::printf("%u MB of 8-byte lines (%llu rows) in TovView.exe: loaded in %.3f s, peak working set %.1f MiB, peak "
                "private bytes %.1f MiB\n",
                shortMb, static_cast<unsigned long long>(rows), took, double(memory.PeakWorkingSetSize) / (1 << 20),
                double(memory.PeakPagefileUsage) / (1 << 20));
  }

  // Follow mode on a file growing by 1 MB a second: TovView.exe's processor time meanwhile.
  {
    std::string start;
    for (int i = 1; i <= 1000; ++i) start += "log line " + std::to_string(i) + " 表示テスト text\r\n";
    HANDLE f = CreateFileA(growing.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    WriteFile(f, start.data(), DWORD(start.size()), &put, nullptr);
    CloseHandle(f);
    Viewer viewer;
    ViewerProcess(dir, growing, [&](HWND frame) { return Caption(frame) == RowsCaption(growing, 1001); }, &viewer);
    HWND view = FindWindowExA(viewer.frame, nullptr, "TextBoxWindow", nullptr);
    PostMessageA(view, WM_KEYDOWN, 'L', 0);
    if (!Await([&] { return Caption(viewer.frame).find("末尾を追跡中") != std::string::npos; }, 20))
      Fail("follow mode did not start");
    // 100 KB every 100 ms, in lines.
    std::string step;
    int line = 0;
    const double cpu0 = ProcessSeconds(viewer.process);
    const double t0 = bench::Now();
    std::string lastLine;
    uint64_t appended = 0;
    for (int tick = 0; tick < followSeconds * 10; ++tick) {
      step.clear();
      while (step.size() < 100 * 1000) {
        lastLine = "appended line " + std::to_string(++line) + " 追記 text text text text";
        step += lastLine + "\r\n";
      }
      if (!Append(growing, step)) Fail("the log could not be appended to");
      appended += step.size();
      const double next = t0 + (tick + 1) * 0.1;
      while (bench::Now() < next) Sleep(1);
    }
    const double wall = bench::Now() - t0;
    const double cpu = ProcessSeconds(viewer.process) - cpu0;
    const bool atEnd = Await([&] { return Shown(viewer.frame).find(lastLine + "\r\n [EOF]") != std::string::npos; }, 20);
    viewer.Close();
    if (!atEnd) Fail("follow mode did not show the last line");
    std::printf("follow mode, %.1f MB appended over %.1f s: TovView.exe used %.3f s of processor time, %.2f %% of a "
                "core (goal < 5 %%)\n",
                double(appended) / 1e6, wall, cpu, 100.0 * cpu / wall);
  }

  for (const std::string& file : {text, binary, lines, single, large, huge, growing}) DeleteFileA(file.c_str());
  DeleteFileA((dir + "\\TovView.exe").c_str());
  DeleteFileA((dir + "\\Config\\TovView.ini").c_str());
  RemoveDirectoryA((dir + "\\Config").c_str());
  RemoveDirectoryA(dir.c_str());
  return 0;
}
