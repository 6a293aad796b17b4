// Member paths of archive views: how a member names a file on disk, which of the chosen members
// go into a pack list, and the short list of names shown in the overwrite questions.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace archive_members {

// The path a member is extracted to, relative to the destination: a leading '\' or '/' left
// out, every '/' turned into '\' (whole Shift-JIS characters only) and the separator that
// ends a directory member dropped.
std::string DiskPath(std::string_view member);

// Whether path names the member above or the member itself, compared on whole components
// with either separator and ASCII letters in any case.
bool IsSameOrBelow(std::string_view path, std::string_view above);

// The chosen paths without those below another chosen path, so that each file is packed once;
// the order of the rest is kept.
std::vector<std::string> WithoutNested(const std::vector<std::string>& paths);

// One key for the paths IsSameOrBelow takes as the same: one separator, none at the end, ASCII
// letters upper-cased. Keys compare byte for byte, so they sort and look up.
std::string Key(std::string_view path);

// For each of aboves, the indexes of the paths that are the same as it or below it, in the
// order of paths. Takes time in proportion to the paths and their depth, not their product.
std::vector<std::vector<size_t>> PathsBelow(const std::vector<std::string_view>& aboves,
                                            const std::vector<std::string_view>& paths);

// Paths to ask of, for any path, whether one of them is the same as it or above it (as
// IsSameOrBelow would answer for some member), in time that grows with the path's depth and
// not with the number of paths held.
class PathSet {
 public:
  explicit PathSet(const std::vector<std::string>& paths);
  bool HoldsSameOrAbove(std::string_view path) const;

 private:
  std::set<std::string, std::less<>> keys_;
};

// The names of the overwrite questions: each in double quotes followed by a blank, and "..."
// in place of the first name that would make the text reach budget characters.
constexpr size_t kNameListBudget = 64;
std::string NameList(const std::vector<std::string>& names, size_t budget = kNameListBudget);

// Whether a library's output (one line per member it wrote, the member's path at the end of
// the line, with either separator) names the member at diskPath, compared as IsSameOrBelow
// compares names; a name that only ends in it ("xb.bin" for "b.bin") does not count.
bool OutputNames(std::string_view output, std::string_view diskPath);

// The path with the extension of its last component replaced by extension (which includes its
// dot), or extension appended when the name has no '.'.
std::string WithExtension(std::string_view path, std::string_view extension);

}  // namespace archive_members
