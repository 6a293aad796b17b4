// The configuration files on a real drive: the settings file, the histories and the status
// files below a program directory, and the boxes shown when they cannot be written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/config_paths.h"
#include "core/settings_table.h"
#include "core/status_file.h"
#include "filer/app/config_file_store.h"
#include "filer/app/settings_io.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::IsFile;
using test_support::ReadFileBytes;

// A new empty folder T:\settings\<name> (T = TOVAK_TEST_DRIVE).
std::string ScratchDir(const std::string& name) { return test_support::ScratchDir("settings", name); }

// A program directory with its "config" folder made.
std::string ProgramDirWithConfig(const std::string& name) {
  // ScratchDir empties the folder, so each call starts from a bare program directory.
  std::string dir = ScratchDir(name);
  CreateDirectoryA((dir + "\\config").c_str(), nullptr);
  return dir;
}

const char kSaveFailure[] = "環境ﾌｧｲﾙ が保存できません";

// A real window to own the boxes.
class OwnerWindow {
 public:
  // A hidden popup with no parent; it serves only to check that the owner handle passed to the
  // save reaches the box.
  OwnerWindow() : hwnd_(CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
  ~OwnerWindow() { DestroyWindow(hwnd_); }
  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// Appends 表 while two more bytes still fit, then pads with 'x' to exactly `bytes`. For bytes = 8
// and a two-byte 表: "T:\" (3), then 5, then 7, then one 'x' gives 8.
std::string LongShiftJisPath(size_t bytes) {
  std::string path = "T:\\";
  while (path.size() + 2 <= bytes) path += "表";
  while (path.size() < bytes) path += 'x';
  return path;
}

TEST(ConfigFileStore, ReadsAndWritesWholeFilesUnderShiftJisNames) {
  std::string dir = ScratchDir("store") + "\\表ソ能";
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
  ConfigFileStore store;
  std::string bytes(100000, 'a');
  // An embedded NUL and a lone byte above 0x7F check that the content passes through as raw bytes,
  // not as text.
  bytes[10] = '\0';
  bytes[20] = '\x95';
  std::string path = dir + "\\ファイル.ini";
  EXPECT_FALSE(store.Exists(path));
  ASSERT_TRUE(store.WriteAll(path, bytes));
  EXPECT_TRUE(store.Exists(path));
  EXPECT_FALSE(store.Exists(dir)) << "a directory is no file";
  // Preset so that ReadAll must replace the string, not append to it.
  std::string back = "old";
  ASSERT_TRUE(store.ReadAll(path, &back));
  EXPECT_EQ(bytes, back);
  // Rewriting 100000 bytes with 5 shows that the old tail is cut off.
  ASSERT_TRUE(store.WriteAll(path, "short"));
  ASSERT_TRUE(store.ReadAll(path, &back));
  EXPECT_EQ("short", back) << "writing truncates";
  EXPECT_FALSE(store.ReadAll(dir + "\\missing.ini", &back));
  EXPECT_FALSE(store.WriteAll(dir + "\\no such dir\\a.ini", "x"));
}

TEST(SettingsOnDisk, MissingFileIsCreatedEmptyAndTheFirstSaveCompletesIt) {
  std::string program = ProgramDirWithConfig("created");
  std::string ini = program + "\\config\\Tovak.ini";
  ConfigFileStore store;
  Settings s, defaults;
  settings_io::FillSettingsDefaults(&s, program.c_str());
  settings_io::FillSettingsDefaults(&defaults, program.c_str());
  // Opening alone makes an empty Tovak.ini, as the next lines check.
  SettingsFile file = settings_io::OpenSettingsFile(program.c_str(), &s, store);
  EXPECT_EQ(ini, file.Path());
  ASSERT_TRUE(IsFile(ini));
  EXPECT_EQ("", ReadFileBytes(ini));
  // An empty file reads successfully and changes nothing, so s still equals the defaults.
  EXPECT_TRUE(file.Read());
  EXPECT_TRUE(SameSettingsValues(SettingsKeyTable(), &defaults, &s));
  BoxRecorder boxes;
  EXPECT_TRUE(settings_io::SaveSettings(file, nullptr));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(WriteSettingsText(SettingsKeyTable(), &defaults), ReadFileBytes(ini));
  // The written text starts with the version header line.
  EXPECT_EQ(0u, ReadFileBytes(ini).find("[Tovak.ini  Ver.2]\r\n"));
}

TEST(SettingsOnDisk, EveryValueComesBackFromTheFile) {
  std::string program = ProgramDirWithConfig("roundtrip");
  ConfigFileStore store;
  Settings s;
  settings_io::FillSettingsDefaults(&s, program.c_str());
  // One byte short of the buffer leaves room for the terminator, so the path fills TempDir
  // completely.
  std::string longPath = LongShiftJisPath(sizeof s.TempDir - 1);
  strcpy(s.TempDir, longPath.c_str());
  strcpy(s.KeyMapFile, longPath.c_str());
  // 0x0000ff is the 255 checked after reading back.
  s.ColorNormal = 0x0000ff;
  s.SaveStatus = 0;
  s.SortType = -3;
  strcpy(s.ListFontName, "ＭＳ 明朝");
  SettingsFile file = settings_io::OpenSettingsFile(program.c_str(), &s, store);
  ASSERT_TRUE(settings_io::SaveSettings(file, nullptr));

  Settings back;
  // back starts from the defaults, so only values taken from the file can make it equal s.
  settings_io::FillSettingsDefaults(&back, program.c_str());
  SettingsFile other = settings_io::OpenSettingsFile(program.c_str(), &back, store);
  ASSERT_TRUE(other.Read());
  EXPECT_TRUE(SameSettingsValues(SettingsKeyTable(), &s, &back));
  EXPECT_STREQ(longPath.c_str(), back.TempDir);
  EXPECT_EQ(255u, back.ColorNormal);
}

TEST(SettingsOnDisk, UnwritableConfigurationShowsTheMessageAndTheProgramGoesOn) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& program);
  } cases[] = {
      {"no config folder", [](const std::string& p) { RemoveDirectoryA((p + "\\config").c_str()); }},
      {"config is a file",
       [](const std::string& p) {
         // The folder is replaced by a plain file named config, so nothing can be created below
         // it.
         RemoveDirectoryA((p + "\\config").c_str());
         ConfigFileStore().WriteAll(p + "\\config", "x");
       }},
      {"Tovak.ini is a folder",
       [](const std::string& p) { CreateDirectoryA((p + "\\config\\Tovak.ini").c_str(), nullptr); }},
  };
  OwnerWindow owner;
  for (const Case& c : cases) {
    // The same name each time: ScratchDir clears the previous case's spoiled folder.
    std::string program = ProgramDirWithConfig("unwritable");
    c.spoil(program);
    ConfigFileStore store;
    Settings s;
    settings_io::FillSettingsDefaults(&s, program.c_str());
    s.SortType = 4;
    SettingsFile file = settings_io::OpenSettingsFile(program.c_str(), &s, store);
    // Each spoiled layout also makes reading fail.
    EXPECT_FALSE(file.Read()) << c.name;
    BoxRecorder boxes;
    EXPECT_FALSE(settings_io::SaveSettings(file, owner.get())) << c.name;
    ASSERT_EQ(1u, boxes.boxes.size()) << c.name;
    EXPECT_EQ(kSaveFailure, boxes.boxes[0].text);
    EXPECT_EQ("", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.boxes[0].flags);
    EXPECT_EQ(owner.get(), boxes.boxes[0].owner);
    // A failed save leaves the record in memory as it was.
    EXPECT_EQ(4, s.SortType) << c.name << ": the record in memory stays";
  }
  // Once the folder can be written again, the same object saves.
  std::string program = ProgramDirWithConfig("unwritable");
  // The file object is opened while the folder is missing and the folder is made only afterwards,
  // so the save must not rely on what existed at open time.
  RemoveDirectoryA((program + "\\config").c_str());
  ConfigFileStore store;
  Settings s;
  settings_io::FillSettingsDefaults(&s, program.c_str());
  SettingsFile file = settings_io::OpenSettingsFile(program.c_str(), &s, store);
  ASSERT_TRUE(CreateDirectoryA((program + "\\config").c_str(), nullptr));
  EXPECT_TRUE(settings_io::SaveSettings(file, owner.get()));
}

