// The plug-ins on large files, each run through the plug-in host until its result dialog
// opens, against the bare work in the same run, warm cache; the sides take turns:
//   Talvex.fpp counting the lines of one file    a ReadFile loop counting with memchr
//   Difrex.fpp comparing two equal files         a ReadFile loop over both with memcmp
// The dialog must show the count the bare loop found, or say that the files are equal.
// Run with: scripts/bench.sh plugins_bench [MB] [RUNS]   (200 MB and 3 runs by default)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/dir_path.h"
#include "filer/fpp/fpp_host.h"

namespace {

constexpr DWORD kBareBlock = 1 << 20;

double g_opened = 0;    // when the plug-in's dialog opened
std::string g_shown;    // the texts of its controls then
HHOOK g_hook = nullptr;

BOOL CALLBACK AddText(HWND child, LPARAM texts) {
  char text[4096] = {};
  GetWindowTextA(child, text, sizeof text);
  *reinterpret_cast<std::string*>(texts) += std::string(text) + "\n";
  return TRUE;
}

// The first dialog activated ends the measure, its texts are kept, and it is closed.
LRESULT CALLBACK CloseDialogs(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND dialog = reinterpret_cast<HWND>(wParam);
    if (g_opened == 0) {
      g_opened = bench::Now();
      EnumChildWindows(dialog, AddText, reinterpret_cast<LPARAM>(&g_shown));
    }
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

bool MakeText(const std::string& path, double bytes) {
  std::string block;
  for (int i = 0; block.size() < kBareBlock; ++i) block += "line " + std::to_string(i) + " of the text, some words\r\n";
  block.resize(kBareBlock);
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  for (double done = 0; ok && done < bytes; done += block.size()) {
    DWORD wrote = 0;
    ok = WriteFile(f, block.data(), static_cast<DWORD>(block.size()), &wrote, nullptr) && wrote == block.size();
  }
  return CloseHandle(f) && ok;
}

unsigned long BareCount(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::unique_ptr<char[]> block(new char[kBareBlock]);
  unsigned long lines = 0;
  DWORD got = 0;
  while (ReadFile(f, block.get(), kBareBlock, &got, nullptr) && got) {
    const char* end = block.get() + got;
    for (const char* p = block.get(); (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) ++lines;
  }
  CloseHandle(f);
  return lines;
}

bool BareSame(const std::string& a, const std::string& b) {
  HANDLE f1 = CreateFileA(a.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE f2 = CreateFileA(b.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::unique_ptr<char[]> x(new char[kBareBlock]), y(new char[kBareBlock]);
  bool same = true;
  for (;;) {
    DWORD n1 = 0, n2 = 0;
    ReadFile(f1, x.get(), kBareBlock, &n1, nullptr);
    ReadFile(f2, y.get(), kBareBlock, &n2, nullptr);
    if (n1 != n2 || std::memcmp(x.get(), y.get(), n1)) same = false;
    if (!same || n1 == 0) break;
  }
  CloseHandle(f1);
  CloseHandle(f2);
  return same;
}

// Seconds from the call of the plug-in until its dialog opened; *shown gets what it showed.
double RunPlugin(FppLibrary& lib, const std::string& dir, const char* cursor, const char* marked, std::string* shown) {
  g_opened = 0;
  g_shown.clear();
  const double t0 = bench::Now();
  lib.Run(nullptr, dir.c_str(), cursor, marked, "");
  bench::Require(g_opened > 0, "the plug-in showed no dialog");
  *shown = g_shown;
  return g_opened - t0;
}

std::string PluginPath(const char* name) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  // The program's folder is bench; the plug-ins are beside it in dist.
  return dirpath::ParentOf(dirpath::ParentOf(exe)) + "\\dist\\fpp\\" + name;
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string dir = std::string(drive && *drive ? drive : "T") + ":\\plugins_bench";
  const double mb = argc > 1 ? std::atof(argv[1]) : 200;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  CreateDirectoryA(dir.c_str(), nullptr);
  const std::string one = dir + "\\one.txt", two = dir + "\\two.txt";
  bench::Require(MakeText(one, mb * 1e6) && CopyFileA(one.c_str(), two.c_str(), FALSE), "could not make the files");
  // What the plug-ins must find, counted once beforehand (the file is lines of text, each
  // ended by CR LF).
  const unsigned long expectedLines = BareCount(one);
  g_hook = SetWindowsHookExA(WH_CBT, CloseDialogs, nullptr, GetCurrentThreadId());
  for (const char* name : {"Talvex.fpp", "Difrex.fpp"}) {
    std::unique_ptr<FppLibrary> lib = FppLibrary::Load(PluginPath(name), FilerFppServices());
    bench::Require(lib != nullptr, "could not load " + PluginPath(name));
    const bool talvex = name[0] == 'T';
    // Difrex compares the two marked files as its dialog opens.
    const std::string marked = talvex ? "" : std::string("one.txt") + '\0' + "two.txt" + '\0';
    const auto bare = [&] {
      unsigned long lines = 0;
      bool same = false;
      const double t = bench::Timed([&] {
        if (talvex)
          lines = BareCount(one);
        else
          same = BareSame(one, two);
      });
      bench::Require(talvex ? lines == expectedLines : same, std::string(name) + ": the bare loop went wrong");
      return t;
    };
    const auto ours = [&] {
      std::string shown;
      const double t = RunPlugin(*lib, dir, "one.txt", marked.c_str(), &shown);
      const std::string wanted = talvex ? " " + std::to_string(expectedLines) + " Lines" : "一致しています";
      bench::Require(shown.find(wanted) != std::string::npos, std::string(name) + " showed:\n" + shown);
      return t;
    };
    const bench::Sides sides = bench::Alternate(runs, ours, bare);
    if (talvex)
      std::printf("Talvex line count of %.0f MB (%lu lines): ReadFile+memchr %.3f s, Tovak %.3f s, ratio %.2f (goal <= 1.50)\n",
                  mb, expectedLines, sides.bare, sides.ours, sides.Ratio());
    else
      std::printf("Difrex compare of two %.0f MB files (equal): ReadFile+memcmp %.3f s, Tovak %.3f s, ratio %.2f (goal <= 1.50)\n",
                  mb, sides.bare, sides.ours, sides.Ratio());
    std::fflush(stdout);
  }
  UnhookWindowsHookEx(g_hook);
  return 0;
}
