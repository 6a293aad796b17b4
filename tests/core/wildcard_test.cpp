/*
 * Tests for the DOS-style matchers: MatchWildcard compares one name with one pattern without
 * regard to case, MatchWildcardList tries semicolon-separated patterns in turn, and
 * MatchExtensionList compares a name's extension with a list of extensions. Double-byte characters
 * count as one character each, and their trail bytes are never taken for separators or pattern
 * signs.
 */
#include "core/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both are two-byte characters whose trail byte is 0x5C, the code of '\', so only a matcher that
// steps over whole characters gets these cases right.
const std::string kHyo = "\x95\x5c";  // trail byte '\'
const std::string kSo = "\x83\x5c";

// "*." matches only names without an extension, "*.*" also matches names with no dot at all, and
// '?' takes exactly one character, a double-byte pair counting as one.
TEST(Wildcard, DosPatternTable) {
  struct Case { std::string pattern, name; bool match; } cases[] = {
      {"*.?", "A.TXT", false},
      {"*.", "README", true},
      {"*.", "A.TXT", false},
      {"*.*", "README", true},
      {"*.*", "A.TXT", true},
      {"a*", "ABC.TXT", true},
      {"*.TXT", "a.txt", true},
      {"*.TXT", "A.TXT.BAK", false},
      {"*.TXT", "A.BAK.TXT", true},
      {"A?", "A", false},       // '?' never matches an empty position
      {"A?", "AB", true},
      {"???", "ABC", true},
      {"???", "ABCD", false},
      {"????", "A.B", false},
      {"A*?", "A", false},
      {"A*?", "AB", true},
      {"README", "readme", true},
      {"*.T?T", "A.TXT", true},
      {"*X*", "ABC.TXT", true},
      {"*Z*", "ABC.TXT", false},
      {"?" , "表", true},                  // one double-byte character
      {"??", "表", false},
      {"*" + kSo + "*", "a" + kSo + "b.txt", true},
      {"*\\*", kHyo + ".txt", false},      // a trail byte is no '\'
      {"*.txt", kHyo + kSo + ".TXT", true},
      {"?.txt", kSo + ".txt", true},
      {"*a*", kHyo + ".txt", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.match, MatchWildcard(c.name, c.pattern)) << c.pattern << " vs " << c.name;
}

TEST(Wildcard, ListSplitsAtSemicolonsAndStopsAtAnEmptyPiece) {
  EXPECT_TRUE(MatchWildcardList("A.C", "*.TXT;*.C"));
  // Matching stops at the empty piece, so "*.C" after it is never tried; the same holds for a
  // leading ';', while a trailing one comes after a match has already been found.
  EXPECT_FALSE(MatchWildcardList("A.C", "*.TXT;;*.C"));
  EXPECT_FALSE(MatchWildcardList("A.C", ""));
  EXPECT_FALSE(MatchWildcardList("A.C", ";*.C"));
  EXPECT_TRUE(MatchWildcardList("A.C", "*.C;"));
}

// Only the name's end after a dot is compared, so "A.TAR.GZ" matches "GZ", and an item as long as
// the whole name does not match.
TEST(ExtensionList, MatchesWholeExtensionsWithoutCase) {
  struct Case { std::string name, list; bool match; } cases[] = {
      {"X.HLP", "HLP", true},
      {"x.hlp", "HLP", true},
      {"X.EXE", "EXE;COM;CMD", true},
      {"X.CMD", "EXE;COM;CMD", true},
      {"X.EXEC", "EXE", false},
      {"XEXE", "EXE", false},
      {".EXE", "EXE", true},
      {"EXE", "EXE", false},   // the item must be shorter than the name
      {"A.TAR.GZ", "GZ", true},
      {"A.TXT", "", false},
      {"A.TXT", "TXT;", true},
      {"A." + kSo, kSo, true},
      {"A." + kHyo, kSo, false},
      // '.' as the trail byte's neighbour: "表" then "X" must not split the character.
      {kHyo + "X", "\\X", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.match, MatchExtensionList(c.name, c.list)) << c.name << " in " << c.list;
}

}  // namespace
