#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/kanji_code.h"

namespace {

using kanji_code::LineEnd;

// "日本語テキスト表示" in the three codes.
const std::string kSjis = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67\x95\x5c\x8e\xa6";
const std::string kEuc = "\xc6\xfc\xcb\xdc\xb8\xec\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8\xc9\xbd\xbc\xa8";
const std::string kJis = "\x1b$BF|K\\8l%F%-%9%HI=<(\x1b(B";

TEST(KanjiCode, DetectsTheCode) {
  struct Case {
    std::string bytes;
    kanji_code::Code code;
  } cases[] = {
      {"plain ascii\r\n", kanji_code::kUnknown},
      {"a " + kJis + " b", kanji_code::kJis},
      {"a " + kEuc + " b", kanji_code::kEuc},
      {"a " + kSjis + " b", kanji_code::kShiftJis},
      {"\x82\xa0\x82\xa2", kanji_code::kShiftJis},   // あい: 0x82 is no EUC byte
      {"\xa4\xa2\xa4\xa4", kanji_code::kEuc},        // あい in EUC (also half-width kana in Shift-JIS)
      {"\xb1\xb2\xb3", kanji_code::kShiftJis},       // three half-width kana: no EUC pairs
  };
  for (const auto& c : cases) EXPECT_EQ(c.code, kanji_code::Detect(c.bytes)) << testing::PrintToString(c.bytes);
}

TEST(KanjiCode, ConvertsJisAndEucToShiftJis) {
  EXPECT_EQ("x" + kSjis + "y", kanji_code::ToShiftJis("x" + kJis + "y", kanji_code::kJis));
  EXPECT_EQ("x" + kSjis + "y", kanji_code::ToShiftJis("x" + kEuc + "y", kanji_code::kEuc));
  // Half-width kana: ESC ( I in JIS, SS2 in EUC; JIS X 0212 has no Shift-JIS form.
  EXPECT_EQ("\xb1\xb2" "a", kanji_code::ToShiftJis("\x1b(I12\x1b(Ba", kanji_code::kJis));
  EXPECT_EQ("\xb1\x81\xac", kanji_code::ToShiftJis("\x8e\xb1\x8f\xb0\xa1", kanji_code::kEuc));
  // A line end ends a kanji run that was not closed.
  EXPECT_EQ("\x93\xfa\nAB", kanji_code::ToShiftJis("\x1b$BF|\nAB", kanji_code::kJis));
}

TEST(KanjiCode, MakesLineEndsUniform) {
  const std::string text = "a\r\nb\nc\rd";
  EXPECT_EQ("a\rb\rc\rd", kanji_code::ToShiftJis(text, kanji_code::kEuc, LineEnd::kCr));
  EXPECT_EQ("a\r\nb\r\nc\r\nd", kanji_code::ToShiftJis(text, kanji_code::kEuc, LineEnd::kCrLf));
  EXPECT_EQ("a\nb\nc\nd", kanji_code::ToShiftJis(text, kanji_code::kJis, LineEnd::kLf));
  EXPECT_EQ(text, kanji_code::ToShiftJis(text, kanji_code::kShiftJis));
}

// The start of a longer text may end inside a character: told as cut, that does not count
// against the code.
TEST(KanjiCode, DetectsTheCodeOfACutSample) {
  const std::string euc = "a " + kEuc;
  EXPECT_EQ(kanji_code::kEuc, kanji_code::Detect(euc.substr(0, euc.size() - 1), true));
  const std::string sjis = "a " + kSjis;
  EXPECT_EQ(kanji_code::kShiftJis, kanji_code::Detect(sjis.substr(0, sjis.size() - 1), true));
}

// Converted in pieces of every size and with every cut, the text converts to what the whole
// converts to: JIS escapes and pairs, EUC pairs and triples, and CR LF cut between pieces.
TEST(KanjiCode, ConvertsInPiecesToTheSameText) {
  struct Case {
    std::string bytes;
    kanji_code::Code from;
    LineEnd lineEnd;
  } cases[] = {
      {"x" + kJis + "\r\n\x1b(I12\x1b(Ba\x1b$BF|\nAB", kanji_code::kJis, LineEnd::kCr},
      {"x" + kEuc + "\r\n\x8e\xb1\x8f\xb0\xa1y\r" + kEuc, kanji_code::kEuc, LineEnd::kCrLf},
      {"a\r\nb\nc\rd\r", kanji_code::kShiftJis, LineEnd::kLf},
  };
  for (const Case& c : cases) {
    const std::string whole = kanji_code::ToShiftJis(c.bytes, c.from, c.lineEnd);
    for (size_t piece = 1; piece <= 5; ++piece) {
      for (size_t first = 0; first <= c.bytes.size(); ++first) {
        kanji_code::Converter converter(c.from, c.lineEnd);
        std::string out;
        converter.Convert(std::string_view(c.bytes).substr(0, first), false, &out);
        for (size_t at = first; at < c.bytes.size(); at += piece)
          converter.Convert(std::string_view(c.bytes).substr(at, piece), false, &out);
        converter.Convert("", true, &out);
        EXPECT_EQ(whole, out) << testing::PrintToString(c.bytes) << " piece " << piece << " first " << first;
      }
    }
  }
}

TEST(KanjiCode, JisRowsMapToShiftJis) {
  struct Case {
    unsigned char j1, j2, s1, s2;
  } cases[] = {
      {0x21, 0x21, 0x81, 0x40}, {0x24, 0x22, 0x82, 0xa0}, {0x30, 0x21, 0x88, 0x9f},
      {0x5e, 0x7e, 0x9f, 0xfc}, {0x5f, 0x21, 0xe0, 0x40}, {0x74, 0x26, 0xea, 0xa4},
      {0x21, 0x5f, 0x81, 0x7e}, {0x21, 0x60, 0x81, 0x80},
  };
  for (const Case& c : cases) {
    unsigned char s1, s2;
    kanji_code::JisToShiftJis(c.j1, c.j2, &s1, &s2);
    EXPECT_EQ(c.s1, s1) << std::hex << int(c.j1) << int(c.j2);
    EXPECT_EQ(c.s2, s2) << std::hex << int(c.j1) << int(c.j2);
  }
}

}  // namespace
