// The whole synchronisation of two trees of 50,000 files (100 directories of 500), one way with
// "delete what the source lacks": its status windows, both scans, the comparison, the 100 newer
// files copied through the copy engine with its progress dialog and the 100 files only the
// target has deleted through the delete engine. The baseline, in the same run, does the same
// work bare: two recursive FindFirstFileA walks of the trees, CopyFileA of the same 100 files
// over their copies and DeleteFileA of the same 100 extras. Before each run the sources are made
// newer and the extras put back (outside the timing); after it the targets must carry the
// sources' times and the extras must be gone. Warm cache; the sides take turns. The comparison
// stage alone (up to where the run first changes something) is shown too.
// Run with: scripts/bench.sh sync_bench [FILES] [RUNS]   (FILES 50000 by default, RUNS 5)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_host.h"
#include "bench/bench_support.h"
#include "core/sync_rules.h"
#include "filer/ops/sync.h"
#include "filer/ops/sync_status.h"
#include "framework/w_msgbox.h"
#include "framework/w_win.h"

namespace {

constexpr int kDirectories = 100;
constexpr int kDifferences = 100;
constexpr int kExtras = 100;

std::string FileName(const std::string& top, int i) {
  char name[48];
  std::snprintf(name, sizeof name, "\\d%03d\\f%06d.dat", i % kDirectories, i);
  return top + name;
}

// The k-th file that differs (spread over the directories) and the k-th file only the target has.
std::string Changed(const std::string& top, int files, int k) { return FileName(top, k * (files / kDifferences)); }
std::string Extra(const std::string& top, int k) {
  char name[48];
  std::snprintf(name, sizeof name, "\\d%03d\\extra%04d.dat", (k * 7) % kDirectories, k);
  return top + name;
}

bool WriteSmall(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD wrote = 0;
  const bool ok = WriteFile(f, "data", 4, &wrote, nullptr) && wrote == 4;
  return CloseHandle(f) && ok;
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
    if (!WriteSmall(FileName(one, i)) || !CopyFileA(FileName(one, i).c_str(), FileName(two, i).c_str(), FALSE))
      return false;
  }
  return true;
}

// Makes the kDifferences files of one newer than their copies: an hour later at each call.
void MakeNewer(const std::string& one, int files) {
  static WORD hours = 0;
  ++hours;
  SYSTEMTIME base = {2030, 1, 0, 1, 0, 0, 0, 0};
  base.wDay = static_cast<WORD>(1 + hours / 24);
  base.wHour = static_cast<WORD>(hours % 24);
  FILETIME t;
  SystemTimeToFileTime(&base, &t);
  for (int k = 0; k < kDifferences; ++k) {
    HANDLE f = CreateFileA(Changed(one, files, k).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    bench::Require(f != INVALID_HANDLE_VALUE && SetFileTime(f, nullptr, nullptr, &t), "could not date a source");
    CloseHandle(f);
  }
}

void PutExtras(const std::string& two) {
  for (int k = 0; k < kExtras; ++k) bench::Require(WriteSmall(Extra(two, k)), "could not put an extra file back");
}

uint64_t WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// The target holds the sources' newest copies and no extra, and nothing else changed.
void CheckInStep(const char* side, const std::string& one, const std::string& two, int files) {
  for (int k = 0; k < kDifferences; ++k) {
    const uint64_t source = WriteTime(Changed(one, files, k));
    bench::Require(source != 0 && WriteTime(Changed(two, files, k)) == source,
                   std::string(side) + ": " + Changed(two, files, k) + " does not carry its source's time");
  }
  for (int k = 0; k < kExtras; ++k)
    bench::Require(GetFileAttributesA(Extra(two, k).c_str()) == INVALID_FILE_ATTRIBUTES,
                   std::string(side) + ": " + Extra(two, k) + " was not deleted");
  bench::Require(bench::BareTreeWalk(two) == unsigned(files + kDirectories),
                 std::string(side) + ": the target does not hold the source's entries");
}

int g_boxes = 0;
int CountBox(HWND, const char* text, const char*, UINT) {
  ++g_boxes;
  std::printf("box: %s\n", text ? text : "");
  return IDYES;
}

double g_comparedAt = 0;
void MarkCompared() { g_comparedAt = bench::Now(); }

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\sync_bench";
  const int files = argc > 1 ? std::max(kDifferences, std::atoi(argv[1])) : 50000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string one = root + "\\one", two = root + "\\two";
  CreateDirectoryA(root.c_str(), nullptr);
  std::printf("making two trees of %d files...\n", files);
  std::fflush(stdout);
  bench::Require(MakeTrees(one, two, files), "could not make the trees");
  W_SetMessageBoxFn(CountBox);
  bench::Host host("SyncBenchHost", 640, 480);
  SetSyncComparedHook(MarkCompared);
  bench::BareTreeWalk(one);  // warms the cache for both
  bench::BareTreeWalk(two);
  double compared = 1e30, rest = 1e30, walks = 1e30;
  const auto ours = [&] {
    MakeNewer(one, files);
    PutExtras(two);
    g_comparedAt = 0;
    const double start = bench::Now();
    const int result = Synchronize(host.hwnd, one, two, sync_rules::kOneToTwo, sync_rules::kDeleteMissing);
    const double took = bench::Now() - start;
    bench::Require(result == 1, "the synchronisation returned " + std::to_string(result));
    bench::Require(g_boxes == 0, "the synchronisation said something");
    CheckInStep("Tovak", one, two, files);
    if (g_comparedAt > 0) {
      compared = std::min(compared, g_comparedAt - start);
      rest = std::min(rest, start + took - g_comparedAt);
    }
    return took;
  };
  const auto bare = [&] {
    PutExtras(two);
    unsigned entries = 0;
    double walked = 0;
    const double took = bench::Timed([&] {
      walked = bench::Timed([&] { entries = bench::BareTreeWalk(one) + bench::BareTreeWalk(two); });
      for (int k = 0; k < kDifferences; ++k)
        bench::Require(CopyFileA(Changed(one, files, k).c_str(), Changed(two, files, k).c_str(), FALSE) != 0,
                       "CopyFileA failed");
      for (int k = 0; k < kExtras; ++k) bench::Require(DeleteFileA(Extra(two, k).c_str()) != 0, "DeleteFileA failed");
    });
    bench::Require(entries == unsigned(2 * (files + kDirectories) + kExtras), "the bare walks met the wrong entries");
    walks = std::min(walks, walked);
    CheckInStep("bare", one, two, files);
    return took;
  };
  const bench::Sides sides = bench::Alternate(runs, ours, bare);
  std::printf("two trees of %d files, %d newer files copied and %d extras deleted\n", files, kDifferences, kExtras);
  std::printf("the whole sync: two bare walks + CopyFileA + DeleteFileA %.3f s, Tovak %.3f s, ratio %.2f (goal <= 1.30)\n",
              sides.bare, sides.ours, sides.Ratio());
  if (compared < 1e30)
    std::printf("  Tovak's comparison stage (status windows, both scans, comparing) %.3f s against the two walks alone "
                "%.3f s (%.2f); its copying and deleting stage %.3f s against CopyFileA + DeleteFileA %.3f s\n",
                compared, walks, compared / walks, rest, sides.bare - walks);
  return 0;
}