// For a 1920×1080 desktop at the origin, w/16 = 120 and h/16 = 67 (integer division), giving L
// 120, R 1800, T 67, B 1013.
TEST(SettingsOnDisk, DefaultWindowRectangleIsTheDesktopShrunkBySixteenths) {
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  Settings s;
  settings_io::FillSettingsDefaults(&s, "C:\\Tovak");
  int w = desktop.right - desktop.left, h = desktop.bottom - desktop.top;
  EXPECT_EQ(desktop.left + w / 16, s.WindowsPosL);
  EXPECT_EQ(desktop.right - w / 16, s.WindowsPosR);
  EXPECT_EQ(desktop.top + h / 16, s.WindowsPosT);
  EXPECT_EQ(desktop.bottom - h / 16, s.WindowsPosB);
  // The viewer default is the program directory joined with TovView.exe.
  EXPECT_STREQ("C:\\Tovak\\TovView.exe", s.ViewerFile);
}

TEST(HistoriesOnDisk, EachListHasItsFileAndItsFailureText) {
  struct Case {
    settings_io::History kind;
    const char* file;
    const char* failure;
  } cases[] = {
      {settings_io::kPathHistory, "PathHist.ini", "パス履歴が保存できません"},
      {settings_io::kExeHistory, "ExeHist.ini", "実行履歴が保存できません"},
      {settings_io::kFindHistory, "FindHist.ini", "検索履歴が保存できません"},
      {settings_io::kWildcardHistory, "WildCard.ini", "ワイルドカード履歴が保存できません"},
      {settings_io::kPackHistory, "PackHist.ini", "圧縮ファイル名履歴が保存できません"},
  };
  std::string program = ProgramDirWithConfig("histories");
  ConfigFileStore store;
  OwnerWindow owner;
  for (const Case& c : cases) {
    HistoryList h = settings_io::MakeHistory(program.c_str(), c.kind);
    EXPECT_EQ(program + "\\config\\" + c.file, h.Path());
    h.Add("C:\\表\\old");
    h.Add(c.file);
    BoxRecorder boxes;
    ASSERT_TRUE(settings_io::SaveHistory(h, c.kind, store, owner.get())) << c.file;
    // The file lists the entries in the order they were added; after Load, At(0) gives the one
    // added last.
    EXPECT_EQ("C:\\表\\old\r\n" + std::string(c.file) + "\r\n", ReadFileBytes(h.Path()));
    HistoryList back = settings_io::MakeHistory(program.c_str(), c.kind);
    ASSERT_TRUE(back.Load(store));
    ASSERT_EQ(2u, back.Count());
    EXPECT_EQ(c.file, back.At(0));

    // A folder named after the blocked path makes that save fail. The recorder has been live since
    // the successful save, which showed nothing, so exactly one box is expected.
    CreateDirectoryA((h.Path() + ".blocked").c_str(), nullptr);
    HistoryList blocked(h.Path() + ".blocked");
    EXPECT_FALSE(settings_io::SaveHistory(blocked, c.kind, store, owner.get()));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(c.failure, boxes.boxes[0].text);
    EXPECT_EQ("", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.boxes[0].flags);
  }
}

