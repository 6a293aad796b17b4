// The written form of names the code page cannot hold: which texts are pieces, and that no
// scan splits one or takes a double-byte character's trail byte for its start.
#include "core/exact_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string Piece(uint32_t codePoint) {
  std::string out;
  exactname::AppendPiece(out, codePoint);
  return out;
}

TEST(ExactName, PiecesAreWrittenInTheirShortestUpperCaseForm) {
  const struct {
    uint32_t codePoint;
    const char* written;
  } cases[] = {
      {0xA5, "<U+00A5>"}, {0xE9, "<U+00E9>"}, {0xD55C, "<U+D55C>"}, {0x1F600, "<U+1F600>"}, {0x10FFFF, "<U+10FFFF>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Piece(c.codePoint), c.written);
    uint32_t read = 0;
    size_t length = 0;
    ASSERT_TRUE(exactname::PieceAt(c.written, 0, &read, &length)) << c.written;
    EXPECT_EQ(read, c.codePoint);
    EXPECT_EQ(length, std::string(c.written).size());
  }
}

TEST(ExactName, OnlyTheExactSpellingIsAPiece) {
  // Each of these is an ordinary text: a second spelling of one code point would give two
  // texts for one name.
  for (const char* text : {"<U+00e9>", "<U+E9>", "<U+0000E9>", "<U+0110000>", "<U+110000>", "<U+00E9", "<u+00E9>",
                           "<U+00E9 >", "<U+>", "U+00E9>"}) {
    uint32_t read = 0;
    size_t length = 0;
    EXPECT_FALSE(exactname::PieceAt(text, 0, &read, &length)) << text;
    EXPECT_FALSE(exactname::HasPiece(text)) << text;
  }
}

TEST(ExactName, PartsSplitAroundPiecesAndDoubleByteCharactersStayWhole) {
  // "表" is 0x95 0x5C: its trail byte is a separator, and no scan may start inside it.
  const std::string text = "\x95\x5C" "caf" "<U+00E9>" ".txt" "<U+1F600>";
  std::vector<std::string> parts;
  exactname::ForEachPart(
      text, [&](std::string_view plain) { parts.push_back("plain:" + std::string(plain)); },
      [&](uint32_t codePoint) { parts.push_back("piece:" + std::to_string(codePoint)); });
  const std::vector<std::string> expected = {"plain:\x95\x5C" "caf", "piece:233", "plain:.txt", "piece:128512"};
  EXPECT_EQ(parts, expected);
}

TEST(ExactName, ALeadByteBeforeAngleBracketDoesNotHideThePiece) {
  // '<' (0x3C) is never a trail byte, so it always starts a character.
  EXPECT_TRUE(exactname::HasPiece("\x83\x5C<U+00E9>"));
  EXPECT_FALSE(exactname::HasPiece("\x83\x5C" "abc"));
}

TEST(ExactName, CuttingNeverSplitsAPieceOrACharacter) {
  const std::string text = "ab<U+00E9>\x95\x5C" "c";
  const struct {
    size_t max, kept;
  } cases[] = {{0, 0}, {2, 2}, {3, 2}, {9, 2}, {10, 10}, {11, 10}, {12, 12}, {13, 13}, {99, 13}};
  for (const auto& c : cases) EXPECT_EQ(exactname::CutLength(text, c.max), c.kept) << c.max;
}

}  // namespace
