/*
 * Checks the text reports built from file, directory and drive facts. Each test fills an
 * EntryFacts or DriveFacts record by hand and compares the output of EntryReport, DriveReport or
 * AllDrivesReport, whose lines end in CR LF and pad their labels with tabs. Grouped, the digit
 * grouping used in the size lines, is checked on its own.
 */
#include "core/properties_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace properties_report;

TEST(PropertiesReport, GroupsOfThreeDigits) {
  // Commas go in every three digits from the right, but the 13-digit value keeps four digits
  // before its first comma, so grouping stops after three separators.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {999, "999"},           {1000, "1,000"},       {1234567, "1,234,567"},
      {1e9, "1,000,000,000"}, {1002003004, "1,002,003,004"}, {1234567890123.0, "1234,567,890,123"}};
  for (const auto& c : cases) EXPECT_EQ(c.second, Grouped(c.first)) << c.first;
}

// A found file with a short path, a size, and last-write and last-access times but no creation
// time, which the report shows as 記録無し. The leading true in each time marks it as recorded; the
// expected lines pad the hour with a blank and give milliseconds in three digits.
EntryFacts SampleFile() {
  EntryFacts f;
  f.path = "T:\\dir\\a.txt";
  f.found = true;
  f.name = "a.txt";
  f.fullPath = "T:\\dir\\a.txt";
  f.shortPath = "T:\\DIR\\A.TXT";
  f.size = 1234567;
  f.written = {true, 2024, 2, 9, 7, 5, 3, 40};
  f.accessed = {true, 2024, 2, 10, 17, 0, 0, 0};
  return f;
}

TEST(PropertiesReport, FileReportInItsOrder) {
  EntryFacts f = SampleFile();
  // 0x1 and 0x20 come out as 書き込み禁止 and ｱｰｶｲﾌﾞ, each followed by a full-width space.
  f.attributes = 0x1 | 0x20;
  // The flag in each extra says whether the line counts as information. Both lines are printed
  // here, but a false-flagged line on its own still leaves "  なし" after it, as the next test
  // shows.
  f.extras = {{"  LZH 形式圧縮ファイルの可能性【データ破損】", false}, {"  Windows標準関連づけ：notepad.exe", true}};
  EXPECT_EQ(
      "ﾌｧｲﾙ 名    \t：a.txt\r\n\r\n"
      "ﾌﾙﾊﾟｽ 名   \t：T:\\dir\\a.txt\r\n"
      "ﾌﾙﾊﾟｽ DOS名\t：T:\\DIR\\A.TXT\r\n\r\n"
      "属性       \t：書き込み禁止　ｱｰｶｲﾌﾞ　\r\n"
      "ｻｲｽﾞ       \t：1,234,567 byte\r\n\r\n"
      "作成日時   \t：記録無し\r\n"
      "最終ｱｸｾｽ   \t：2024.02.10.  17:00:00.000\r\n"
      "最終書込   \t：2024.02.09.   7:05:03.040\r\n\r\n"
      "追加情報：\r\n"
      "  LZH 形式圧縮ファイルの可能性【データ破損】\r\n"
      "  Windows標準関連づけ：notepad.exe\r\n",
      EntryReport(f));
}

// No attributes: "なし"; a warning alone is no information, so "  なし" still ends the section.
TEST(PropertiesReport, NothingKnownSaysSo) {
  EntryFacts f = SampleFile();
  // With no short path, the DOS-name line is left out entirely.
  f.shortPath.clear();
  f.extras = {{"  LZH 形式圧縮ファイルの可能性【データ破損】", false}};
  const std::string report = EntryReport(f);
  EXPECT_NE(std::string::npos, report.find("属性       \t：なし\r\n"));
  EXPECT_EQ(std::string::npos, report.find("DOS名"));
  EXPECT_NE(std::string::npos, report.find("【データ破損】\r\n  なし\r\n"));
}

TEST(PropertiesReport, DirectoryReportCountsWhatIsBelow) {
  EntryFacts f = SampleFile();
  f.directory = true;
  f.name = "dir";
  f.attributes = 0x10;
  f.fileCount = 3;
  f.totalBytes = 5000;
  f.clusterBytes = 12288;
  f.driveCapacity = 1e9;
  // For a directory the extras are not printed and the section reads "  なし"; the size lines end in
  // "byte " with a trailing blank.
  f.extras = {{"ignored for a directory", true}};
  std::string report = EntryReport(f);
  EXPECT_EQ(0u, report.find("ﾃﾞｨﾚｸﾄﾘ名  \t：dir\r\n"));
  EXPECT_NE(std::string::npos, report.find("属性       \t：ﾃﾞｨﾚｸﾄﾘ　\r\n"
                                           "全ﾌｧｲﾙ数   \t：3 個\r\n"
                                           "全ﾌｧｲﾙ容量 \t：5,000 byte \r\n"
                                           "使用ｸﾗｽﾀ量\t：12,288 byte \r\n"
                                           "ﾄﾞﾗｲﾌﾞ全容量\t：1,000,000,000 byte \r\n"));
  EXPECT_NE(std::string::npos, report.find("追加情報：\r\n  なし\r\n"));
  // Not FAT or NTFS: no cluster line.
  f.clusterBytes = 0;
  EXPECT_EQ(std::string::npos, EntryReport(f).find("使用ｸﾗｽﾀ量"));
}

