/*
 * Round-trips association_file. Format writes a version line, then one bracketed extension section
 * per group, with one name|path|arguments|directory|flags line per program and the flags as four
 * hex digits. Parse reads such text back. GroupFor picks the group whose extension list holds a
 * file's extension, or returns nullptr.
 */
#include "core/association_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace association_file;

TEST(AssociationFile, WrittenGroupsReadBackWithTheirViewerAndEditor) {
  Group text;
  text.extensions = "TXT;DOC";
  text.programs = {{"メモ帳", "notepad.exe", "", "", 0}, {"表示", "C:\\表\\v.exe", "-x", "C:\\表", 0x12}};
  text.viewer = 1;
  text.editor = 0;
  Group pictures;
  pictures.extensions = "BMP";
  pictures.programs = {{"ペイント", "mspaint.exe", "", "", 0}};
  const std::string file = Format({text, pictures});
  // The marker before "=" shows the role: E for the editor, V for the viewer, -- for neither.
  // Flags 0x12 are written as 0012.
  EXPECT_EQ("[TovakExtFile 2.4]\r\n\r\n"
            "[TXT;DOC]\r\n"
            "E =メモ帳|notepad.exe|||0000\r\n"
            "V =表示|C:\\表\\v.exe|-x|C:\\表|0012\r\n"
            "\r\n"
            "[BMP]\r\n"
            "--=ペイント|mspaint.exe|||0000\r\n"
            "\r\n",
            file);
  std::vector<Group> back;
  ASSERT_TRUE(Parse(file, &back));
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ(1, back[0].viewer);
  EXPECT_EQ(0, back[0].editor);
  EXPECT_EQ("C:\\表", back[0].programs[1].directory);
  EXPECT_EQ(0x12, back[0].programs[1].flags);
  // A group written with no V line reads back with viewer -1.
  EXPECT_EQ(-1, back[1].viewer);
  ASSERT_NE(nullptr, GroupFor(back, "readme.doc"));
  EXPECT_EQ("TXT;DOC", GroupFor(back, "readme.doc")->extensions);
  EXPECT_EQ(nullptr, GroupFor(back, "a.zzq"));
}

TEST(AssociationFile, AnotherFirstLineReadsNothing) {
  std::vector<Group> groups;
  // A different first line makes Parse fail and leaves groups empty, as does empty text.
  EXPECT_FALSE(Parse("[Tovak.ext]\r\n[TXT]\r\nV =a|b|||0\r\n", &groups));
  EXPECT_TRUE(groups.empty());
  EXPECT_FALSE(Parse("", &groups));
}

}  // namespace
