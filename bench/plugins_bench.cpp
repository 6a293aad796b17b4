// The plug-ins on large files, each run through the plug-in host until its result dialog
// opens, against the bare work in the same run, warm cache:
//   Talvex.fpp counting the lines of one file    a ReadFile loop counting with memchr
//   Difrex.fpp comparing two equal files         a ReadFile loop over both with memcmp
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

double g_opened = 0;  // when the plug-in's dialog opened
HHOOK g_hook = nullptr;

// The first dialog activated ends the measure and is closed.
LRESULT CALLBACK CloseDialogs(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    if (g_opened == 0) g_opened = bench::Now();
    PostMessageA(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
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

// Seconds from the call of the plug-in until its dialog opened.
double RunPlugin(FppLibrary& lib, const std::string& dir, const char* cursor, const char* marked) {
  g_opened = 0;
  const double t0 = bench::Now();
  lib.Run(nullptr, dir.c_str(), cursor, marked, "");
  return g_opened > 0 ? g_opened - t0 : bench::Now() - t0;
}

std::string PluginPath(const char* name) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  // The program's folder is bench; the plug-ins are beside it in dist.
  return dirpath::ParentOf(dirpath::ParentOf(exe)) + "\\dist\\fpp\\" + name;
}

}  // namespace

int main(int argc, char** argv) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string dir = std::string(drive && *drive ? drive : "T") + ":\\plugins_bench";
  const double mb = argc > 1 ? std::atof(argv[1]) : 200;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  CreateDirectoryA(dir.c_str(), nullptr);
  const std::string one = dir + "\\one.txt", two = dir + "\\two.txt";
  if (!MakeText(one, mb * 1e6) || !CopyFileA(one.c_str(), two.c_str(), FALSE)) {
    std::printf("could not make the files\n");
    return 1;
  }
  g_hook = SetWindowsHookExA(WH_CBT, CloseDialogs, nullptr, GetCurrentThreadId());
  for (const char* name : {"Talvex.fpp", "Difrex.fpp"}) {
    std::unique_ptr<FppLibrary> lib = FppLibrary::Load(PluginPath(name), FilerFppServices());
    if (!lib) {
      std::printf("could not load %s\n", PluginPath(name).c_str());
      continue;
    }
    const bool talvex = name[0] == 'T';
    // Difrex compares the two marked files as its dialog opens.
    const std::string marked = talvex ? "" : std::string("one.txt") + '\0' + "two.txt" + '\0';
    double bare = 1e30, ours = 1e30;
    unsigned long lines = 0;
    bool same = false;
    for (int i = 0; i < runs; ++i) {
      bare = std::min(bare, bench::Best(1, [&] {
        if (talvex)
          lines = BareCount(one);
        else
          same = BareSame(one, two);
      }));
      ours = std::min(ours, RunPlugin(*lib, dir, "one.txt", marked.c_str()));
    }
    if (talvex)
      std::printf("Talvex line count of %.0f MB (%lu lines): ReadFile+memchr %.3f s, Tovak %.3f s, ratio %.2f (goal <= 1.50)\n",
                  mb, lines, bare, ours, ours / bare);
    else
      std::printf("Difrex compare of two %.0f MB files (%s): ReadFile+memcmp %.3f s, Tovak %.3f s, ratio %.2f (goal <= 1.50)\n",
                  mb, same ? "equal" : "differ", bare, ours, ours / bare);
    std::fflush(stdout);
  }
  UnhookWindowsHookEx(g_hook);
  return 0;
}
