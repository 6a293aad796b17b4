// The properties reports as the system describes real files, directories and drives, and the
// report window the file list opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/settings_table.h"
#include "filer/archive/archivers.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/properties_commands.h"
#include "tests/support/archiver_support.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using namespace test_support;

class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = ScratchDir("props", name);
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
  }
  bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  std::string dir_;
  Settings settings_{};
};

// The file holds 1234 bytes, so the size line must show the thousands separator as "1,234 byte".
TEST_F(PropertiesTest, FileReportNamesSizeAttributesAndTimes) {
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\表示.txt", std::string(1234, 'x')));
  // The read-only attribute is set so that the attribute line has a flag to name.
  SetFileAttributesA((dir_ + "\\表示.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string report = FileReportText(dir_ + "\\表示.txt", settings_);
  // find returning 0 checks that the report begins with the name line, and that a blank line
  // follows it.
  EXPECT_EQ(0u, report.find("ﾌｧｲﾙ 名    \t：表示.txt\r\n\r\n")) << report;
  EXPECT_TRUE(Has(report, "ﾌﾙﾊﾟｽ 名   \t：" + dir_ + "\\表示.txt\r\n")) << report;
  EXPECT_TRUE(Has(report, "属性       \t：書き込み禁止　")) << report;
  EXPECT_TRUE(Has(report, "ｻｲｽﾞ       \t：1,234 byte\r\n")) << report;
  // Only the first character of the write time is checked, because the time depends on when the
  // test runs.
  EXPECT_TRUE(Has(report, "最終書込   \t：2")) << report;
  EXPECT_TRUE(Has(report, "追加情報：\r\n")) << report;
  // Clears the read-only attribute again, so the file is not left write-protected in the scratch
  // directory.
  SetFileAttributesA((dir_ + "\\表示.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(PropertiesTest, ArchivesAreNamedAndADamagedLzhIsWarnedOf) {
  // The archivers are loaded before any report is made, so the report can name archive types; they
  // are unloaded at the end of the test.
  archiver_test::MakeProgramDir("props_archives");
  archivers::LoadArchivers(archiver_test::DefaultSettings());
  ASSERT_TRUE(archiver_test::WriteTar(dir_ + "\\p.tar", {{"m.txt", "member"}}));
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\broken.lzh", "not an archive"));
  EXPECT_TRUE(Has(FileReportText(dir_ + "\\p.tar", settings_), "\r\n  TAR 形式圧縮ファイル\r\n"));
  // The .lzh file holds only plain text, so the type comes from the extension and the report adds
  // the damaged-data warning.
  EXPECT_TRUE(Has(FileReportText(dir_ + "\\broken.lzh", settings_), "\r\n  LZH 形式圧縮ファイルの可能性【データ破損】\r\n"));
  archivers::UnloadArchivers();
}

TEST_F(PropertiesTest, DirectoryReportCountsEveryFileBelow) {
  MakeDir(dir_, "tree");
  MakeDir(dir_, "tree\\deeper");
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\tree\\one", "1"));
  // One byte in the tree plus 4097 bytes one level down gives 2 files and 4,098 bytes, which shows
  // that the count reaches into subdirectories.
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\tree\\deeper\\two", std::string(4097, 'b')));
  const std::string report = FileReportText(dir_ + "\\tree", settings_);
  EXPECT_EQ(0u, report.find("ﾃﾞｨﾚｸﾄﾘ名  \t：tree\r\n")) << report;
  EXPECT_TRUE(Has(report, "全ﾌｧｲﾙ数   \t：2 個\r\n")) << report;
  EXPECT_TRUE(Has(report, "全ﾌｧｲﾙ容量 \t：4,098 byte \r\n")) << report;
  EXPECT_TRUE(Has(report, "追加情報：\r\n  なし\r\n")) << report;
}

// A link below the directory is not entered: its files are not the directory's, and a loop
// would never end.
TEST_F(PropertiesTest, DirectoryReportDoesNotCountThroughLinks) {
  MakeDir(dir_, "tree");
  MakeDir(dir_, "outside");
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\tree\\one", "1"));
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\outside\\far", std::string(5000, 'f')));
  // One link points outside the tree and one points back at the tree itself, so following either
  // would add files or never end.
  ASSERT_TRUE(MakeLink(dir_ + "\\tree\\ln", dir_ + "\\outside"));
  ASSERT_TRUE(MakeLink(dir_ + "\\tree\\loop", dir_ + "\\tree"));
  const std::string report = FileReportText(dir_ + "\\tree", settings_);
  // Only "one" is counted, as 1 file of 1 byte; the 5000-byte "far" behind the first link is not
  // added.
  EXPECT_TRUE(Has(report, "全ﾌｧｲﾙ数   \t：1 個\r\n")) << report;
  EXPECT_TRUE(Has(report, "全ﾌｧｲﾙ容量 \t：1 byte \r\n")) << report;
}

TEST_F(PropertiesTest, MissingFileAndDriveReports) {
  // A missing path gives just the two-line not-found report and no sections.
  EXPECT_EQ("ﾌｧｲﾙが存在しません\r\nﾌｧｲﾙ 名：" + dir_ + "\\gone\r\n", FileReportText(dir_ + "\\gone", settings_));
  // The first three characters of the scratch path form its drive root, such as "D:\", which is
  // used for the drive report.
  const std::string root = dir_.substr(0, 3);
  const std::string drive = FileReportText(root, settings_);
  EXPECT_EQ(0u, drive.find("ﾄﾞﾗｲﾌﾞ \t\t： " + root + "\r\n\r\nﾄﾞﾗｲﾌﾞの種類 \t： ")) << drive;
  EXPECT_TRUE(Has(drive, "全容量　　　　　\t：")) << drive;
  EXPECT_TRUE(Has(drive, "使用率　　　　　\t：")) << drive;
  const std::string all = AllDrivesReportText();
  EXPECT_TRUE(Has(all, "\r\nC:\\  = ")) << all;
  EXPECT_TRUE(Has(all, "\r\n" + root + "  = ")) << all;
}

// A system library carries a version block: its heading and at least one known key.
TEST_F(PropertiesTest, VersionBlockOfALibrary) {
  char system[MAX_PATH];
  // The system directory is asked for rather than assumed, so the library path matches the
  // machine.
  GetSystemDirectoryA(system, sizeof system);
  const std::string report = FileReportText(std::string(system) + "\\kernel32.dll", settings_);
  EXPECT_TRUE(Has(report, "\r\n内部ﾊﾞｰｼﾞｮﾝ情報：\r\n")) << report;
  EXPECT_TRUE(Has(report, "  ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ\t：")) << report;
}

// The file list shows the cursor file's report in the text window.
TEST_F(PropertiesTest, FileListShowsTheReportWindow) {
  ASSERT_TRUE(WriteFileBytes(dir_ + "\\shown.txt", "abc"));
  ListHost host;
  FileListControl* list = host.Open(dir_);
  PutCursorOn(list, "shown.txt");
  std::string shown;
  ModalScript script;
  // The step gives false until the report dialog and its edit box exist; then it takes the text
  // and closes the dialog with OK.
  script.Then([&] {
    HWND d = FindDialog();
    if (!d || !GetDlgItem(d, IDC_EDITBOX_TEXT)) return false;
    shown = ItemText(d, IDC_EDITBOX_TEXT);
    return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
  });
  // The command goes to the list window, and the step above acts inside the modal loop it opens.
  ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB488, 0); }));
  EXPECT_EQ(0u, shown.find("ﾌｧｲﾙ 名    \t：shown.txt\r\n")) << shown;
  EXPECT_TRUE(Has(shown, "ｻｲｽﾞ       \t：3 byte\r\n")) << shown;
}

}  // namespace
