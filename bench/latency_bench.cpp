// How long the user waits for a file command of a real Tovak.exe: from the OK of its prompt
// (for a deletion, the answer of its question) to the last byte in place, on one 1 MiB file:
//   copy     0xB400  into another folder (goal: at most 0.15 s)
//   move     0xB405  into another folder of the drive
//   delete   0xB406  "削除(&Y)"
//   pack     0xB420  into a new ZIP archive (the stand-in library beside the program)
//   restore  0xB430  that archive into a folder
// against CopyFileA of the same file in the same run, each side checked for the right result.
// Run with: scripts/bench.sh latency_bench [RUNS]   (3 runs by default; the median counts, the
// sides take turns). The filer is started anew for each run, outside the timing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/ops/delete_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/e2e/tovak_processes.h"

namespace {

using bench::Now;
using namespace e2e;

constexpr size_t kPayloadSize = 1 << 20;
constexpr double kCopyGoalSeconds = 0.15;
constexpr DWORD kLimitMs = 30000;

std::string Payload() {
  std::string bytes(kPayloadSize, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 4093);
  return bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Polls the condition every millisecond (messages of this thread pumped); the time it first
// held, or a negative value after kLimitMs.
double TimeWhen(const std::function<bool()>& condition) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > kLimitMs) return -1;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(1);
  }
  return Now();
}

