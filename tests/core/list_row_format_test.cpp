/*
 * Checks how a listing row is built as text. It covers the name field with its base, extension,
 * path and directory marks, and width fitting that never splits a double-byte character. It also
 * covers the date, time and attribute items, whole rows in multi- and one-column styles, the mark
 * column, and the colour role picked from attribute and class bits. File, Directory and Parent
 * build the entries. Every test starts from a default RowStyle, and the expected strings rely on
 * its defaults: base 8, extension 3, separated.
 */
#include "core/list_row_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace list_row;

// Every entry gets the same write time, so the row tests can expect the date item " 24-05-06" and
// the time item " 07:08:09".
RowEntry File(std::string_view name, double size = 0) {
  RowEntry e;
  e.namePart = name;
  e.attributes = kAttrArchive;
  e.size = size;
  e.writeTime = {2024, 5, 6, 7, 8, 9};
  return e;
}

// A function-local static, so the cases below can keep its address while the loop runs; its
// attributes stay at their defaults.
const RowEntry& Parent() {
  static RowEntry parent = [] {
    RowEntry e;
    e.namePart = "..";
    e.classFlags = kClassParent;
    return e;
  }();
  return parent;
}

// Setting attributes replaces the archive bit from File, which is why a directory row shows
// "----D" where a file shows "---A-".
RowEntry Directory(std::string_view name) {
  RowEntry e = File(name);
  e.attributes = kAttrDirectory;
  return e;
}

TEST(ListRowFormat, ReadmeHasAnEmptySeparatedExtension) {
  RowStyle style;  // name 8, extension 3, separated
  // The separated form pads the base to 8, always writes the '.', and pads the extension to 3:
  // "README" + 2 blanks + "." + 3 blanks fills 12 columns.
  EXPECT_EQ("README  .   ", FormatNameField(File("README"), style));
  EXPECT_EQ("a       .txt", FormatNameField(File("a.txt"), style));
  // Without the separation the whole name is written left-aligned in the same 12 columns.
  style.extSeparate = false;
  EXPECT_EQ("README      ", FormatNameField(File("README"), style));
}

TEST(ListRowFormat, ArchiveNameFieldsByPathMode) {
  RowEntry file = File("c.txt");
  // The path part keeps its trailing separator; the name field prints it in a column dirWidth
  // wide.
  file.pathPart = "表/b/";
  RowEntry madeUp = Directory("ソ/");
  madeUp.pathPart = "a/";
  madeUp.madeUp = true;
  RowEntry real = Directory("d/");
  real.pathPart = "a/";
  struct Case {
    bool pathBeforeName, pathField;
    int nameExtra;
    const RowEntry* entry;
    std::string field;
  };
  // Each case gives the path switches, the widening and the entry, all applied to a fresh style in
  // the loop.
  const Case cases[] = {
      // The path in its field before the name; a made-up directory is in parentheses.
      {true, false, 0, &file, "表/b/c       .txt"},
      {true, false, 0, &madeUp, "a/   (ソ/)       "},
      {true, false, 0, &real, "a/   d/          "},
      {true, false, 0, &Parent(), "      <..>       "},
      // A directory field after the name.
      {false, true, 0, &file, "c       .txt 表/b/"},
      {false, true, 0, &madeUp, "(ソ/)        a/   "},
      // The name alone, widened.
      {false, false, 3, &madeUp, "(ソ/)          "},
  };
  for (const Case& c : cases) {
    RowStyle style;  // name 8, extension 3, separated
    // The path column is 5 wide ("a/" + 3 blanks); the empty end mark keeps directories free of a
    // trailing mark, so only parentheses and angle brackets tell them apart.
    style.dirWidth = 5;
    style.dirEndMark = "";
    style.pathBeforeName = c.pathBeforeName;
    style.pathField = c.pathField;
    style.nameExtra = c.nameExtra;
    // Streaming the expected field names the failing case.
    EXPECT_EQ(c.field, FormatNameField(*c.entry, style)) << c.field;
  }
}

