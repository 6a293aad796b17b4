/*
 * Checks path_parts: ClassifyRoot, which tells drive roots and share roots from other paths;
 * AncestorLengths, the prefix lengths of a path and its parents; and JoinPath, which joins into a
 * fixed buffer. Each case includes double-byte names whose trail byte is 0x5C.
 */
#include "core/path_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using path_parts::RootKind;

TEST(PathParts, ClassifyRoot) {
  // A drive is a root with or without '\'. A network path is one only with both server and share,
  // so "\\srv" and "\\srv\" are None, as are relative and empty paths.
  struct Case { std::string path; RootKind kind; } cases[] = {
      {"T:\\", RootKind::DriveRoot},      {"t:", RootKind::DriveRoot},
      {"T:\\dir", RootKind::None},        {"T:\\表", RootKind::None},
      {"\\\\srv\\share", RootKind::NetworkRoot}, {"\\\\srv\\share\\", RootKind::NetworkRoot},
      {"\\\\srv\\ソ\\", RootKind::NetworkRoot},   {"\\\\srv\\share\\d", RootKind::None},
      {"\\\\srv", RootKind::None},        {"\\\\srv\\", RootKind::None},
      {"dir", RootKind::None},            {"", RootKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kind, path_parts::ClassifyRoot(c.path)) << c.path;
}

TEST(PathParts, AncestorsDeepestFirstStepOverTrailBytes) {
  // Lengths run deepest first: the path without its trailing separator, then each parent down to,
  // but not including, the root. A doubled separator is passed over in one step.
  struct Case { std::string path; std::vector<std::string> expected; } cases[] = {
      {"T:\\a\\b", {"T:\\a\\b", "T:\\a"}},
      {"T:\\表\\ソ\\", {"T:\\表\\ソ", "T:\\表"}},
      {"T:\\能\\\\x", {"T:\\能\\\\x", "T:\\能"}},
      {"\\\\srv\\share\\d\\e", {"\\\\srv\\share\\d\\e", "\\\\srv\\share\\d"}},
      {"T:\\", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (size_t len : path_parts::AncestorLengths(c.path)) got.push_back(c.path.substr(0, len));
    EXPECT_EQ(c.expected, got) << c.path;
  }
}

TEST(PathParts, JoinAddsOneSeparatorAndRefusesToCut) {
  // A separator is added only when dir does not already end in one, so "T:" gains one and "T:\"
  // does not.
  struct Case { std::string dir, name, expected; } cases[] = {
      {"T:\\", "a", "T:\\a"}, {"T:\\d", "a", "T:\\d\\a"}, {"T:", "a", "T:\\a"},
      {"T:\\ソ", "b", "T:\\ソ\\b"}, {"T:\\d\\", "表", "T:\\d\\表"},
  };
  for (const Case& c : cases) {
    char out[32];
    ASSERT_TRUE(path_parts::JoinPath(out, sizeof out, c.dir, c.name));
    EXPECT_EQ(c.expected, out);
  }
  char small[6] = "xxxxx";
  // "T:\dir\a" needs 9 bytes; the join fails and leaves an empty string instead of a cut path.
  EXPECT_FALSE(path_parts::JoinPath(small, sizeof small, "T:\\dir", "a"));
  EXPECT_STREQ("", small);
}

}  // namespace
