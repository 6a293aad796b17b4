// Browsing a large archive as a tree: making up the directories its members name only as path
// prefixes, then taking out one directory level, against one pass that computes each member's
// directory key (the least any grouping by directory costs). Members lie two levels deep with
// no directory members of their own, so every directory is made up. The sides take turns; the
// directories made up and the entries of the levels are checked against what the member names
// imply.
// Run with: scripts/bench.sh archive_tree_bench [MEMBERS] [RUNS]   (MEMBERS 50000 by default, RUNS 3)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "bench/bench_support.h"
#include "core/archive_members.h"
#include "core/archive_tree.h"
#include "core/file_entry_list.h"

namespace {

constexpr int kTopDirectories = 50;
constexpr int kInnerDirectories = 10;

FileEntryList Members(int count) {
  FileEntryList list;
  FileEntry summary;
  summary.SetName("..");
  summary.classFlags = ClassParent | ClassPacked;
  list.Append(summary);
  const ClassifyOptions classes;
  for (int i = 0; i < count; ++i) {
    char path[64];
    // "表" ends in 0x5C: every name is scanned as Shift-JIS.
    std::snprintf(path, sizeof path, "表%02d/sub%d/f%06d.txt", i % kTopDirectories, (i / kTopDirectories) % kInnerDirectories, i);
    ArchiveItem item;
    item.path = path;
    list.Append(FileEntry::FromArchiveItem(item, uint32_t(i), classes));
  }
  return list;
}

// What the names imply: the directories below the top, and the entries of the two levels
// shown (each with its parent entry first).
struct Expected {
  size_t madeUp = 0, shown = 0;
};
Expected ExpectedOf(int count) {
  std::set<std::string> directories;
  std::set<int> top;
  size_t inner = 0;
  for (int i = 0; i < count; ++i) {
    const int t = i % kTopDirectories, sub = (i / kTopDirectories) % kInnerDirectories;
    directories.insert(std::to_string(t));
    directories.insert(std::to_string(t) + "/" + std::to_string(sub));
    top.insert(t);
    inner += (t == 7 && sub == 3) ? 1 : 0;
  }
  return {directories.size(), (1 + inner) + (1 + top.size())};
}

}  // namespace

int main(int argc, char** argv) {
  const int members = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  bench::PrintCommand(argc, argv);
  std::printf("%d members in %d directories\n", members, kTopDirectories * (kInnerDirectories + 1));
  const Expected expected = ExpectedOf(members);
  double baseline = 1e9, madeUp = 1e9, levels = 1e9;
  size_t made = 0, shown = 0;
  for (int run = 1; run <= runs; ++run) {
    FileEntryList list = Members(members), keyed = Members(members);
    const auto keys = [&] {
      const double t0 = bench::Now();
      size_t keyBytes = 0;
      for (const FileEntry& e : keyed.Entries()) keyBytes += archive_tree::ParentKey(e.Name()).size();
      baseline = std::min(baseline, bench::Now() - t0);
      bench::Require(keyBytes > 0, "no directory keys");
    };
    const auto tree = [&] {
      double t0 = bench::Now();
      const uint32_t before = list.Count();
      archive_tree::AddMadeUpDirectories(list);
      madeUp = std::min(madeUp, bench::Now() - t0);
      made = list.Count() - before;
      bench::Require(made == expected.madeUp, std::to_string(made) + " directories made up, not " +
                                                  std::to_string(expected.madeUp));
      // Down to a directory and back up, as entering and leaving do.
      t0 = bench::Now();
      const std::string inner = archive_tree::NearestDirectory(list, archive_members::Key("表07/sub3"));
      shown = archive_tree::Level(list, archive_members::Key(inner)).Count();
      shown += archive_tree::Level(list, "").Count();
      levels = std::min(levels, bench::Now() - t0);
      bench::Require(shown == expected.shown, std::to_string(shown) + " entries in the two levels, not " +
                                                  std::to_string(expected.shown));
    };
    bench::InTurn(run, tree, keys);
  }
  std::printf("made up %zu directories, %zu entries shown in two levels\n", made, shown);
  std::printf("directory keys of every member: %.1f ms\n", baseline * 1000);
  std::printf("making up directories:          %.1f ms (%.2fx the keys)\n", madeUp * 1000, madeUp / baseline);
  std::printf("entering and leaving one:       %.1f ms (%.2fx the keys)\n", levels * 1000, levels / baseline);
  return 0;
}
