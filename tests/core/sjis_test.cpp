/*
 * Exercises the Shift_JIS helpers in sjis: lead-byte ranges, searches that step over two-byte
 * characters, character replacement, case-insensitive comparison, and bounded copy, append and
 * format calls that never split a two-byte character. Most cases use kHyo and kSo, whose trail
 * bytes equal a backslash, so a byte-by-byte scan would report separators that are not there.
 */
#include "core/sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "表" is 0x95 0x5C and "ソ" is 0x83 0x5C: their trail bytes are backslashes.
const std::string kHyo = "\x95\x5c";
const std::string kSo = "\x83\x5c";

TEST(SjisLead, Ranges) {
  for (int c = 0; c < 256; ++c) {
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    EXPECT_EQ(lead, sjis::IsLead(static_cast<unsigned char>(c))) << c;
  }
}

// In the first path, bytes 1 and 4 are trail bytes and bytes 2 and 5 are real backslashes, so 5 is
// the last separator. A forward slash counts too, as index 6 in "c:/dir/" shows.
TEST(SjisScan, LastSeparatorSkipsTrailBytes) {
  struct Case { std::string path; size_t expected; } cases[] = {
      {kHyo + "\\" + kSo + "\\a.txt", 5},
      {kHyo, std::string::npos},
      {kHyo + kSo, std::string::npos},
      {"c:/dir/" + kSo, 6},
      {"a\\b", 1},
      {"", std::string::npos},
      {"\\", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, sjis::FindLastSeparator(c.path)) << c.path;
  EXPECT_EQ(std::string("表\\ソ\\a.txt"), kHyo + "\\" + kSo + "\\a.txt") << "literals are CP932";
}

// s is kSo at bytes 0–1, '.' at 2, kHyo at 3–4 and ".txt" from 5, which gives 2 for Find and 5 for
// FindLast.
TEST(SjisScan, FindSkipsTrailBytes) {
  std::string s = kSo + "." + kHyo + ".txt";
  EXPECT_EQ(2u, sjis::Find(s, '.'));
  EXPECT_EQ(5u, sjis::FindLast(s, '.'));
  EXPECT_EQ(std::string::npos, sjis::Find(kHyo + kSo, '\\'));
  EXPECT_FALSE(sjis::IsCharStart(kHyo, 1));
  EXPECT_TRUE(sjis::IsCharStart(kHyo + "a", 2));
}

TEST(SjisScan, ReplacedSwapsWholeCharactersOnly) {
  EXPECT_EQ(kHyo + "/" + kSo + "/a.txt", sjis::Replaced(kHyo + "\\" + kSo + "\\a.txt", '\\', '/'));
  EXPECT_EQ(kSo + "\\b", sjis::Replaced(kSo + "/b", '/', '\\'));
  EXPECT_EQ("", sjis::Replaced("", '/', '\\'));
}

// A lead byte with no byte after it is taken as a one-byte character, so nothing is read past the
// end.
TEST(SjisScan, LoneLeadByteAtEndIsOneCharacter) {
  std::string s = "ab\x95";
  EXPECT_EQ(1u, sjis::CharLen(s, 2));
  EXPECT_EQ(std::string::npos, sjis::FindLastSeparator(s));
}

// Only single-byte letters are folded, and a shorter name that is a prefix of a longer one
// compares as smaller.
TEST(SjisCompare, FoldsSingleByteLettersOnly) {
  EXPECT_EQ(0, sjis::CompareNoCase("ReadMe.TXT", "readme.txt"));
  EXPECT_LT(sjis::CompareNoCase("abc", "abd"), 0);
  EXPECT_LT(sjis::CompareNoCase("ab", "abc"), 0);
  EXPECT_GT(sjis::CompareNoCase("abc", "ab"), 0);
  // "ａ" (0x82 0x81) and "Ａ" (0x82 0x60) are different characters; no folding inside them.
  EXPECT_NE(0, sjis::CompareNoCase("\x82\x81", "\x82\x60"));
  // A trail byte that looks like a letter is not folded: "ア" is 0x83 0x41 ('A').
  EXPECT_NE(0, sjis::CompareNoCase("\x83\x41", "\x83\x61"));
  EXPECT_TRUE(sjis::EqualNoCase("Tovak.INI", "tovak.ini"));
  EXPECT_FALSE(sjis::EqualNoCase("a", "ab"));
}

// small leaves two bytes for text, but "a" plus 表 needs three, so only "a" is copied. A size of 1
// leaves room for the terminator alone.
TEST(SjisBounded, CopyCutsOnCharacterBoundary) {
  char small[3];
  EXPECT_EQ(1u, sjis::CopyBounded(small, sizeof small, "a" + kHyo)) << "2 bytes would split 表";
  EXPECT_EQ(std::string("a"), small);
  char buf[4];
  EXPECT_EQ(3u, sjis::CopyBounded(buf, sizeof buf, "a" + kHyo));
  EXPECT_EQ("a" + kHyo, std::string(buf));
  EXPECT_EQ(0u, sjis::CopyBounded(buf, 1, "xyz"));
  EXPECT_EQ('\0', buf[0]);
}

// buf fits seven bytes of text: "abcd" plus one ソ is six, and a second ソ would need eight, so it
// is dropped. FormatBounded returns the length it wrote, not the length the text would have
// needed.
TEST(SjisBounded, AppendAndFormat) {
  char buf[8] = "ab";
  sjis::AppendBounded(buf, sizeof buf, "cd" + kSo + kSo);
  EXPECT_EQ("abcd" + kSo, std::string(buf));
  char out[6];
  EXPECT_EQ(5u, sjis::FormatBounded(out, sizeof out, "%s", "0123456789"));
  EXPECT_EQ(std::string("01234"), out);
  char five[5];
  EXPECT_EQ(3u, sjis::FormatBounded(five, sizeof five, "%s%s%s", "a", kHyo.c_str(), kSo.c_str()))
      << "the second double-byte character does not fit in 4 bytes";
  EXPECT_EQ("a" + kHyo, std::string(five));
  EXPECT_EQ(2u, sjis::FormatBounded(out, sizeof out, "%d", 42));
}

}  // namespace
