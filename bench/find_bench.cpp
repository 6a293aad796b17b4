// Find files over a tree of 100,000 entries (100 directories of 1,000 files) against a bare
// recursive FindFirstFile/FindNextFile walk of the same tree in the same run, warm cache. The
// search runs with its status window, as the command runs it.
// Run with: scripts/bench.sh find_bench [FILES] [RUNS]   (FILES 100000 by default, RUNS 3)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "filer/ops/find_files.h"
#include "filer/ops/find_status.h"

namespace {

constexpr int kDirectories = 100;

bool MakeTree(const std::string& dir, int files) {
  CreateDirectoryA(dir.c_str(), nullptr);
  for (int d = 0; d < kDirectories; ++d) {
    char name[32];
    std::snprintf(name, sizeof name, "d%03d", d);
    const std::string sub = dir + "\\" + name;
    CreateDirectoryA(sub.c_str(), nullptr);
    for (int i = d; i < files; i += kDirectories) {
      std::snprintf(name, sizeof name, "f%06d.%s", i, i % 5 ? "dat" : "txt");
      HANDLE f = CreateFileA((sub + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      if (f == INVALID_HANDLE_VALUE) return false;
      CloseHandle(f);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\find_bench";
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  if (bench::BareTreeWalk(root) < unsigned(files)) {
    std::printf("making %d files in %d directories...\n", files, kDirectories);
    std::fflush(stdout);
    if (!MakeTree(root, files)) {
      std::printf("could not make the tree\n");
      return 1;
    }
  }
  find_rules::Criteria criteria;
  criteria.patterns = "*.txt";
  size_t hits = 0;
  unsigned entries = bench::BareTreeWalk(root);  // warms the cache for both
  double bare = 1e30, ours = 1e30;
  for (int i = 0; i < runs; ++i) {
    bare = std::min(bare, bench::Best(1, [&] { entries = bench::BareTreeWalk(root); }));
    ours = std::min(ours, bench::Best(1, [&] {
                      FindStatus status(nullptr);
                      hits = FindFiles({root}, root, criteria, false, false, &status).size();
                    }));
  }
  std::printf("entries %u, hits %zu\n", entries, hits);
  std::printf("find files over %u entries: bare walk %.3f s, Tovak %.3f s, ratio %.2f (goal <= 1.50)\n", entries, bare,
              ours, ours / bare);
  return 0;
}
