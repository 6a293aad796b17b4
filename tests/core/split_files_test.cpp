/*
 * Checks split_files, which plans how a file is cut into numbered pieces, a description file and a
 * batch that joins the pieces. PieceBase turns an output folder and a source name into a base
 * ending in '.', and PieceName, DescriptionPath and BatchPath append a three-digit number, "div"
 * or "bat". PiecesOf lists the pieces, FormatDescription and ParseDescription write and read the
 * description, and FormatBatch builds the copy /b lines.
 */
#include "core/split_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace split_files;

// Only the last extension is dropped, and a name without one still gains the dot. A folder ending
// in '\' gets no second separator.
TEST(SplitFiles, NamesOfPiecesDescriptionAndBatch) {
  const struct {
    const char* source;
    const char* base;
  } cases[] = {
      {"name.ext", "T:\\out\\name."}, {"name", "T:\\out\\name."}, {"a.b.txt", "T:\\out\\a.b."}, {"表.txt", "T:\\out\\表."}};
  for (const auto& c : cases) EXPECT_EQ(c.base, PieceBase("T:\\out", c.source)) << c.source;
  EXPECT_EQ("T:\\name.", PieceBase("T:\\", "name.ext"));
  EXPECT_EQ("T:\\out\\a.b.000", PieceName("T:\\out\\a.b.", 0));
  EXPECT_EQ("T:\\out\\a.b.012", PieceName("T:\\out\\a.b.", 12));
  EXPECT_EQ("T:\\out\\a.b.div", DescriptionPath("T:\\out\\a.b."));
  EXPECT_EQ("T:\\out\\a.b.bat", BatchPath("T:\\out\\a.b."));
}

// Units scale by 1024 and may be lower case: 1.5M is 1.5 × 1048576 = 1572864 and 700k is 716800.
// Blanks before the number and before the unit are allowed. Zero, negatives and a second number
// are refused.
TEST(SplitFiles, TypedPieceSizes) {
  const struct {
    const char* text;
    double size;  // 0: refused
  } cases[] = {{"1.5M", 1572864}, {"700k", 716800}, {"1000", 1000}, {" 2 G", 2147483648.0}, {"1t", 1099511627776.0},
               {"abc", 0},        {"", 0},          {"12 34", 0},   {"0", 0},              {"-5K", 0},
               {"1km", 1024}};  // cut at the first K: "1" before it
  for (const auto& c : cases) {
    double size = -1;
    EXPECT_EQ(c.size != 0, ParsePieceSize(c.text, &size)) << c.text;
    if (c.size != 0) {
      EXPECT_EQ(c.size, size) << c.text;
    }
  }
}

// 3000000 in pieces of 1413120 gives two full pieces of 2826240 bytes in all and a rest of 173760.
Description Sample() {
  Description d;
  d.name = "DATA.TXT";
  d.size = 3000000;
  d.attributes = 0x20;
  const uint32_t t[7] = {2024, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 7; ++i) d.time[i] = t[i];
  d.pieces = PiecesOf("DATA.", 3000000, 1413120);
  return d;
}

// Attributes 0x20 are written as "---A", followed by the seven time fields. Each piece line has
// its size right-aligned before "> name", and parsing the text gives back the same fields.
TEST(SplitFiles, DescriptionFileAsWrittenAndReadBack) {
  const Description d = Sample();
  ASSERT_EQ(3u, d.pieces.size());
  EXPECT_EQ("[Tovak - Divided File Information]\r\n"
            "DATA.TXT\r\n"
            "3000000    ---A    2024 5 6 7 8 9 10\r\n"
            "  1413120  > DATA.000\r\n"
            "  1413120  > DATA.001\r\n"
            "   173760  > DATA.002\r\n",
            FormatDescription(d));
  Description back;
  ASSERT_EQ(DescriptionParse::kOk, ParseDescription(FormatDescription(d), &back));
  EXPECT_EQ("DATA.TXT", back.name);
  EXPECT_EQ(3000000, back.size);
  EXPECT_EQ(0x20u, back.attributes);
  EXPECT_EQ(2024u, back.time[0]);
  EXPECT_EQ(10u, back.time[6]);
  ASSERT_EQ(3u, back.pieces.size());
  EXPECT_EQ("DATA.002", back.pieces[2].name);
  EXPECT_EQ(173760, back.pieces[2].size);
}

