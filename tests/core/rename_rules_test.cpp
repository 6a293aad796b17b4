#include "core/rename_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rename_rules;

TEST(RenameRules, NewExtensionReplacesTheLastOne) {
  const struct {
    const char* name;
    const char* extension;
    const char* renamed;
  } cases[] = {
      {"archive.tar.gz", "txt", "archive.tar.txt"},
      {"README", "txt", "README.txt"},
      {"README", "", "README."},
      {"dir.d\\file", "txt", "dir.d\\file.txt"},  // the dot belongs to a directory
      {"表.doc", "txt", "表.txt"},                 // "表" ends in 0x5C
      {".profile", "bak", ".bak"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.renamed, WithNewExtension(c.name, c.extension)) << c.name;
}

TEST(RenameRules, NumberingFillsTheFirstRunOfQuestionMarks) {
  const struct {
    const char* old;
    const char* mask;
    uint32_t number;
    const char* renamed;
  } cases[] = {
      {"x.jpg", "Photo???.jpg", 0, "Photo000.jpg"},
      {"x.jpg", "Photo???.jpg", 1, "Photo001.jpg"},
      {"cursor.txt", "File??", 0, "File00"},
      {"f", "A???", 999, "A999"},
      {"f", "A???", 1000, "A1000"},  // wider when the number needs it
      {"f", "A?-?", 7, "A7-?"},       // a later '?' stays
      {"sub\\f.txt", "N??.txt", 3, "sub\\N03.txt"},
      {"表\\f", "ソ?", 2, "表\\ソ2"},
  };
  for (const auto& c : cases) {
    std::string renamed;
    ASSERT_TRUE(NumberedName(c.old, c.mask, c.number, &renamed)) << c.mask;
    EXPECT_EQ(c.renamed, renamed) << c.mask;
  }
  std::string unused;
  EXPECT_FALSE(NumberedName("f", "plain.txt", 0, &unused));
}

TEST(RenameRules, WildcardRenameByTheTwoPatterns) {
  const struct {
    const char* before;
    const char* after;
    const char* name;
    const char* renamed;  // null: no match
  } cases[] = {
      {"*.jpg", "*.jpeg", "photo.jpg", "photo.jpeg"},
      {"*_01.txt", "*(1).*", "memo_01.txt", "memo(1)."},  // the final '*' of the after-pattern has no partner
      {"*.TXT", "*.doc", "a.txt", nullptr},               // the search after '*' is case-sensitive
      {"a*", "b*", "Abc", "bbc"},                          // a literal at the current place is not
      {"*.jpg", "*.png", "notes.jpg.bak", nullptr},        // a partial match
      {"??.txt", "??.log", "ab.txt", "ab.log"},
      {"??.txt", "??.log", "abc.txt", nullptr},
      {"*?x", "*?y", "ax", "ay"},                          // '*' before '?' matches nothing
      {"*?x", "*?y", "abx", nullptr},
      {"*.txt", ".txt", "a.txt", nullptr},                 // '*' without a partner: nothing parsed
      {"表*", "裏*", "表示", "裏示"},
      // Trail bytes are no letters: "ア" is 83 41, "ヂ" 83 61; "?" takes "ア" whole.
      {"ア*", "イ*", "ヂ.txt", nullptr},
      {"ア*", "イ*", "ア.txt", "イ.txt"},
      {"?a*", "?b*", "ア.txt", nullptr},
      {"?.txt", "?.log", "表.txt", "表.log"},  // 95 5C
      {"?.txt", "?.log", "ポ.txt", "ポ.log"},  // 83 7C
      {"ソ?", "能?", "ソa", "能a"},           // 83 5C, 94 5C
  };
  for (const auto& c : cases) {
    std::string renamed;
    const bool matched = WildcardRename(c.name, ParseWildcardPattern(c.before, c.after), &renamed);
    EXPECT_EQ(c.renamed != nullptr, matched) << c.before << " " << c.name;
    if (c.renamed && matched) {
      EXPECT_EQ(c.renamed, renamed) << c.before << " " << c.name;
    }
  }
}

TEST(RenameRules, ParsingStopsAtAnEmptyPartnerOrAMissingWildcard) {
  WildcardPattern p = ParseWildcardPattern("abc*", "*");
  ASSERT_EQ(1u, p.tokens.size());
  EXPECT_EQ("abc", p.tokens[0].before);
  EXPECT_EQ("", p.tokens[0].after);
  p = ParseWildcardPattern("x?y", "x*y");
  ASSERT_EQ(1u, p.tokens.size()) << "'?' needs a '?' in the after-pattern";
}

}  // namespace
