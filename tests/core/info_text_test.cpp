/*
 * Checks the text and layout helpers in info_text against fixed strings: thousands grouping,
 * window heights per layout, padded field texts for entries, counts, sizes, the clock and the
 * battery, and the gauge and low-battery rules. Every expectation pins exact widths and blanks, so
 * a padding change in any helper shows up here as a string mismatch.
 */
#include "core/info_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace info_text;

TEST(InfoText, ThousandsGrouping) {
  const std::pair<double, const char*> cases[] = {
      {1234567, "1,234,567"}, {999, "999"}, {1000, "1,000"}, {0, "0"}, {1000000, "1,000,000"},
      {12345678901.0, "12,345,678,901"}, {1001001, "1,001,001"}, {1234567890123.0, "1,234,567,890,123"},
      {1e15, "1,000,000,000,000,000"}, {1234.7, "1,234"}};
  // The streamed value names the failing case; 1234.7 giving "1,234" shows that fractions are
  // dropped, not rounded.
  for (const auto& c : cases) EXPECT_EQ(c.second, Grouped(c.first)) << c.first;
}

TEST(InfoText, HeightByLayout) {
  // Layout 0 is five rows of the given height plus 19, and layout 1 is two rows plus 10; layout 2
  // has no window, and layout 7 expects 19 * 5, which is not a multiple of the row height.
  EXPECT_EQ(5 * 16 + 19, WindowHeight(0, 16));
  EXPECT_EQ(2 * 16 + 10, WindowHeight(1, 16));
  EXPECT_EQ(0, WindowHeight(2, 16));
  EXPECT_EQ(19 * 5, WindowHeight(7, 16));
}

TEST(InfoText, FieldTexts) {
  EXPECT_EQ(" *.txt       ", WildcardText("*.txt"));
  EXPECT_EQ(" <No.VolumeLabel>", VolumeText("", false));
  // Labels longer than the field are cut: the 22 letters become 19 without the flag and 17 with
  // it.
  EXPECT_EQ(" <ABCDEFGHIJKLMNOPQRS>", VolumeText("ABCDEFGHIJKLMNOPQRSTUV", false));
  EXPECT_EQ(" <ABCDEFGHIJKLMNOPQ>", VolumeText("ABCDEFGHIJKLMNOPQRSTUV", true));
  FileEntry file;
  file.size = 1234567;
  EXPECT_EQ("    1,234,567 ----- --", EntrySizeText(file));
  FileEntry dir;
  dir.attributes = AttrDirectory;
  EXPECT_EQ("        <DIR> ----- --", EntrySizeText(dir));
  EntrySystemTime t;
  t.year = 2024;
  t.month = 2;
  t.day = 9;
  t.hour = 7;
  t.minute = 5;
  t.second = 3;
  t.milliseconds = 42;
  EXPECT_EQ("2024-02-09  7:05:03.042", EntryTimeText(t));
  EXPECT_EQ("    1,234,567/  12Files", CountText(1234567, 12));
  // 1234567 / 1024 = 1205.6, which shows as 1,205, so kilobytes are truncated as well.
  EXPECT_EQ("      1,205kB", KilobyteText(1234567));
  // The expected 25% matches (400 - 300) / 400; a zero total gives 0% rather than a division by
  // zero.
  EXPECT_EQ(" 25%", UsedText(400, 300));
  EXPECT_EQ("  0%", UsedText(0, 0));
  EXPECT_EQ(" [Marked:   3=        2kB] ", CompactMarkedText(3, 2048));
  EXPECT_EQ("  Free:    1,000kB", CompactFreeText(1024000));
  // The first argument picks the weekday, with 0 as Su and 6 as Sa; the hour is padded with a
  // blank, and minutes and seconds with zeros.
  EXPECT_EQ("Sa23:59:07", ClockText(6, 23, 59, 7));
  EXPECT_EQ("Su 0:00:00", ClockText(0, 0, 0, 0));
  EXPECT_EQ("2025-01-01", DateText(2025, 1, 1));
  EXPECT_EQ("  512MB", MemoryText(512ull << 20));
  EXPECT_EQ("AC  80%", BatteryText(true, 80));
  EXPECT_EQ("Bat 15%", BatteryText(false, 15));
  EXPECT_EQ("Unknown", BatteryText(false, 255));
}

// Totals of ten gigabytes and disks of a terabyte and more: the whole number shows, right-aligned
// in the width asked for, and the usual values keep their columns.
TEST(InfoText, LargeNumbersAreNotCut) {
  // 1e10 written as 10,000,000,000 takes 14 characters, more than the default count field, so the
  // text widens instead of cutting; a width of 18 adds four blanks.
  EXPECT_EQ(14, GroupedLength(1e10));
  EXPECT_EQ("10,000,000,000/   3Files", CountText(1e10, 3));
  EXPECT_EQ("    10,000,000,000/   3Files", CountText(1e10, 3, 18));
  EXPECT_EQ("        2,048/   3Files", CountText(2048, 3));
  const double twoTebibytes = 2.0 * 1024 * 1024 * 1024 * 1024;
  // 2 TiB / 1024 = 2,147,483,648 kB, which is 13 characters with its commas.
  EXPECT_EQ(13, KilobyteLength(twoTebibytes));
  EXPECT_EQ("2,147,483,648kB", KilobyteText(twoTebibytes));
  EXPECT_EQ(std::string(12, ' ') + "1kB", KilobyteText(1024, 13));
  // 283674000000 / 1024 = 277025390.6, cut to 277,025,390 (11 characters) and padded with four
  // blanks to 15.
  EXPECT_EQ("    277,025,390kB", KilobyteText(283674000000.0, 15));
}

TEST(InfoText, GaugesAndTheLowBattery) {
  EXPECT_TRUE(LowBattery(19));
  EXPECT_TRUE(LowBattery(0));
  EXPECT_FALSE(LowBattery(20));
  EXPECT_FALSE(LowBattery(255)) << "unknown charge";
  // One of four fills a quarter of 100; a zero total or a negative value gives 0, and a value
  // above the total is held at full.
  EXPECT_EQ(25, GaugeFill(100, 1, 4));
  EXPECT_EQ(0, GaugeFill(100, 5, 0));
  EXPECT_EQ(100, GaugeFill(100, 5, 4));
  EXPECT_EQ(0, GaugeFill(100, -1, 4));
}

}  // namespace