TEST(ListRowFormat, TruncationNeverSplitsADoubleByteCharacter) {
  // A text longer than the width keeps width-1 bytes and ends in '.'. For "表ソ能表ソ" (10 bytes) at 8,
  // keeping 7 bytes would cut the fourth character, so 6 bytes and ".." are kept, and the width is
  // still met.
  struct Case { std::string text; int width; std::string field; } cases[] = {
      {"abcdefghij", 8, "abcdefg."},
      {"abcdefgh", 8, "abcdefgh"},
      {"表ソ能表ソ", 8, "表ソ能.."},    // the cut would fall in a character: two dots
      {"a表ソ能表", 8, "a表ソ能."},
      {"表", 1, "."},
      {"", 3, "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.field, FitField(c.text, c.width)) << c.text;
}

TEST(ListRowFormat, PathsLoseLeadingLevelsToFit) {
  // A path that is too wide loses whole leading levels behind "..\": 16 bytes at width 12 give
  // "..\sub\deep\" (12). At width 9, "..\deep\" (8) plus one blank. When even the last level does
  // not fit, it is cut like a name ("averyve.").
  struct Case { std::string path; int width; std::string field; } cases[] = {
      {"C:\\a\\", 8, "C:\\a\\   "},
      {"C:\\dir\\sub\\deep\\", 12, "..\\sub\\deep\\"},
      {"C:\\dir\\sub\\deep\\", 9, "..\\deep\\ "},
      {"C:\\表\\ソ\\能\\", 10, "..\\ソ\\能\\ "},  // trail bytes 0x5C are no separators
      {"C:\\x\\averyverylongname\\", 8, "averyve."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.field, ShortenPath(c.path, c.width)) << c.path;
  // listFile with wholePath puts the entry's path after the name, shortened by the same rules to
  // dirWidth 9.
  RowStyle style;
  style.listFile = true;
  style.wholePath = true;
  style.dirWidth = 9;
  RowEntry e = File("a.txt");
  e.pathPart = "C:\\dir\\sub\\deep\\";
  EXPECT_EQ("a       .txt ..\\deep\\ ", FormatNameField(e, style));
}

TEST(ListRowFormat, NameFieldRules) {
  RowStyle style;
  RowEntry parent = Directory("..");
  parent.classFlags = kClassParent;
  // The parent entry shows "<..>" after one blank, padded to 12, with no end mark.
  EXPECT_EQ(" <..>       ", FormatNameField(parent, style));
  // Directory: whole field, end mark in its last position while the size is hidden.
  EXPECT_EQ("docs       -", FormatNameField(Directory("docs"), style));
  // A directory name fills the whole 12-column field: "verylongdirectory" is cut to 11 bytes, and
  // the end mark takes column 12.
  EXPECT_EQ("verylongdir-", FormatNameField(Directory("verylongdirectory"), style));
  // 11 bytes would end inside the sixth character, so 10 bytes are kept, then a blank, then the
  // mark.
  EXPECT_EQ("表ソ能表ソ -", FormatNameField(Directory("表ソ能表ソ能"), style));
  // With bit 0x2 of showItems set, the end mark is left out.
  style.showItems |= 0x2;
  EXPECT_EQ("docs        ", FormatNameField(Directory("docs"), style));
  style.showItems &= ~0x2u;
  style.dirEndMark = "";
  EXPECT_EQ("docs        ", FormatNameField(Directory("docs"), style));
  // Separated fields truncate base and extension each on their own.
  style.dirEndMark = "-";
  // Base and extension are cut apart: "longbasename" (12) becomes "longbas.", the separator '.'
  // follows, and "jpeg" becomes "jp.".
  EXPECT_EQ("longbas..jp.", FormatNameField(File("longbasename.jpeg"), style));
  // A 10-byte double-byte base in 8 columns keeps 6 bytes and "..", because 7 would split a
  // character.
  EXPECT_EQ("表ソ能...a  ", FormatNameField(File("表ソ能表ソ.a"), style));
}

TEST(ListRowFormat, DetailItems) {
  LocalTime t{2024, 5, 6, 7, 8, 9};
  // The date starts with one blank, or with two when the second argument is true; the year keeps
  // two digits.
  EXPECT_EQ(" 24-05-06", FormatDate(t, false));
  EXPECT_EQ("  24-05-06", FormatDate(t, true));
  EXPECT_EQ(" 07:08:09", FormatTime(t));
  // 0x80 alone sets none of the shown letters, so every position is a dash; the blank splits the
  // first five positions from the last two.
  EXPECT_EQ(" ----- --", FormatAttributes(0x80));
  // Letter positions in order: 0x1 R, 0x2 H, 0x4 S, 0x20 A, 0x10 D, then 0x100 T and 0x800 C.
  EXPECT_EQ(" RHSAD TC", FormatAttributes(0x1 | 0x2 | 0x4 | 0x20 | 0x10 | 0x100 | 0x800));
}

TEST(ListRowFormat, MultiColumnRowInOrder) {
  RowStyle style;
  // Bits 0x1, 0x2, 0x4, 0x10 and 0x20 turn on the items of this row: the size right-aligned, then
  // the date, time and attributes.
  style.showItems = 0x1 | 0x2 | 0x4 | 0x10 | 0x20;
  RowEntry e = File("a.txt", 1234);
  e.marked = true;
  // A marked entry starts with the full-width mark; the size 1234 is right-aligned before the
  // date.
  EXPECT_EQ("＞a       .txt      1234 24-05-06 07:08:09 ---A- --", FormatRow(e, style));
  RowEntry dir = Directory("sub");
  // A directory shows "<DIR>" in the size column, and its name fills the field without an end mark
  // because the size is shown.
  EXPECT_EQ("  sub              <DIR> 24-05-06 07:08:09 ----D --", FormatRow(dir, style));
  RowEntry parent = Directory("..");
  parent.classFlags = kClassParent;
  // The parent row shows parentTotal in the size column; only the start of the row, up to that
  // number, is compared.
  style.parentTotal = 99;
  const std::string expected = "  " + FitField(" <..>", 12) + "        99";
  EXPECT_EQ(expected, FormatRow(parent, style).substr(0, expected.size()));
}

TEST(ListRowFormat, OneColumnShowsEverythingAndTheShortName) {
  RowStyle style;
  style.multiColumn = false;
  // In one column the name is written whole rather than split into base and extension; bit 0x1000
  // adds the short name.
  style.showItems = 0x1 | 0x1000;
  style.extWidth = 4;
  RowEntry e = File("longname.text", 5);
  e.shortName = "LONGNA~1.TEX";
  // The short name is added in angle brackets after the attributes, because it differs from the
  // long name.
  EXPECT_EQ("  longname.text         5 24-05-06 07:08:09 ---A- --  <LONGNA~1.TEX>",
            FormatRow(e, style));
  e.shortName = "longname.text";
  // A short name equal to the long name adds nothing to the row.
  EXPECT_EQ("  longname.text         5 24-05-06 07:08:09 ---A- --", FormatRow(e, style));
}

TEST(ListRowFormat, MarkColumnForms) {
  // The mark column is always two columns wide: the full-width mark, or two blanks.
  EXPECT_EQ("＞", FormatMarkColumn(true, false));
  EXPECT_EQ("  ", FormatMarkColumn(false, false));
  // The second flag puts '@' first, and the mark becomes an ASCII '>' to keep the two columns.
  EXPECT_EQ("@>", FormatMarkColumn(true, true));
  EXPECT_EQ("@ ", FormatMarkColumn(false, true));
}

TEST(ListRowFormat, ColourRolesFirstRuleWins) {
  // The rules are tried in order and the first match wins. Exec beats the attribute roles; 0x6
  // gives System before Hidden, 0x3 Hidden before ReadOnly, 0x11 ReadOnly before Directory. Packed
  // beats Log. Both user cases fit role n for class bit 1 << (16 - n).
  struct Case { uint32_t attributes, classes; ColorRole role; } cases[] = {
      {0x80, 0, ColorRole::Normal},
      {0x80, kClassExe, ColorRole::Exec},
      {0x6, 0, ColorRole::System},
      {0x3, 0, ColorRole::Hidden},
      {0x11, 0, ColorRole::ReadOnly},
      {0x10, kClassPacked, ColorRole::Directory},
      {0x20, kClassPacked | kClassLog, ColorRole::Packed},
      {0x20, kClassLog, ColorRole::Log},
      {0x20, 0x8000 >> 2, ColorRole::User03},
      {0x20, 0x10, ColorRole::User12},
      {0x20, 0, ColorRole::Normal},
  };
  // Roles are compared as ints, and the hex attributes and classes name the failing case.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(c.role), static_cast<int>(TextColorRole(c.attributes, c.classes)))
        << std::hex << c.attributes << " " << c.classes;
}

}  // namespace
