#include "core/incremental_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace incremental_search;

class Names : public NameList {
 public:
  explicit Names(std::vector<std::string> n) : names(std::move(n)) {}
  std::vector<std::string> names;
  size_t Count() const override { return names.size(); }
  std::string_view NamePart(size_t i) const override { return names[i - 1]; }
};

Outcome TypeText(Search& s, const Names& names, size_t* cursor, std::string_view text) {
  Outcome last = Outcome::Ignored;
  for (char c : text) last = s.Type(names, cursor, c);
  return last;
}

TEST(IncrementalSearch, PrefixMatchIgnoresCaseOfSingleByteLettersOnly) {
  EXPECT_TRUE(StartsWith("README.txt", "read"));
  EXPECT_TRUE(StartsWith("表ソ.txt", "表"));
  EXPECT_FALSE(StartsWith("表", "\x95\x7c"));  // the trail byte 0x5C is not a letter to fold
  EXPECT_FALSE(StartsWith("ab", "abc"));
  // A trail byte in the letter range is compared exactly: "ア" is 0x83 0x41.
  EXPECT_FALSE(StartsWith("\x83\x41", "\x83\x61"));
}

TEST(IncrementalSearch, TypedCharactersMoveAndAMissKeepsTheText) {
  Names names({"..", "apple", "banana", "berry", "表ソ"});
  Search s;
  s.Start();
  size_t cursor = 1;
  EXPECT_EQ(Outcome::Moved, s.Type(names, &cursor, 'B'));
  EXPECT_EQ(3u, cursor);
  EXPECT_EQ(Outcome::Moved, s.Type(names, &cursor, 'e'));
  EXPECT_EQ(4u, cursor);
  EXPECT_EQ(Outcome::Beep, s.Type(names, &cursor, 'x'));
  EXPECT_EQ("Be", s.Text());
  EXPECT_EQ(4u, cursor);
  EXPECT_EQ(Outcome::Changed, s.Type(names, &cursor, '\b'));
  EXPECT_EQ("B", s.Text());
  EXPECT_EQ(Outcome::Changed, s.Type(names, &cursor, '\b'));
  EXPECT_EQ(Outcome::Beep, s.Type(names, &cursor, '\b'));
  // A leading space is ignored; double-byte names arrive byte by byte.
  EXPECT_EQ(Outcome::Ignored, s.Type(names, &cursor, ' '));
  TypeText(s, names, &cursor, "表ソ");
  EXPECT_EQ(5u, cursor);
  EXPECT_EQ("表ソ", s.Text());
}

TEST(IncrementalSearch, TabWrapsBothWaysAndBeepsOnASingleMatch) {
  Names names({"..", "b1", "a", "b2", "b3"});
  Search s;
  s.Start();
  size_t cursor = 1;
  TypeText(s, names, &cursor, "b");
  EXPECT_EQ(2u, cursor);
  EXPECT_EQ(Outcome::Moved, s.Type(names, &cursor, '\t'));
  EXPECT_EQ(4u, cursor);
  EXPECT_EQ(Outcome::Moved, s.Type(names, &cursor, '\t', true));
  EXPECT_EQ(2u, cursor);
  EXPECT_EQ(Outcome::Moved, s.Type(names, &cursor, '\t', true));
  EXPECT_EQ(5u, cursor);  // wrapped backwards
  EXPECT_EQ(Outcome::Moved, s.Type(names, &cursor, '\t'));
  EXPECT_EQ(2u, cursor);  // wrapped forwards
  TypeText(s, names, &cursor, "1");
  EXPECT_EQ(Outcome::Beep, s.Type(names, &cursor, '\t'));
  EXPECT_EQ(2u, cursor);
}

// A double-byte character arrives as two bytes: it is taken or refused whole, and the trail
// byte of a refused one ("ア" is 83 41, "ポ" 83 7C, "表" 95 5C) is never taken as a character.
TEST(IncrementalSearch, DoubleByteCharactersAreTakenOrRefusedWhole) {
  const struct {
    const char* typed;
    size_t cursor;  // where the cursor ends
    Outcome last;
    const char* text;
  } cases[] = {
      {"栄", 1, Outcome::Beep, ""},       // 89 68: not the "h" of hello.txt
      {"ア", 1, Outcome::Beep, ""},       // 83 41: not the "a" of abc.txt
      {"aア", 2, Outcome::Beep, "a"},
      {"ポ", 4, Outcome::Moved, "ポ"},
      {"ポa", 4, Outcome::Beep, "ポ"},
      {"表", 5, Outcome::Moved, "表"},
      {"ソ", 1, Outcome::Beep, ""},       // 83 5C
      {"\x83\b", 1, Outcome::Beep, ""},  // a lead byte then Backspace: nothing to delete
  };
  for (const auto& c : cases) {
    Names names({"..", "abc.txt", "\\x.txt", "ポ.txt", "表.txt", "hello.txt"});
    Search s;
    s.Start();
    size_t cursor = 1;
    EXPECT_EQ(c.last, TypeText(s, names, &cursor, c.typed)) << c.typed;
    EXPECT_EQ(c.cursor, cursor) << c.typed;
    EXPECT_EQ(c.text, s.Text()) << c.typed;
  }
}

TEST(IncrementalSearch, TextNeverOverflowsItsBuffer) {
  std::string longName(400, 'x');
  Names names({"..", longName});
  Search s;
  s.Start();
  size_t cursor = 1;
  for (int i = 0; i < 300; ++i) s.Type(names, &cursor, 'x');
  EXPECT_EQ(kTextSize - 1, s.Text().size());
  EXPECT_EQ(Outcome::Beep, s.Type(names, &cursor, 'x'));
}

TEST(IncrementalSearch, FewerThanTwoEntriesIgnoreTyping) {
  Names names({"only"});
  Search s;
  s.Start();
  size_t cursor = 1;
  EXPECT_EQ(Outcome::Ignored, s.Type(names, &cursor, 'o'));
  EXPECT_EQ("", s.Text());
}

}  // namespace
