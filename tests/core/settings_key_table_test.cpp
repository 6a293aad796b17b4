// The reader and writer driven by a key table of our own, for the row kinds and formats the
// settings file itself does not use.
#include <gtest/gtest.h>

#include <string>

#include "core/settings_file.h"
#include "core/settings_key_rows.h"

namespace {

struct Record {
  int32_t size;
  int32_t sizeMax;
  uint8_t wide;
  uint8_t narrow;
  uint32_t hex;
  char name[8];
};

// Rows are tried in table order, so the "Size=" row also claims lines that start "Size=Max=". Each
// value row gives a key, a scan and print format, a field and default text, and the default text
// is parsed like a line of the file. The blank row's text is never written.
const SettingsKey kTable[] = {
    TOV_ROW_LINE(kKeyHeader, "[Test 1]"),
    TOV_ROW_INT(Record, "Size=", size, "5"),
    TOV_ROW_INT(Record, "Size=Max=", sizeMax, nullptr),  // never reached: "Size=" comes first
    TOV_ROW_LINE(kKeyBlank, "ignored"),
    {kKeyValue, "Wide =", "c%d", TOV_ROW_FIELD(Record, uint8_t, wide), 0, "1"},
    TOV_ROW_FLAG(Record, "Narrow =", narrow, nullptr),
    {kKeyValue, "Hex=", "%x", TOV_ROW_FIELD(Record, uint32_t, hex), 0, "ff"},
    TOV_ROW_TEXT(Record, "Name=", name, "abc"),
    TOV_ROW_LINE(kKeyEndLine, "[end]"),
    TOV_ROW_TABLE_END,
};

// Starts from a zeroed Record, so the fields whose row has no default (sizeMax, narrow) stay 0
// after ApplySettingsDefaults.
Record Defaults() {
  Record r{};
  ApplySettingsDefaults(kTable, &r);
  return r;
}

TEST(SettingsKeyTable, DefaultsComeFromTheRowsAsFileText) {
  Record r = Defaults();
  EXPECT_EQ(5, r.size);
  EXPECT_EQ(1, r.wide);
  EXPECT_EQ(0xffu, r.hex);
  EXPECT_STREQ("abc", r.name);
}

// Each value row is written as key, one space, value and CRLF. The heading and end rows are
// written as they stand, the blank row as an empty line, and "%x" prints lower-case hex.
TEST(SettingsKeyTable, WriterFollowsTheRowKinds) {
  Record r = Defaults();
  r.wide = 2;
  r.hex = 0xABCDEF12;
  EXPECT_EQ("[Test 1]\r\nSize= 5\r\nSize=Max= 0\r\n\r\nWide = 2\r\nNarrow = 0\r\nHex= abcdef12\r\nName= abc\r\n[end]\r\n",
            WriteSettingsText(kTable, &r));
}

// The "Size=" row takes the line, so sizeMax stays 0 and size keeps its default of 5 because the
// rest does not scan as a number.
TEST(SettingsKeyTable, FirstMatchingRowInTableOrderTakesTheLine) {
  Record r = Defaults();
  ReadSettingsText("Size=Max= 70\n", kTable, &r);
  EXPECT_EQ(0, r.sizeMax);
  EXPECT_EQ(5, r.size) << "\"Max= 70\" after the skipped character does not scan";
  ReadSettingsText("Size= 12\n", kTable, &r);
  EXPECT_EQ(12, r.size);
}

// Only the low byte reaches the uint8_t fields: 513 is 0x201 and 65537 is 0x10001, so both store
// 1.
TEST(SettingsKeyTable, BothFlagFormatsStoreTheLowByte) {
  Record r = Defaults();
  ReadSettingsText("Wide = 513\nNarrow = 65537\n", kTable, &r);
  EXPECT_EQ(1, r.wide);
  EXPECT_EQ(1, r.narrow);
}

TEST(SettingsKeyTable, LineEndingsOfAnyKindAreAccepted) {
  Record r = Defaults();
  ReadSettingsText("Size= 3\nName= xy\r", kTable, &r);
  EXPECT_EQ(3, r.size);
  EXPECT_STREQ("xy", r.name);
  ReadSettingsText("Name= a\rb\r\n", kTable, &r);
  EXPECT_STREQ("a", r.name) << "a text value ends at CR";
}

// name holds 8 bytes, which is 7 characters and the terminator, so "0123456789" keeps "0123456".
// In the second line the two-byte character would need bytes 6 and 7, leaving no room for the
// terminator, so it is dropped whole.
TEST(SettingsKeyTable, TextFieldIsCutToSizeMinusOne) {
  Record r = Defaults();
  ReadSettingsText("Name= 0123456789\n", kTable, &r);
  EXPECT_STREQ("0123456", r.name);
  ReadSettingsText("Name= 012345\x95\x5c\n", kTable, &r);
  EXPECT_STREQ("012345", r.name) << "no half of a double-byte character";
}

}  // namespace
