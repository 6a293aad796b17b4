/*
 * Checks the rules around running the text code converter: the proposed output name, which takes
 * the suffix of the chosen code in place of any suffix of the same set, the command line built
 * from the code, the line end and extra options, and the test for whether output and input name
 * the same path. The name rules treat a double-byte character as a whole, so a trail byte that
 * equals '\\' or '_' neither separates folders nor starts a suffix.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text_convert.h"

namespace {

using text_convert::LineEnd;
using text_convert::OutputCode;

TEST(TextConvert, ProposesTheNameWithTheSuffixOfTheCode) {
  struct Case {
    const char* input;
    OutputCode code;
    const char* output;
  } cases[] = {
      {"C:\\d\\a.txt", OutputCode::kShiftJis, "C:\\d\\a_SJIS.txt"},
      {"C:\\d\\a.txt", OutputCode::kJis, "C:\\d\\a_JIS.txt"},
      {"C:\\d\\a.txt", OutputCode::kEuc, "C:\\d\\a_EUC.txt"},
      {"C:\\d\\a_JIS.txt", OutputCode::kShiftJis, "C:\\d\\a_SJIS.txt"},  // a suffix of the set goes
      {"C:\\d\\a_euc.txt", OutputCode::kJis, "C:\\d\\a_JIS.txt"},
      {"C:\\d\\a_SJIS.txt", OutputCode::kShiftJis, "C:\\d\\a_SJIS.txt"},
      {"C:\\d\\a_X.txt", OutputCode::kEuc, "C:\\d\\a_X_EUC.txt"},
      {"C:\\d\\readme", OutputCode::kShiftJis, "C:\\d\\readme_SJIS"},  // no extension
      {"C:\\d.x\\readme", OutputCode::kShiftJis, "C:\\d.x\\readme_SJIS"},  // the dot of a folder
      {"C:\\d\\a.b.txt", OutputCode::kJis, "C:\\d\\a.b_JIS.txt"},
      // "表" ends in 0x5C, "ダ" (0x83 0x5F) in '_': neither is a separator or a suffix's start.
      {"C:\\表.txt", OutputCode::kEuc, "C:\\表_EUC.txt"},
      {"C:\\d\\\x83\x5FJIS.txt", OutputCode::kEuc, "C:\\d\\\x83\x5FJIS_EUC.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.output, text_convert::ProposeOutputName(c.input, c.code)) << c.input;
}

TEST(TextConvert, CommandLines) {
  // The line is "t", the code flag, the line end flag unless the line end is kept, any extra
  // options verbatim, then the output and the input in quotes, each followed by a space.
  EXPECT_EQ("t -s \"C:\\o.txt\" \"C:\\i.txt\" ",
            text_convert::CommandLine(OutputCode::kShiftJis, LineEnd::kKeep, "", "C:\\o.txt", "C:\\i.txt"));
  EXPECT_EQ("t -j -CRLF -x \"o\" \"i\" ", text_convert::CommandLine(OutputCode::kJis, LineEnd::kCrLf, "-x", "o", "i"));
  EXPECT_EQ("t -e -CR \"o\" \"i\" ", text_convert::CommandLine(OutputCode::kEuc, LineEnd::kCr, "", "o", "i"));
  EXPECT_EQ("t -s -LF \"o\" \"i\" ", text_convert::CommandLine(OutputCode::kShiftJis, LineEnd::kLf, "", "o", "i"));
}

TEST(TextConvert, SamePathInEitherCase) {
  // Paths that differ only in letter case count as the same.
  EXPECT_TRUE(text_convert::SamePath("C:\\D\\A.TXT", "c:\\d\\a.txt"));
  EXPECT_FALSE(text_convert::SamePath("C:\\d\\a.txt", "C:\\d\\a_SJIS.txt"));
}

}  // namespace
