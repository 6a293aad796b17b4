// Directory synchronisation: the registration file config\Synchro.ini and the comparison of two
// trees that decides what is copied each way and what is deleted.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sync_rules {

extern const char kHeader[];  // "[TovakSynchronizeDir1.0]"

// Modes and options.
constexpr uint32_t kOneToTwo = 1, kTwoToOne = 16, kBothWays = 256;
constexpr uint32_t kDeleteMissing = 0x1, kOverwriteAlways = 0x2;

struct Registration {
  std::string name;  // up to 260 characters
  uint32_t mode = kBothWays;
  uint32_t options = 0;
  std::string dir1, dir2;  // up to 303 characters each
};

// The registrations of the file; none when the first line is not the header.
std::vector<Registration> ParseRegistrations(std::string_view bytes);
std::string FormatRegistrations(const std::vector<Registration>& entries);

// One entry of a tree: its path relative to the tree's top, whether it is a directory, its
// last-write time in 100-nanosecond steps, its size, and whether it is a link (a junction or a
// symbolic link, never entered).
struct TreeEntry {
  std::string path;
  bool directory = false;
  uint64_t writeTime = 0;
  uint64_t size = 0;
  bool link = false;
  // The file system's attribute bits as listed (read-only, hidden and system go with a copy).
  uint32_t attributes = 0;
};

// Takes every link of either list out of both lists, with whatever either side holds at or below
// the link's path: a link is neither followed nor written through nor deleted, and what lies
// below it on one side cannot be compared with the other. Returns the links' paths (a's first).
std::vector<std::string> SetAsideLinks(std::vector<TreeEntry>* a, std::vector<TreeEntry>* b);

// True when one of paths lies below directory (which then cannot be removed while they stay).
bool HoldsAny(std::string_view directory, const std::vector<std::string>& paths);

// The closing report of a run: how many entries did not arrive, whether the deletions were left
// out for that, and the links set aside. Empty when there is nothing to say.
std::string RunReport(size_t failed, bool deletionsSkipped, const std::vector<std::string>& links);

// The closing report of a run stopped by the user while it handled the files: how many entries
// were brought into step, how many were left as they are, and whether the deletions were left
// out.
std::string StoppedReport(size_t done, size_t left, bool deletionsSkipped);

enum class Compare { kOk, kNameClash };
// Compares the source list a with the target list b in place: afterwards a holds what goes to
// the target, b the target entries without a partner (and, both ways, the newer ones to copy
// back). toleranceTicks: time stamps closer than that count as equal. On a name that is a file
// on one side and a directory on the other, *clash names it and kNameClash is returned.
Compare CompareTrees(std::vector<TreeEntry>* a, std::vector<TreeEntry>* b, uint32_t mode, uint32_t options,
                     uint64_t toleranceTicks, std::string* clash);

}  // namespace sync_rules
