// Completing a typed directory against the current one.
#include <gtest/gtest.h>

#include <string>

#include "filer/ops/dir_prompt.h"

namespace {

TEST(CompleteDirectory, RelativeNamesJoinTheCurrentDirectory) {
  struct Case {
    const char* text;
    const char* current;
    std::string expected;
  };
  // "..\\other\\" under T:\copycmd\deep climbs to T:\copycmd, adds other and drops the trailing
  // backslash; "\\top" keeps only the current drive; empty text stays empty rather than becoming
  // the current directory.
  const Case cases[] = {
      {"dest", "T:\\copycmd", "T:\\copycmd\\dest"},
      {"..\\other\\", "T:\\copycmd\\deep", "T:\\copycmd\\other"},
      {".\\a\\.\\b", "T:\\x", "T:\\x\\a\\b"},
      {"\\top", "T:\\x\\y", "T:\\top"},
      {"T:\\abs\\", "T:\\x", "T:\\abs"},
      {"T:\\", "T:\\x", "T:\\"},
      {"表示\\ソ", "T:\\能", "T:\\能\\表示\\ソ"},
      {"", "T:\\x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, CompleteDirectory(c.text, c.current)) << c.text;
}

TEST(CompleteDirectory, AResultTooLongForTheFieldIsNoAnswer) {
  const std::string name(290, 'n');
  // Joined here the path is 16 + 290 = 306 characters, past the limit of 304, so the answer is
  // empty; under T:\c it is 5 + 290 = 295 and fits.
  EXPECT_EQ("", CompleteDirectory(name.c_str(), "T:\\copycmd\\long", 304));
  EXPECT_NE("", CompleteDirectory(name.c_str(), "T:\\c", 304));
}

}  // namespace
