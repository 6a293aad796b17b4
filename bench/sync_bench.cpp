// Synchronisation of two trees of 50,000 files (100 directories of 500) that differ in 100
// files, one way, against two bare recursive FindFirstFile walks of the same trees in the same
// run, warm cache. Each run makes the 100 sources newer again, so each run compares the trees
// and copies the 100 files through the copy engine with its progress dialog. The run is timed
// in its two stages: the comparison (status windows, both scans, the comparison itself, up to
// where the run would first change something) against the two walks, and the whole run, also
// against the walks plus what the system takes to write the 100 files over existing copies
// with CopyFileA, so that the copying shows apart.
// Run with: scripts/bench.sh sync_bench [FILES] [RUNS]   (FILES 50000 by default, RUNS 5)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_support.h"
#include "core/sync_rules.h"
#include "filer/ops/sync.h"
#include "filer/ops/sync_status.h"
#include "framework/w_msgbox.h"
#include "framework/w_win.h"

namespace {

constexpr int kDirectories = 100;
constexpr int kDifferences = 100;

std::string FileName(const std::string& top, int i) {
  char name[48];
  std::snprintf(name, sizeof name, "\\d%03d\\f%06d.dat", i % kDirectories, i);
  return top + name;
}

// The tree one, and two as its copy (same times).
bool MakeTrees(const std::string& one, const std::string& two, int files) {
  for (const std::string& top : {one, two}) {
    CreateDirectoryA(top.c_str(), nullptr);
    for (int d = 0; d < kDirectories; ++d) {
      char name[16];
      std::snprintf(name, sizeof name, "\\d%03d", d);
      CreateDirectoryA((top + name).c_str(), nullptr);
    }
  }
  for (int i = 0; i < files; ++i) {
    HANDLE f = CreateFileA(FileName(one, i).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    WriteFile(f, "data", 4, &wrote, nullptr);
    CloseHandle(f);
    if (!CopyFileA(FileName(one, i).c_str(), FileName(two, i).c_str(), FALSE)) return false;
  }
  return true;
}

// Makes kDifferences files of one newer than their copies, by hours more at each run.
void MakeNewer(const std::string& one, int files, int run) {
  SYSTEMTIME base = {2030, 1, 0, 1, 0, 0, 0, 0};
  base.wHour = static_cast<WORD>(run);
  FILETIME t;
  SystemTimeToFileTime(&base, &t);
  for (int k = 0; k < kDifferences; ++k) {
    HANDLE f = CreateFileA(FileName(one, k * (files / kDifferences)).c_str(), FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(f, nullptr, nullptr, &t);
    CloseHandle(f);
  }
}

int CountBox(HWND, const char* text, const char*, UINT) {
  std::printf("box: %s\n", text);
  return IDYES;
}

class Host : public W_Win {
 public:
  Host() : W_Win("SyncBenchHost") {
    W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    W_CreateBlock.right = 640;
    W_CreateBlock.bottom = 480;
    Create();
  }
};

// Writes the files that differ over existing copies of them in scratch, as a sync overwrites its
// targets.
void CopyDifferences(const std::string& one, const std::string& scratch, int files) {
  for (int k = 0; k < kDifferences; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "\\f%06d.dat", k);
    CopyFileA(FileName(one, k * (files / kDifferences)).c_str(), (scratch + name).c_str(), FALSE);
  }
}

double g_comparedAt = 0;

void MarkCompared() { g_comparedAt = bench::Now(); }

}  // namespace

int main(int argc, char** argv) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\sync_bench";
  const int files = argc > 1 ? std::atoi(argv[1]) : 50000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string one = root + "\\one", two = root + "\\two";
  CreateDirectoryA(root.c_str(), nullptr);
  std::printf("making two trees of %d files...\n", files);
  std::fflush(stdout);
  if (!MakeTrees(one, two, files)) {
    std::printf("could not make the trees\n");
    return 1;
  }
  const std::string scratch = root + "\\copies";
  CreateDirectoryA(scratch.c_str(), nullptr);
  CopyDifferences(one, scratch, files);
  W_SetMessageBoxFn(CountBox);
  Host host;
  unsigned entries = bench::BareTreeWalk(one) + bench::BareTreeWalk(two);
  SetSyncComparedHook(MarkCompared);
  double bare = 1e30, compared = 1e30, ours = 1e30, copies = 1e30;
  int result = 0;
  for (int i = 0; i < runs; ++i) {
    bare = std::min(bare, bench::Best(1, [&] { entries = bench::BareTreeWalk(one) + bench::BareTreeWalk(two); }));
    copies = std::min(copies, bench::Best(1, [&] { CopyDifferences(one, scratch, files); }));
    MakeNewer(one, files, i + 1);
    g_comparedAt = 0;
    const double start = bench::Now();
    result = Synchronize(host.hwnd, one, two, sync_rules::kOneToTwo, 0);
    ours = std::min(ours, bench::Now() - start);
    if (g_comparedAt > 0) compared = std::min(compared, g_comparedAt - start);
  }
  std::printf("entries %u, result %d\n", entries, result);
  std::printf("sync compare of two %d-file trees with %d differences: two bare walks %.3f s, Tovak %.3f s, ratio %.2f (goal <= 1.50)\n",
              files, kDifferences, bare, compared, compared / bare);
  std::printf("the whole sync, copying the %d files: Tovak %.3f s, ratio %.2f against the walks alone, %.2f against the walks and CopyFileA over existing copies (%.3f s)\n",
              kDifferences, ours, ours / bare, ours / (bare + copies), bare + copies);
  return 0;
}
