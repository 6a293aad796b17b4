// File list speed: opening a directory of 100,000 files up to the first painted screen, and
// cursor keys at the start, middle and end of it, against a bare FindFirstFile/FindNextFile
// loop over the same directory measured in the same run (the sides take turns; the window must
// list every entry the bare loop met).
// Run with: scripts/bench.sh filelist_bench [COUNT]   (COUNT files, 100000 by default; making
// them is slow under Wine, whose every new name is looked up in the whole directory)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_host.h"
#include "bench/bench_support.h"
#include "filer/list/file_list_window.h"

namespace {

using bench::BareEnumeration;
using bench::Now;

bool MakeTree(const std::string& dir, unsigned count) {
  CreateDirectoryA(dir.c_str(), nullptr);
  for (unsigned i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%06u.%s", (i % 3) ? "data" : "表示", (i * 7919u) % 1000000u,
                  (i % 5) ? "txt" : "bin");
    HANDLE f = CreateFileA((dir + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    CloseHandle(f);
  }
  return true;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Average seconds of one cursor key (command and repaint) around position `at`.
double CursorKey(FileListControl* list, int id, int presses) {
  const double start = Now();
  for (int i = 0; i < presses; ++i) {
    SendMessageA(list->hwnd, WM_COMMAND, id, 0);
    UpdateWindow(list->hwnd);
  }
  return (Now() - start) / presses;
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string dir = std::string(drive && *drive ? drive : "T") + ":\\filelist_bench";
  const unsigned kFiles = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 100000;
  // A tree made beforehand (for example from the host side, which is much faster) is reused.
  const bool present = BareEnumeration(dir) >= kFiles;
  if (!present) std::printf("making %u files...\n", kFiles);
  if (!present && !MakeTree(dir, kFiles)) {
    std::printf("could not make the tree\n");
    return 1;
  }
  const unsigned seen = BareEnumeration(dir);  // warm the caches for both; "." and ".." among them

  bench::Host host("FileListBenchHost", 1024, 720);
  RECT client;
  GetClientRect(host.hwnd, &client);
  FileListControl* list = nullptr;
  const bench::Sides sides = bench::Alternate(
      3,
      [&] {
        delete list;
        Pump();
        const double t = Now();
        list = new FileListControl(&host, dir.c_str(), nullptr);
        W_CreateBlock.right = client.right;
        W_CreateBlock.bottom = client.bottom;
        list->Create();
        UpdateWindow(list->hwnd);  // the first painted screen
        const double took = Now() - t;
        int files = 0;
        for (int i = 1; i <= list->Count(); ++i) files += list->EntryAt(i)->IsParent() ? 0 : 1;
        bench::Require(files == int(seen) - 2, "the window lists " + std::to_string(files) + " of " +
                                                   std::to_string(seen - 2) + " entries");
        return took;
      },
      [&] { return bench::TimedBareEnumeration(dir, seen); });
  const double bare = sides.bare, open = sides.ours;
  std::printf("entries: %d\n", list->Count());
  std::printf("bare enumeration: %.3f s\n", bare);
  std::printf("open to first screen: %.3f s  ratio %.2f (target <= 2)\n", open, open / bare);

  const int presses = 200;
  const double first = CursorKey(list, 0xB201, presses);
  SendMessageA(list->hwnd, WM_COMMAND, 0xB211, 0);
  for (int i = 0; i < list->Count() / 2; i += list->View().rows * 50) SendMessageA(list->hwnd, WM_COMMAND, 0xB204, 0);
  const double middle = CursorKey(list, 0xB200, presses);
  SendMessageA(list->hwnd, WM_COMMAND, 0xB211, 0);
  const double last = CursorKey(list, 0xB200, presses);
  std::printf("cursor key at the start %.3f ms, middle %.3f ms, end %.3f ms (target < 1 ms)\n",
              first * 1000, middle * 1000, last * 1000);
  delete list;
  return 0;
}