// The rest piece is always listed, so 2000 in pieces of 1000 ends with an empty third piece.
TEST(SplitFiles, ExactMultipleEndsWithAnEmptyPiece) {
  const std::vector<Piece> pieces = PiecesOf("X.", 2000, 1000);
  ASSERT_EQ(3u, pieces.size());
  EXPECT_EQ(0, pieces[2].size);
  EXPECT_EQ("X.002", pieces[2].name);
}

// Three digits number 1000 pieces, the last one (with the rest, even when empty) included.
TEST(SplitFiles, PiecesStayWithinThreeDigits) {
  // Traced: 4294967296 / 4294967 leaves 1000 full pieces and a rest of 296, which needs 1001
  // names. With 4294968 there are 999 full pieces and a rest of 4294264, exactly 1000. An empty
  // file is one empty piece.
  const struct {
    double size, pieceSize;
    bool fits;
  } cases[] = {
      {2999, 3, true},                // 999 full pieces and a rest: X.000 to X.999
      {3000, 3, false},               // 1000 full pieces and an empty rest would need X.1000
      {999, 1, true},
      {1000, 1, false},
      {4294967296.0, 1, false},       // a large file in pieces of one byte
      {4294967296.0, 4294967.0, false},
      {4294967296.0, 4294968.0, true},
      {0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " / " + std::to_string(c.pieceSize));
    EXPECT_EQ(c.fits, PiecesFitNumbering(c.size, c.pieceSize));
  }
  const std::vector<Piece> most = PiecesOf("X.", 2999, 3);
  ASSERT_EQ(kMaxPieces, most.size());
  EXPECT_EQ("X.999", most.back().name);
}

// A wrong header or empty text is not a description. A correct header with the last piece line cut
// off gives kIncomplete instead.
TEST(SplitFiles, DescriptionsThatAreNotOneOrIncompleteAreRefused) {
  Description d;
  EXPECT_EQ(DescriptionParse::kNotDescription, ParseDescription("[Tovak - Divided File]\r\nx\r\n1\r\n", &d));
  EXPECT_EQ(DescriptionParse::kNotDescription, ParseDescription("", &d));
  std::string text = FormatDescription(Sample());
  text.resize(text.rfind("   173760"));  // the last piece is missing
  EXPECT_EQ(DescriptionParse::kIncomplete, ParseDescription(text, &d));
}

// Three pieces fit one copy into the temporary DATA.~00, which is then renamed. With 200 pieces,
// each later copy line starts with the previous temporary file. The last one (~02) is renamed and
// the earlier ones are deleted, newest first.
TEST(SplitFiles, BatchChainsThroughTemporaryFilesWhenALineIsFull) {
  std::vector<Piece> few = PiecesOf("DATA.", 3000000, 1413120);
  EXPECT_EQ("rem : for combining \"DATA.TXT\"\r\n"
            "copy /b DATA.000+DATA.001+DATA.002 DATA.~00\r\n"
            "ren DATA.~00 DATA.TXT\r\n",
            FormatBatch("DATA.TXT", "DATA.", few));
  // 200 pieces of 9-character names do not fit one line of 818 characters.
  const std::vector<Piece> many = PiecesOf("DATA.", 200, 1);
  const std::string batch = FormatBatch("DATA.TXT", "DATA.", many);
  EXPECT_NE(std::string::npos, batch.find("\r\ncopy /b DATA.~00+DATA."));
  EXPECT_NE(std::string::npos, batch.find("ren DATA.~02 DATA.TXT\r\ndel DATA.~01\r\ndel DATA.~00\r\n")) << batch;
  // Every line, chained ones included, stays under 818 characters.
  size_t start = 0;
  for (size_t end; (end = batch.find("\r\n", start)) != std::string::npos; start = end + 2)
    EXPECT_LT(end - start, 818u) << batch.substr(start, end - start);
  // Names with blanks are quoted.
  EXPECT_NE(std::string::npos, FormatBatch("my data.txt", "my data.", PiecesOf("my data.", 10, 20)).find(
                                   "copy /b \"my data.000\" \"my data.~00\"\r\nren \"my data.~00\" \"my data.txt\""));
}

}  // namespace