// A ZIP archive is complete once its end record stands at its end and nobody writes it.
bool ZipComplete(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char end[22] = {};
  DWORD n = 0;
  const bool read = SetFilePointer(f, -22, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                    ReadFile(f, end, sizeof end, &n, nullptr) && n == sizeof end;
  CloseHandle(f);
  return read && std::string(end, 4) == std::string("PK\x05\x06", 4);
}

void EmptyDir(const std::string& dir) {
  CreateDirectoryA(dir.c_str(), nullptr);
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &d);
  for (bool more = h != INVALID_HANDLE_VALUE; more; more = FindNextFileA(h, &d))
    if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((dir + "\\" + d.cFileName).c_str());
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

// One command of one run: the folder the filer shows, what is made there first, the command
// (posted with the cursor on the last entry), the window it opens, what is put into it, and
// when the work is complete.
struct Command {
  const char* name;
  int id;
  const char* window;
  std::function<void(const std::string& work)> prepare;
  std::function<void(HWND window, const std::string& work)> answer;
  std::function<bool(const std::string& work)> complete;
};

// Starts the filer on work, runs the command up to its window, fills it in and times from the
// OK to completion; a negative value when anything failed (said why).
double RunCommand(const ProgramDir& program, const Command& c, const std::string& work) {
  c.prepare(work);
  if (!program.Start("\"" + work + "\"") || !WaitForInstances(1)) {
    std::printf("%s: the filer did not start\n", c.name);
    return -1;
  }
  const HWND main = MainWindows()[0];
  const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  if (!list || !WaitFor([&] { return Caption(main) == "Tovak - " + work; })) {
    std::printf("%s: the filer did not show %s\n", c.name, work.c_str());
    return -1;
  }
  PostMessageA(list, WM_COMMAND, 0xB211, 0);  // the last entry: the file
  PostMessageA(main, WM_COMMAND, c.id, 0);
  HWND window = nullptr;
  if (!WaitFor([&] { return (window = ProcessDialog(main, c.window)) != nullptr; })) {
    std::printf("%s: \"%s\" did not open\n%s", c.name, c.window, ScreenReport().c_str());
    return -1;
  }
  c.answer(window, work);
  const double start = Now();
  PostMessageA(window, WM_COMMAND, c.id == 0xB406 ? IDC_DELCF_DELETE : IDOK, 0);
  const double end = TimeWhen([&] { return c.complete(work); });
  if (end < 0) std::printf("%s: not complete after %lu ms\n%s", c.name, kLimitMs, ScreenReport().c_str());
  EndAllInstances();
  return end < 0 ? -1 : end - start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string payload = Payload();
  ProgramDir program("latency");
  const std::string base = program.MakeDir("work");
  const auto putPayload = [&](const std::string& dir) { return WriteWholeFile(dir + "\\payload.dat", payload); };
  const auto holdsPayload = [&](const std::string& dir) { return ReadWholeFile(dir + "\\payload.dat") == payload; };
  const auto typeTarget = [](HWND prompt, const std::string& target) {
    SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, target.c_str());
  };
  // Each command works in a folder of its own; "out" beside it takes what it makes.
  const auto out = [](const std::string& work) { return work + "_out"; };
  const auto fresh = [&](const std::string& work) {
    EmptyDir(work);
    EmptyDir(out(work));
  };
  const std::string zip = base + "\\bundle.zip";  // what the last pack made
  const std::vector<Command> commands = {
      {"copy", 0xB400, "ﾌｧｲﾙ ｺﾋﾟｰ", [&](const std::string& w) { fresh(w), putPayload(w); },
       [&](HWND p, const std::string& w) { typeTarget(p, out(w)); },
       [&](const std::string& w) { return holdsPayload(out(w)); }},
      {"move", 0xB405, "ﾌｧｲﾙ 移動", [&](const std::string& w) { fresh(w), putPayload(w); },
       [&](HWND p, const std::string& w) { typeTarget(p, out(w)); },
       [&](const std::string& w) { return !Exists(w + "\\payload.dat") && holdsPayload(out(w)); }},
      {"delete", 0xB406, "ﾌｧｲﾙ削除確認", [&](const std::string& w) { fresh(w), putPayload(w); },
       [](HWND, const std::string&) {}, [](const std::string& w) { return !Exists(w + "\\payload.dat"); }},
      {"pack", 0xB420, "ファイルの圧縮", [&](const std::string& w) { fresh(w), putPayload(w); },
       [](HWND dialog, const std::string&) {
         SendMessageA(GetDlgItem(dialog, IDC_PACK_ZIP), BM_CLICK, 0, 0);
         SetDlgItemTextA(dialog, IDC_PACK_NAME, "bundle");
       },
       [](const std::string& w) { return ZipComplete(w + "\\bundle.zip"); }},
      {"restore", 0xB430, "ﾌｧｲﾙ 復元",
       [&](const std::string& w) {
         fresh(w);
         CopyFileA(zip.c_str(), (w + "\\bundle.zip").c_str(), FALSE);
       },
       [&](HWND p, const std::string& w) { typeTarget(p, out(w)); },
       [&](const std::string& w) { return holdsPayload(out(w)); }},
  };

  // The baseline: CopyFileA of the same file, checked like the filer's copy.
  const std::string bareFrom = base + "\\bare", bareTo = base + "\\bare_out";
  std::vector<double> bare;
  std::vector<std::vector<double>> times(commands.size());
  bool failed = false;
  for (int run = 1; run <= runs && !failed; ++run) {
    const auto copyFile = [&] {
      fresh(bareFrom);
      putPayload(bareFrom);
      const double start = Now();
      bench::Require(CopyFileA((bareFrom + "\\payload.dat").c_str(), (bareTo + "\\payload.dat").c_str(), FALSE) != 0,
                     "CopyFileA failed");
      bare.push_back(Now() - start);
      bench::Require(holdsPayload(bareTo), "CopyFileA did not copy the file");
    };
    const auto filer = [&] {
      for (size_t i = 0; i < commands.size() && !failed; ++i) {
        const double t = RunCommand(program, commands[i], base + "\\" + commands[i].name);
        failed = t < 0;
        times[i].push_back(t);
        // The archive the pack made is the one the restore unpacks.
        if (!failed && std::string(commands[i].name) == "pack")
          failed = !CopyFileA((base + "\\pack\\bundle.zip").c_str(), zip.c_str(), FALSE);
      }
    };
    bench::InTurn(run, filer, copyFile);
  }
  bench::Require(!failed, "a command of the filer went wrong (said above)");
  const double baseline = Median(bare);
  std::printf("from the OK to the last byte of one 1 MiB file, median of %d runs:\n", runs);
  std::printf("  %-8s %8.3f s\n", "CopyFileA", baseline);
  for (size_t i = 0; i < commands.size(); ++i) {
    const double t = Median(times[i]);
    std::printf("  %-8s %8.3f s  (%.1fx CopyFileA)%s\n", commands[i].name, t, baseline > 0 ? t / baseline : 0.0,
                i == 0 ? (t <= kCopyGoalSeconds ? "  goal 0.15 s: met" : "  goal 0.15 s: MISSED") : "");
  }
  return 0;
}
