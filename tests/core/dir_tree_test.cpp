/*
 * Checks dir_tree::Tree against FakeDrive, an in-memory Source that counts Children calls per
 * path, so tests can see which levels get read. BuildFor opens a path level by level and reports
 * kDone, kNotApplicable or kNotReady. Expand, Collapse, SortByName and Renamed then change the
 * node list while the cursor follows its node.
 */
#include "core/dir_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using dir_tree::Tree;

// A drive held in a map: each directory with its children in "file-system" order.
class FakeDrive : public dir_tree::Source {
 public:
  // Names are looked up without regard to ASCII case, as the file system does.
  FakeDrive(const std::map<std::string, std::vector<std::string>>& dirs) {
    // Keys are stored folded so that any spelling of a path finds them, while the children lists
    // keep the spelling given.
    for (const auto& d : dirs) dirs_[Folded(d.first)] = d.second;
  }
  // Only drive C exists, so a path on another drive is not applicable.
  bool DriveExists(char letter) override { return letter == 'C'; }
  bool DirectoryExists(const std::string& path) override { return dirs_.count(Folded(path)) != 0; }
  std::vector<std::string> Children(const std::string& path) override {
    // Reads are counted under the path exactly as the tree passes it, so tests must ask with the
    // drive's own spelling, such as C:\Win.
    ++reads[path];
    auto it = dirs_.find(Folded(path));
    return it == dirs_.end() ? std::vector<std::string>() : it->second;
  }
  std::map<std::string, int> reads;

 private:
  static std::string Folded(std::string s) {
    for (size_t i = 0; i < s.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      // Bytes 0x81 to 0x9F, and 0xE0 and above, open a double-byte character. Skipping the next
      // byte keeps a trail byte in the a to z range from being uppercased.
      if ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) ++i;  // a double-byte character stays
      else if (c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 'a' + 'A');
    }
    return s;
  }
  std::map<std::string, std::vector<std::string>> dirs_;
};

FakeDrive SampleDrive() {
  return FakeDrive({{"C:\\", {"Win", "Apps", "Data"}},
                    {"C:\\Win", {"Sys"}},
                    {"C:\\Win\\Sys", {}},
                    {"C:\\Apps", {"Edit", "表示"}},
                    {"C:\\Apps\\Edit", {}},
                    {"C:\\Apps\\表示", {}},
                    {"C:\\Data", {}}});
}

std::vector<std::string> Lines(const Tree& tree) {
  std::vector<std::string> lines;
  for (const auto& node : tree.Nodes()) lines.push_back(node.Line());
  return lines;
}

TEST(DirTree, DepthAndNameOfPaths) {
  struct Case {
    const char* path;
    unsigned depth;
    const char* name;
  };
  // A drive root and a \\server\share root both have depth 0 and are their own name. The 0x5C
  // trail byte of 表 neither adds a level nor ends the name.
  const Case cases[] = {{"C:\\", 0, "C:\\"},         {"C:\\A", 1, "A"},
                        {"C:\\A\\B", 2, "B"},        {"\\\\srv\\share", 0, "\\\\srv\\share"},
                        {"\\\\srv\\share\\A", 1, "A"}, {"C:\\表\\B", 2, "B"},
                        {"C:\\A\\表", 2, "表"}};
  for (const Case& c : cases) {
    dir_tree::Node node;
    node.path = c.path;
    node.depth = dir_tree::DepthOf(c.path);
    node.nameOffset = dir_tree::NameOffsetOf(c.path);
    EXPECT_EQ(c.depth, node.depth) << c.path;
    EXPECT_EQ(c.name, node.Name()) << c.path;
  }
}

// The path is opened level by level; the last child of each level is drawn with "└", earlier
// ones with "├", and deeper levels under a non-last child carry "│ ".
TEST(DirTree, BuildOpensThePathAndDrawsTheLines) {
  FakeDrive drive = SampleDrive();
  Tree tree;
  // The path is given in a different case from the drive's, yet the names and the selected path
  // come back in the drive's spelling.
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "c:\\apps\\EDIT"));
  // Unread nodes show [+] even when empty, as 表示 does, while nodes read on the way show [-], Edit
  // included.
  const std::vector<std::string> expected = {
      "[-] C:\\", "├[+] Win", "├[-] Apps", "│ ├[-] Edit", "│ └[+] 表示", "└[+] Data",
  };
  EXPECT_EQ(expected, Lines(tree));
  EXPECT_EQ("C:\\Apps\\Edit", tree.SelectedPath()) << "the cursor is on the deepest node reached";
  EXPECT_EQ(0, drive.reads["C:\\Win"]) << "only the levels on the way are read";
}

TEST(DirTree, MissingPathFallsBackToItsNearestAncestor) {
  FakeDrive drive = SampleDrive();
  Tree tree;
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\Apps\\Gone\\Deeper"));
  EXPECT_EQ("C:\\Apps", tree.SelectedPath());
}

TEST(DirTree, UnusablePathsLeaveTheTreeAsItWas) {
  FakeDrive drive = SampleDrive();
  Tree tree;
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\Data"));
  const std::vector<std::string> before = Lines(tree);
  // A relative path and a path on a missing drive are refused. A drive whose root directory is
  // missing reports kNotReady and names that root. In all three cases the lines stay unchanged.
  EXPECT_EQ(Tree::Build::kNotApplicable, tree.BuildFor(drive, "relative\\dir"));
  EXPECT_EQ(Tree::Build::kNotApplicable, tree.BuildFor(drive, "Q:\\absent"));
  FakeDrive empty({});
  EXPECT_EQ(Tree::Build::kNotReady, tree.BuildFor(empty, "C:\\Data"));
  EXPECT_EQ("C:\\", tree.NotReadyRoot());
  EXPECT_EQ(before, Lines(tree));
}

