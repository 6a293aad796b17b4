#include <gtest/gtest.h>

#include <string>

#include "core/unicode_text.h"

namespace {

using unicode_text::Form;

Form Detect(const std::string& bytes, bool cut, size_t* mark) {
  return unicode_text::Detect(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), cut, mark);
}

TEST(UnicodeText, TellsTheFormFromMarksAndWellFormedSequences) {
  const std::string utf8 = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
  struct Case {
    std::string bytes;
    bool cut;
    Form form;
    size_t mark;
  } cases[] = {
      {"\xef\xbb\xbf" "abc", false, Form::kUtf8, 3},
      {"\xff\xfe" "a\0", false, Form::kUtf16Le, 2},
      {"\xfe\xff\0a", false, Form::kUtf16Be, 2},
      {"text " + utf8 + "\r\n", false, Form::kUtf8, 0},
      {"plain ascii\r\n", false, Form::kNone, 0},                     // nothing to convert
      {"\x93\xfa\x96\x7b\x8c\xea", false, Form::kNone, 0},            // 日本語 in Shift-JIS
      {"\xc6\xfc\xcb\xdc\xb8\xec", false, Form::kNone, 0},            // in EUC
      {"\x1b$BF|K\\8l\x1b(B", false, Form::kNone, 0},                 // in JIS
      {"x" + utf8.substr(0, 7), true, Form::kUtf8, 0},                // a sample cut inside a character
      {"x" + utf8.substr(0, 7), false, Form::kNone, 0},               // the whole text ends inside one
      {"\xe0\x80\x80", false, Form::kNone, 0},                        // an overlong form
      {"\xed\xa0\x80", false, Form::kNone, 0},                        // a surrogate
      {"\xf4\x90\x80\x80", false, Form::kNone, 0},                    // beyond U+10FFFF
      {"a\xf0\x9f\x98\x80", false, Form::kUtf8, 0},                   // a character beyond the BMP
  };
  for (const Case& c : cases) {
    size_t mark = 99;
    EXPECT_EQ(c.form, Detect(c.bytes, c.cut, &mark)) << testing::PrintToString(c.bytes);
    EXPECT_EQ(c.mark, mark) << testing::PrintToString(c.bytes);
  }
}

// A piece ends after whole characters wherever the bytes are cut.
TEST(UnicodeText, WholePrefixEndsBetweenCharacters) {
  const std::string utf8 = "a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80z";  // a é 日 😀 z
  const size_t starts[] = {0, 1, 3, 6, 10, 11};
  for (size_t cut = 0; cut <= utf8.size(); ++cut) {
    size_t expected = 0;
    for (size_t s : starts)
      if (s <= cut) expected = s;
    if (cut == utf8.size()) expected = cut;
    EXPECT_EQ(expected, unicode_text::WholePrefix(Form::kUtf8, reinterpret_cast<const uint8_t*>(utf8.data()), cut))
        << cut;
  }
  // UTF-16: whole units, a high surrogate waits for its partner.
  const std::string le = std::string("a\0", 2) + "\x3d\xd8\x00\xde" + std::string("b\0", 2);  // a 😀 b
  const size_t leExpected[] = {0, 0, 2, 2, 2, 2, 6, 6, 8};
  for (size_t cut = 0; cut <= le.size(); ++cut)
    EXPECT_EQ(leExpected[cut], unicode_text::WholePrefix(Form::kUtf16Le, reinterpret_cast<const uint8_t*>(le.data()), cut))
        << cut;
  const std::string be = std::string("\0a", 2) + "\xd8\x3d\xde\x00";
  EXPECT_EQ(2u, unicode_text::WholePrefix(Form::kUtf16Be, reinterpret_cast<const uint8_t*>(be.data()), 4));
  EXPECT_EQ(6u, unicode_text::WholePrefix(Form::kUtf16Be, reinterpret_cast<const uint8_t*>(be.data()), 6));
}

}  // namespace