TEST(PropertiesReport, MissingEntry) {
  // A default EntryFacts is not found, so only the two-line notice with the given path is written.
  EntryFacts f;
  f.path = "T:\\gone.txt";
  EXPECT_EQ("ﾌｧｲﾙが存在しません\r\nﾌｧｲﾙ 名：T:\\gone.txt\r\n", EntryReport(f));
}

// Kind 1 prints as 固定, and flags 2 and 4 switch on the second and third feature lines. Usage is
// (4,096,000 - 1,024,000) / 4,096,000 = 75.0 %.
DriveFacts SampleDrive() {
  DriveFacts d;
  d.root = "C:\\";
  d.kind = 1;
  d.ready = true;
  d.volume = true;
  d.label = "SYS";
  d.fileSystem = "NTFS";
  d.serial = 0x1234abcd;
  d.maxNameLength = 255;
  d.flags = 2 | 4;
  d.bytesPerSector = 512;
  d.sectorsPerCluster = 8;
  d.totalClusters = 1000;
  d.freeClusters = 250;
  d.total = 4096000;
  d.free = 1024000;
  return d;
}

TEST(PropertiesReport, DriveReport) {
  EXPECT_EQ(
      "ﾄﾞﾗｲﾌﾞ \t\t： C:\\\r\n\r\n"
      "ﾄﾞﾗｲﾌﾞの種類 \t： 固定\r\n"
      "ﾎﾞﾘｭｰﾑﾗﾍﾞﾙ \t：SYS\r\n"
      "ﾌｧｲﾙｼｽﾃﾑ \t：NTFS\r\n"
      "ｼﾘｱﾙﾅﾝﾊﾞｰ \t：1234abcd\r\n"
      "ﾌｧｲﾙ名の最大長 \t：255 文字\r\n\r\n"
      "ﾌｧｲﾙ収納時の大/小文字の区別\t：対応\r\n"
      "ﾌｧｲﾙ参照時の大/小文字の区別\t：非対応\r\n"
      "Unicodeﾌｧｲﾙ名 \t\t\t：対応\r\n"
      "ｱｸｾｽ制御ﾘｽﾄ \t\t\t：非対応\r\n\r\n"
      "ｾｸﾀ当たりのﾊﾞｲﾄ数\t：     512 Byte/Sector\r\n"
      "ｸﾗｽﾀ当たりのｾｸﾀ数\t：       8 Sector/Cluster\r\n"
      "ｸﾗｽﾀ総数 \t\t：    1000 Cluster\r\n"
      "空ｸﾗｽﾀ数 \t\t：     250 Cluster\r\n"
      "全容量　　　　　\t：     4,096,000 Byte\r\n"
      "空容量　　　　　\t：     1,024,000 Byte\r\n"
      "使用率　　　　　\t：  75.0 %\r\n",
      DriveReport(SampleDrive()));
}

TEST(PropertiesReport, DriveThatIsAbsentOrNotReady) {
  // A default drive is not ready and has kind 0, which gives the not-connected notice. Kind 8
  // while not ready gives only the header and type lines, and an unlisted kind prints 不明.
  DriveFacts d;
  d.root = "Q:\\";
  EXPECT_EQ("指定のﾄﾞﾗｲﾌﾞは接続されていません\r\nﾄﾞﾗｲﾌﾞ ：  Q:\\\r\n", DriveReport(d));
  d.kind = 8;
  EXPECT_EQ("ﾄﾞﾗｲﾌﾞ \t\t： Q:\\\r\n\r\nﾄﾞﾗｲﾌﾞの種類 \t： CD-ROM\r\n", DriveReport(d));
  d.kind = 77;
  EXPECT_NE(std::string::npos, DriveReport(d).find("不明"));
}

TEST(PropertiesReport, AllDrivesSummary) {
  DriveFacts c = SampleDrive();
  c.available = 512000;
  // The CD drive is ready but has no volume, so the summary gives it only its header line; the
  // fixed drive adds the user-available line from available.
  DriveFacts cd;
  cd.root = "D:\\";
  cd.kind = 8;
  cd.ready = true;
  EXPECT_EQ(
      "\r\nC:\\  = 固定\r\n"
      "ﾎﾞﾘｭｰﾑﾗﾍﾞﾙ \t：SYS\r\n"
      "ﾌｧｲﾙｼｽﾃﾑ \t：NTFS\r\n"
      "全容量　　　　　\t：     4,096,000 Byte\r\n"
      "空容量　　　　　\t：     1,024,000 Byte\r\n"
      "ユーザー利用可能\t：       512,000 Byte\r\n"
      "使用率　　　　　\t：  75.0 %\r\n"
      "\r\nD:\\  = CD-ROM\r\n",
      AllDrivesReport({c, cd}));
}

}  // namespace