TEST(DirTree, BareDriveShowsItsRoot) {
  FakeDrive drive = SampleDrive();
  Tree tree;
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:"));
  EXPECT_EQ("C:\\", tree.SelectedPath());
  EXPECT_EQ(4u, tree.Count());
}

// A double-byte name whose trail byte is '\' is neither split nor taken for a separator.
TEST(DirTree, TrailByteBackslashIsPartOfTheName) {
  FakeDrive drive({{"C:\\", {"表", "表X"}}, {"C:\\表", {"sub"}}, {"C:\\表X", {}}, {"C:\\表\\sub", {}}});
  Tree tree;
  // Building for 表X must not read 表, so the path is not split at the trail byte into 表 and X.
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\表X"));
  EXPECT_EQ("C:\\表X", tree.SelectedPath());
  EXPECT_EQ(0, drive.reads["C:\\表"]);
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\表\\sub"));
  EXPECT_EQ("C:\\表\\sub", tree.SelectedPath());
  // Index 2 is sub, inserted right under 表 and ahead of 表X.
  EXPECT_EQ(2u, tree.Nodes()[2].depth);
}

TEST(DirTree, ExpandAndCollapseKeepTheCursorOnItsNode) {
  FakeDrive drive = SampleDrive();
  Tree tree;
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\Data"));
  ASSERT_EQ("C:\\Data", tree.SelectedPath());
  // Opening Win inserts Sys at index 2 and pushes Data down, yet the selection stays on Data.
  tree.Expand(drive, 1);  // Win, above the cursor
  EXPECT_EQ("C:\\Data", tree.SelectedPath());
  EXPECT_EQ("│ └[+] Sys", tree.Nodes()[2].Line());
  tree.Expand(drive, 1);  // already open: nothing is read again
  EXPECT_EQ(1, drive.reads["C:\\Win"]);
  tree.Collapse(1);
  EXPECT_EQ("C:\\Data", tree.SelectedPath());
  EXPECT_EQ("├[+] Win", tree.Nodes()[1].Line());
  // Collapsing the node above the cursor's own ancestor moves the cursor onto it.
  tree.SetCursor(0);
  tree.Expand(drive, 2);
  // With Win closed again and Apps opened, the list is root, Win, Apps, Edit, 表示, Data, so index 4
  // is 表示.
  tree.SetCursor(4);
  ASSERT_EQ("C:\\Apps\\表示", tree.SelectedPath());
  tree.Collapse(2);
  EXPECT_EQ("C:\\Apps", tree.SelectedPath());
  EXPECT_EQ(4u, tree.Count());
}

TEST(DirTree, ParentIsTheNearestShallowerNodeAbove) {
  FakeDrive drive = SampleDrive();
  Tree tree;
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\Apps\\表示"));
  const size_t leaf = tree.Cursor();
  EXPECT_EQ("C:\\Apps", tree.Nodes()[tree.ParentOf(leaf)].path);
  EXPECT_EQ(0u, tree.ParentOf(tree.ParentOf(leaf)));
  EXPECT_EQ(0u, tree.ParentOf(0));
}

// Sorting by name puts every subtree right after its directory: "Apps\Edit" before "Apps2",
// letters without regard to case.
TEST(DirTree, SortByNameKeepsSubtreesTogether) {
  FakeDrive drive({{"C:\\", {"b", "Apps2", "apps"}}, {"C:\\apps", {"Zed", "edit"}}, {"C:\\apps\\edit", {}},
                   {"C:\\apps\\Zed", {}}, {"C:\\b", {}}, {"C:\\Apps2", {}}});
  Tree tree;
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\apps\\Zed"));
  // The file-system order b, Apps2, apps and Zed, edit becomes apps, Apps2, b and edit, Zed, and
  // the cursor stays on Zed.
  tree.SortByName();
  const std::vector<std::string> expected = {"[-] C:\\",    "├[-] apps", "│ ├[+] edit",
                                             "│ └[-] Zed", "├[+] Apps2", "└[+] b"};
  EXPECT_EQ(expected, Lines(tree));
  EXPECT_EQ("C:\\apps\\Zed", tree.SelectedPath());
}

TEST(DirTree, RenamedNodeTakesItsSubtreeAlong) {
  FakeDrive drive = SampleDrive();
  Tree tree;
  ASSERT_EQ(Tree::Build::kDone, tree.BuildFor(drive, "C:\\Apps\\Edit"));
  // Renaming Apps at index 2 rewrites the path prefix of Edit below it, and Edit's name is found
  // again from the new path.
  tree.Renamed(2, "C:\\Programs");
  EXPECT_EQ("├[-] Programs", tree.Nodes()[2].Line());
  EXPECT_EQ("C:\\Programs\\Edit", tree.Nodes()[3].path);
  EXPECT_EQ("Edit", tree.Nodes()[3].Name());
  EXPECT_EQ("C:\\Data", tree.Nodes()[5].path) << "the siblings stay";
}

TEST(DirTree, EmptyTreeHasNoSelection) {
  Tree tree;
  // An empty tree reports "No Dir." as its selection, and sorting or collapsing it leaves it
  // empty.
  EXPECT_EQ("No Dir.", tree.SelectedPath());
  tree.SortByName();
  tree.Collapse(0);
  EXPECT_EQ(0u, tree.Count());
}

}  // namespace
