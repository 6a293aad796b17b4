// Listing speed: reading, classifying and sorting a directory of 100,000 files against a bare
// FindFirstFile/FindNextFile loop over the same directory (the sides take turns; the listing
// must hold every entry the bare loop met), and sorting 1,000,000 synthetic entries.
// Run with: scripts/bench.sh listing_bench [FILES] [SYNTHETIC]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "core/file_entry_list.h"
#include "core/sort_order.h"
#include "filer/list/listing_read.h"

namespace {

// Entries of a listing besides its parent entry.
uint32_t EntriesBesidesParent(const FileEntryList& list) {
  uint32_t n = 0;
  for (const FileEntry& e : list.Entries()) n += e.IsParent() ? 0 : 1;
  return n;
}

using bench::BareEnumeration;
using bench::Best;
using bench::Now;

// Plain ASCII, Japanese and one-letter stems, so the names are not all alike.
const char* const kStems[] = {"report", "data", "image", "表示", "ソース", "能力", "backup", "a", "README", "x_"};
// "txt" and "TXT" differ only in case; the empty extension makes RandomName leave out the dot,
// giving names with no extension.
const char* const kExtensions[] = {"txt", "TXT", "exe", "c", "h", "lzh", "tfl", "hlp", "bak", "", "jpeg"};

// The extension is drawn from rng before the stem; with a fixed seed the same sequence of names
// comes out on every run. Example: stem "data", serial 42, extension "c" gives "data42.c".
std::string RandomName(std::mt19937& rng, unsigned serial) {
  char name[96];
  const char* ext = kExtensions[rng() % (sizeof kExtensions / sizeof *kExtensions)];
  snprintf(name, sizeof name, "%s%u%s%s", kStems[rng() % (sizeof kStems / sizeof *kStems)], serial,
           *ext ? "." : "", ext);
  return name;
}

bool MakeTree(const std::string& dir, unsigned count) {
  CreateDirectoryA(dir.c_str(), nullptr);
  // Seed 7 gives the same names on every run, and CREATE_ALWAYS overwrites files left from an
  // earlier run of the same count.
  std::mt19937 rng(7);
  for (unsigned i = 0; i < count; ++i) {
    // The serial's draw happens before RandomName's own draws. Example: a draw of 123 at i = 4005
    // gives serial 123005. Two files can get the same stem, serial and extension; the second then
    // rewrites the first, so the directory may hold fewer than count entries.
    const std::string path = dir + "\\" + RandomName(rng, rng() % 1000000 * 1000 + i % 1000);
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    // Every seventh file gets 16 bytes; the rest stay empty.
    if (i % 7 == 0) {
      DWORD written;
      WriteFile(f, "0123456789abcdef", 16, &written, nullptr);
    }
    CloseHandle(f);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* drive = getenv("TOVAK_TEST_DRIVE");
  const std::string dir = std::string(drive && *drive ? drive : "T") + ":\\listing_bench";
  const unsigned files = argc > 1 ? unsigned(atoi(argv[1])) : 100000;
  const unsigned synthetic = argc > 2 ? unsigned(atoi(argv[2])) : 1000000;

  printf("making %u files in %s ...\n", files, dir.c_str());
  fflush(stdout);
  if (!MakeTree(dir, files)) {
    printf("could not make the files\n");
    return 1;
  }
  bench::PrintCommand(argc, argv);
  // The expected count comes from the directory itself, not from files, because colliding names
  // leave fewer files than were asked for.
  const unsigned seen = BareEnumeration(dir);  // warms the caches for both contenders

  ClassifyOptions classes;
  SortOptions sort;
  GroupsFromSettings(SortGroupSettings{}, &sort.groupFirst, &sort.groupLast);
  FileEntryList list;
  // The bare loop meets "." and ".." besides the files.
  const bench::Sides sides = bench::Alternate(
      3,
      [&] {
        // Only the read and the sort are timed; the check on the result runs after the timing.
        const double t = bench::Timed([&] {
          ReadRequest r;
          r.path = dir.c_str();
          r.classes = &classes;
          ReadDirectory(list, r);
          SortListing(list, sort);
        });
        // seen - 2 takes off "." and "..", which the listing does not keep apart from its parent
        // entry.
        bench::Require(EntriesBesidesParent(list) == seen - 2, "the listing holds other entries than the directory");
        return t;
      },
      [&] { return bench::TimedBareEnumeration(dir, seen); });
  const double bare = sides.bare, ours = sides.ours;
  const double readOnly = Best(3, [&] {
    ReadRequest r;
    r.path = dir.c_str();
    r.classes = &classes;
    ReadDirectory(list, r);
  });
  const double sortOnly = Best(3, [&] { SortListing(list, sort); });
  printf("directory of %u entries: bare FindFirstFile/FindNextFile %.3f s, read+classify+sort %.3f s, ratio %.2f (target <= 1.5)\n",
         seen, bare, ours, ours / bare);
  printf("  of which read+classify %.3f s, sort %.3f s\n", readOnly, sortOnly);
  list.Clear();

  // Sorting alone, by name with the default grouping, then by extension.
  std::mt19937 rng(11);
  FileEntryList big;
  big.mode = ListingMode::Directory;
  for (unsigned i = 0; i < synthetic; ++i) {
    FileEntry e;
    e.SetName(RandomName(rng, rng() % 100000));
    // 0x10 is FILE_ATTRIBUTE_DIRECTORY and 0x20 FILE_ATTRIBUTE_ARCHIVE, so every tenth synthetic
    // entry is a directory.
    e.attributes = (i % 10 == 0) ? 0x10 : 0x20;
    e.size = double(rng() % 100000);
    e.readIndex = i;
    ClassifyEntry(e, classes);
    big.Append(e);
  }
  const double byName = Best(1, [&] { SortListing(big, sort); });
  bench::Require(big.Count() == synthetic, "the sort lost entries");
  // This sort starts from the order the name sort left, not from the order of appending.
  sort.sortType = SortByExtension;
  sort.descending = true;
  const double byExtension = Best(1, [&] { SortListing(big, sort); });
  bench::Require(big.Count() == synthetic, "the sort lost entries");
  printf("sort of %u entries: by name %.3f s, by extension descending %.3f s (target < 2 s)\n", synthetic, byName,
         byExtension);
  return 0;
}
