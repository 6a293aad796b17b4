// One filer process from its command line and its saved session.
#include <gtest/gtest.h>

#include <set>

#include "core/sjis.h"
#include "tests/e2e/tovak_processes.h"

namespace {

using namespace e2e;

// Each test starts and ends with no filer process, so process counts and instance numbers start
// fresh.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    EndAllInstances();
    ASSERT_EQ(CountTovakProcesses(), 0);
  }
  void TearDown() override { EndAllInstances(); }
};

// No settings are written here, so the filer must create its own settings file, which the checks
// below look for.
TEST_F(Startup, FirstInstanceIsNumberZeroWithCaptionAndFourChildren) {
  ProgramDir dir("first");
  ASSERT_TRUE(dir.Start());
  ASSERT_TRUE(WaitForInstances(1)) << ScreenReport();
  HWND w = MainWindows()[0];
  EXPECT_EQ(InstanceNumber(w), 0);
  EXPECT_EQ(Caption(w), "Tovak - " + dir.Path());
  EXPECT_NE(GetMenu(w), nullptr);
  // All four child ids must exist; 515 is also checked by its class and caption.
  for (int id : {513, 514, 515, 516}) EXPECT_NE(GetDlgItem(w, id), nullptr) << id;
  char infoClass[64] = {};
  GetClassNameA(GetDlgItem(w, 515), infoClass, sizeof infoClass);
  EXPECT_STREQ("FileInfoWin", infoClass);
  EXPECT_EQ("Tovak:FileInfo", Caption(GetDlgItem(w, 515)));
  // The missing settings file was created, and the work directories made.
  EXPECT_NE(GetFileAttributesA(dir.Config("Tovak.ini").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA(dir.Sub("TovTemp").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA(dir.Sub("fpp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Startup, RectangleOptionPlacesTheWindow) {
  ProgramDir dir("rect");
  dir.WriteSettings(dir.DefaultSettings());
  // The four numbers are edges, not a size: the window is expected at left 10, top 20, right 500,
  // bottom 400.
  ASSERT_TRUE(dir.Start("/P=10,20,500,400"));
  ASSERT_TRUE(WaitForInstances(1)) << ScreenReport();
  RECT rc = WindowRect(MainWindows()[0]);
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.top, 20);
  EXPECT_EQ(rc.right, 500);
  EXPECT_EQ(rc.bottom, 400);
}

TEST_F(Startup, TwoDirectoriesOpenTheFirstHereAndStartOneMoreProcess) {
  ProgramDir dir("twodirs");
  dir.WriteSettings(dir.DefaultSettings());
  // A non-ASCII directory name checks that the caption carries the path unchanged.
  std::string first = dir.MakeDir("表示"), second = dir.MakeDir("second dir");
  ASSERT_TRUE(dir.Start("\"" + first + "\" \"" + second + "\""));
  ASSERT_TRUE(WaitForInstances(2)) << ScreenReport();
  HWND here = WindowOfInstance(0), there = WindowOfInstance(1);
  ASSERT_NE(here, nullptr);
  ASSERT_NE(there, nullptr);
  EXPECT_EQ(Caption(here), "Tovak - " + first);
  EXPECT_EQ(Caption(there), "Tovak - " + second);
  // The first directory opens in this process and the second in one more process, which makes two
  // processes.
  EXPECT_EQ(CountTovakProcesses(), 2);
}

// A status record for a 400x300 window whose top-left is given; for example, (200, 10) gives right
// 600 and bottom 310. CopyBounded keeps the directory within DirName's size.
StatusRecord Status(const std::string& directory, int left, int top) {
  StatusRecord r = {};
  sjis::CopyBounded(r.DirName, sizeof r.DirName, directory);
  r.WindowsPosL = left;
  r.WindowsPosT = top;
  r.WindowsPosR = left + 400;
  r.WindowsPosB = top + 300;
  return r;
}

// With SaveStatus off, all three status files must be deleted, tov_00a.pos included, and none of
// them used: the window opens on the program directory, not on "saved".
TEST_F(Startup, WithoutSaveStatusEveryStatusFileIsDeletedAndNoneRead) {
  ProgramDir dir("nostatus");
  Settings settings = dir.DefaultSettings();
  settings.SaveStatus = 0;
  dir.WriteSettings(settings);
  std::string saved = dir.MakeDir("saved");
  dir.WriteStatus("tov_000.pos", Status(saved, 30, 40));
  dir.WriteStatus("tov_001.pos", Status(saved, 50, 60));
  dir.WriteStatus("tov_00a.pos", Status(saved, 70, 80));
  ASSERT_TRUE(dir.Start());
  ASSERT_TRUE(WaitForInstances(1)) << ScreenReport();
  EXPECT_TRUE(dir.StatusFiles().empty());
  EXPECT_EQ(Caption(MainWindows()[0]), "Tovak - " + dir.Path());
  EXPECT_EQ(CountTovakProcesses(), 1);
}

// Three status files give three processes, each window 400x300 with one saved directory, and the
// files are used up.
TEST_F(Startup, ThreeStatusFilesRestoreThreeWindowsOneProcessAtATime) {
  ProgramDir dir("session");
  Settings settings = dir.DefaultSettings();
  settings.SaveStatus = 1;
  dir.WriteSettings(settings);
  const std::string dirs[3] = {dir.MakeDir("a"), dir.MakeDir("b"), dir.MakeDir("c")};
  dir.WriteStatus("tov_000.pos", Status(dirs[0], 10, 10));
  dir.WriteStatus("tov_001.pos", Status(dirs[1], 200, 10));
  dir.WriteStatus("tov_002.pos", Status(dirs[2], 10, 200));
  ASSERT_TRUE(dir.Start());
  ASSERT_TRUE(WaitForInstances(3)) << ScreenReport();
  EXPECT_TRUE(dir.StatusFiles().empty());
  // Captions are gathered in a set, so the order in which MainWindows lists the windows does not
  // matter.
  std::set<std::string> captions;
  for (HWND w : MainWindows()) {
    captions.insert(Caption(w));
    RECT rc = WindowRect(w);
    EXPECT_EQ(rc.right - rc.left, 400);
    EXPECT_EQ(rc.bottom - rc.top, 300);
  }
  EXPECT_EQ(captions, (std::set<std::string>{"Tovak - " + dirs[0], "Tovak - " + dirs[1], "Tovak - " + dirs[2]}));
  EXPECT_EQ(CountTovakProcesses(), 3);
}

TEST_F(Startup, LastInstanceSavesItsStatusOnClose) {
  ProgramDir dir("save");
  Settings settings = dir.DefaultSettings();
  settings.SaveStatus = 1;
  dir.WriteSettings(settings);
  ASSERT_TRUE(dir.Start("/P=20,30,620,430"));
  ASSERT_TRUE(WaitForInstances(1)) << ScreenReport();
  PostMessageA(MainWindows()[0], WM_CLOSE, 0, 0);
  // Waiting for every process to exit makes sure the close has finished before the status files
  // are listed.
  ASSERT_TRUE(WaitFor([] { return CountTovakProcesses() == 0; })) << ScreenReport();
  // Exactly one file, tov_000.pos, is expected for the one closed instance.
  ASSERT_EQ(dir.StatusFiles(), (std::vector<std::string>{"tov_000.pos"}));
}

// Without an archiver library nothing can show a self-extracting archive: it is skipped
// without a word like any other file, and the window opens on the program directory.
TEST_F(Startup, SelfExtractingArchiveWithoutArchiverIsSkipped) {
  ProgramDir dir("sfx");
  const std::string sfx = dir.Sub("自己解凍.exe");
  // A 48-byte head of spaces with "MZ" at offset 0 and the text at offset 30; nothing else is
  // written.
  std::string head(48, ' ');
  head.replace(0, 2, "MZ");
  head.replace(30, 9, "LHA's SFX");
  HANDLE f = CreateFileA(sfx.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  DWORD written = 0;
  WriteFile(f, head.data(), static_cast<DWORD>(head.size()), &written, nullptr);
  CloseHandle(f);
  // The archive is passed where the other tests pass a directory.
  ASSERT_TRUE(dir.Start("\"" + sfx + "\""));
  ASSERT_TRUE(WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  EXPECT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir.Path(); })) << Caption(main);
  // No information box may appear: the archive is skipped without a message.
  EXPECT_EQ(nullptr, ProcessDialog(main, "Information!"));
  EXPECT_EQ(1, CountTovakProcesses());
}

TEST_F(Startup, WrongProgramDirectoryShowsTheBoxAndNoWindow) {
  ProgramDir dir("wrongdir");
  std::string empty = dir.MakeDir("empty");
  // /H= names a directory without Tovak.exe.
  std::string exe = dir.Sub("Tovak.exe");
  // Started with CreateProcessA, not ProgramDir::Start, so that /H= can name the empty directory.
  std::string line = "\"" + exe + "\" /H=\"" + empty + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // CreateProcessA may write into the command line, so it gets the string's own buffer rather than
  // c_str().
  ASSERT_TRUE(CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  // Only the process handle is kept, for the wait on exit below.
  CloseHandle(pi.hThread);
  HWND box = nullptr;
  EXPECT_TRUE(WaitFor([&] {
    // "#32770" is the standard dialog class; the box is found by title and then by its text.
    box = FindWindowA("#32770", "Error!");
    return box && ChildTexts(box).find("実行時ディレクトリーが正しくありません\nTovak.exe のあるディレクトリーから実行して下さい") !=
                      std::string::npos;
  })) << ScreenReport();
  EXPECT_TRUE(MainWindows().empty());
  // Dismissing the box lets the process exit, which the 15-second wait then confirms.
  if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 15000), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
}

}  // namespace