TEST(StatusOnDisk, InstanceFileLiesInTheConfigurationFolder) {
  std::string program = ProgramDirWithConfig("status");
  ConfigFileStore store;
  // Instance number 10 gives the file name tov_00a.pos checked below.
  std::string path = config_paths::ConfigFile(program, config_paths::InstanceStatusName(10));
  StatusRecord r{};
  strcpy(r.DirName, "T:\\表\\");
  r.WindowsPosL = 10;
  r.WindowsPosT = 20;
  r.WindowsPosR = 500;
  r.WindowsPosB = 400;
  r.WindowMinimize = 1;
  ASSERT_TRUE(WriteStatus(r, path, store));
  EXPECT_TRUE(IsFile(program + "\\config\\tov_00a.pos"));
  StatusRecord back;
  ASSERT_TRUE(ReadStatus(&back, path, store));
  EXPECT_TRUE(SameSettingsValues(StatusKeyTable(), &r, &back));

  // back still holds the earlier values, so the zero and empty results show that ReadStatus resets
  // fields the garbage does not supply, and that it does not report failure.
  ASSERT_TRUE(store.WriteAll(path, "\x01\x02garbage\xff\r\n"));
  ASSERT_TRUE(ReadStatus(&back, path, store));
  EXPECT_EQ(0, back.WindowsPosR) << "no saved position";
  EXPECT_STREQ("", back.DirName);
}

}  // namespace
