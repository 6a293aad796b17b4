#include "core/fpp_config.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FppConfig, WrittenFileIsTheHeaderAndEightSlotLines) {
  FppSlotTable table = DefaultFppSlots("C:\\Tovak");
  table.slots[4].options = "-x";
  EXPECT_EQ("[TovakFpp 1.0]\r\n"
            "[1]=C:\\Tovak\\fpp\\Difrex.fpp|\r\n"
            "[2]=C:\\Tovak\\fpp\\Talvex.fpp|\r\n"
            "[3]=C:\\Tovak\\fpp\\Rename.fpp|\r\n"
            "[4]=|\r\n"
            "[5]=|-x\r\n"
            "[6]=|\r\n"
            "[7]=|\r\n"
            "[8]=|\r\n",
            FormatFppConfig(table));
  FppSlotTable back;
  ASSERT_TRUE(ParseFppConfig(FormatFppConfig(table), &back));
  EXPECT_TRUE(back == table);
}

TEST(FppConfig, SlotLinesByTheReadingRules) {
  struct Case {
    const char* line;
    const char* path;
    const char* options;
  };
  const std::string seventy(70, 'o');
  const Case cases[] = {
      {"[1]=a.fpp|-v", "a.fpp", "-v"},
      {"[1]=a.fpp", "a.fpp", ""},                  // no '|': the path alone
      {"[1]=a.fpp|x|y", "a.fpp", "x|y"},           // the options keep a further '|'
      {"no equals sign", "", ""},                  // the slot stays empty
      {"[9]=C:\\a=b\\c.fpp|", "C:\\a=b\\c.fpp", ""},  // the path starts after the first '='
      {"=|", "", ""},
      // "ポ" is 0x83 0x7C: its trail byte is no separator of path and options.
      {"[1]=C:\\ポ.fpp|ポ", "C:\\ポ.fpp", "ポ"},
  };
  for (const Case& c : cases) {
    FppSlotTable table;
    ASSERT_TRUE(ParseFppConfig(std::string("[TovakFpp 1.0]\r\n") + c.line + "\r\n", &table)) << c.line;
    EXPECT_EQ(c.path, table.slots[0].path) << c.line;
    EXPECT_EQ(c.options, table.slots[0].options) << c.line;
  }
  FppSlotTable table;
  ASSERT_TRUE(ParseFppConfig("[TovakFpp 1.0]\n[1]=a|" + seventy + "\n", &table));
  EXPECT_EQ(std::string(64, 'o'), table.slots[0].options) << "an option text is cut to 64 characters";
}

TEST(FppConfig, HeaderMustMatchExactly) {
  FppSlotTable table = DefaultFppSlots("C:\\T");
  for (const char* bytes : {"[tovakfpp 1.0]\r\n[1]=a.fpp|\r\n", "", " [TovakFpp 1.0]\r\n[1]=a|\r\n", "[TovakFpp 1.0] \r\n[1]=a|"}) {
    EXPECT_FALSE(ParseFppConfig(bytes, &table)) << bytes;
    EXPECT_TRUE(table == FppSlotTable()) << "every slot empty";
  }
}

TEST(FppConfig, LineCountDecidesTheSlots) {
  FppSlotTable table;
  ASSERT_TRUE(ParseFppConfig("[TovakFpp 1.0]\r\n[1]=one|\r\n[2]=two", &table));
  EXPECT_EQ("one", table.slots[0].path);
  EXPECT_EQ("two", table.slots[1].path) << "a last line without its line end counts";
  EXPECT_EQ("", table.slots[2].path);
  std::string many = "[TovakFpp 1.0]\r\n";
  for (int i = 1; i <= 10; ++i) many += "[" + std::to_string(i) + "]=p" + std::to_string(i) + "|\r\n";
  ASSERT_TRUE(ParseFppConfig(many, &table));
  EXPECT_EQ("p8", table.slots[7].path) << "lines after the eighth are ignored";
}

// A slot line longer than 255 characters (a 260-character path with its option string) is
// taken whole: it must not spill into the next slot.
TEST(FppConfig, LongSlotLinesRoundTrip) {
  FppSlotTable table;
  table.slots[0].path = "C:\\" + std::string(250, 'p') + "\\a.fpp";
  table.slots[0].path.resize(kFppPathMax);
  table.slots[0].options = std::string(kFppOptionMax, 'o');
  table.slots[1].path = "b.fpp";
  FppSlotTable back;
  ASSERT_TRUE(ParseFppConfig(FormatFppConfig(table), &back));
  EXPECT_TRUE(back == table);
  // A path longer than the field is cut on a character boundary.
  ASSERT_TRUE(ParseFppConfig("[TovakFpp 1.0]\r\n[1]=" + std::string(259, 'p') + "表表|\r\n", &back));
  EXPECT_EQ(std::string(259, 'p'), back.slots[0].path);
}

TEST(FppConfig, LibraryPathsAreMadeAbsolute) {
  struct Case {
    const char* path;
    const char* programDir;
    const char* full;
  };
  const Case cases[] = {
      {"fpp\\x.fpp", "C:\\Tovak", "C:\\Tovak\\fpp\\x.fpp"},
      {"fpp\\x.fpp", "C:\\", "C:\\fpp\\x.fpp"},
      {"D:\\p\\x.fpp", "C:\\Tovak", "D:\\p\\x.fpp"},
      {"\\\\server\\share\\x.fpp", "C:\\Tovak", "\\\\server\\share\\x.fpp"},
      // "表" ends in 0x5C: no separator of its own, one is added.
      {"x.fpp", "C:\\表", "C:\\表\\x.fpp"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.full, FppLibraryPath(c.path, c.programDir)) << c.path;
}

}  // namespace
