// Deleting with a real Tovak.exe: the delete key command on a marked file and a marked
// directory, the confirmation of the filer process answered "削除(&Y)", and what is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tovak_processes.h"

namespace {

using namespace e2e;

constexpr int kRecycleButton = 241;
constexpr int kDeleteButton = 242;

std::string FreshDir(const std::string& name) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\delete_e2e";
  CreateDirectoryA(root.c_str(), nullptr);
  const std::string dir = root + "\\" + name;
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

void MakeFile(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f) << path;
  CloseHandle(f);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class DeleteE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }
};

// Directories are not asked about here (ChkDelDir off), so one answer deletes the marked
// directory with its contents and the marked file; the unmarked file and the sibling whose name
// starts like the directory stay.
TEST_F(DeleteE2e, MarkedEntriesGoAfterTheConfirmation) {
  const std::string dir = FreshDir("tree");
  const std::string doomed = dir + "\\表";  // trail byte '\'
  CreateDirectoryA(doomed.c_str(), nullptr);
  ASSERT_NO_FATAL_FAILURE(MakeFile(doomed + "\\inner.txt"));
  ASSERT_NO_FATAL_FAILURE(MakeFile(dir + "\\alpha.txt"));
  ASSERT_NO_FATAL_FAILURE(MakeFile(dir + "\\bravo.txt"));
  ASSERT_NO_FATAL_FAILURE(MakeFile(dir + "\\表示.txt"));

  ProgramDir program("delete_e2e");
  Settings settings = program.DefaultSettings();
  settings.ChkDelDir = 0;
  program.WriteSettings(settings);
  ASSERT_TRUE(program.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  ASSERT_NE(nullptr, list);
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);

  // Parent, then the directory 表 first, then alpha, bravo, 表示.txt: mark 表 and alpha.
  for (int command : {0xB210, 0xB201, 0xB301, 0xB301}) PostMessageA(list, WM_COMMAND, command, 0);
  PostMessageA(main, WM_COMMAND, 0xB406, 0);
  HWND question = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (question = ProcessDialog(main, "ﾌｧｲﾙ削除確認")) != nullptr; })) << ScreenReport();
  EXPECT_NE(std::string::npos, ChildTexts(question).find("マークファイル を削除します")) << ChildTexts(question);
  PostMessageA(question, WM_COMMAND, kDeleteButton, 0);
  EXPECT_TRUE(WaitFor([&] { return !Exists(doomed) && !Exists(dir + "\\alpha.txt"); })) << ScreenReport();
  EXPECT_TRUE(Exists(dir + "\\bravo.txt"));
  EXPECT_TRUE(Exists(dir + "\\表示.txt"));
}

// A file the bin cannot take is deleted for good only when the user says so. The bin is made
// unusable for the filer alone: its data folder is set below a file, where none can be made.
TEST_F(DeleteE2e, AFileTheBinCannotTakeStaysUntilTheUserAgreesToDeleteIt) {
  const std::string dir = FreshDir("nobin");
  const std::string victim = dir + "\\precious.txt";
  ASSERT_NO_FATAL_FAILURE(MakeFile(victim));

  // The environment the filer starts with; the test's own is restored on every way out.
  struct BinLess {
    BinLess() { SetEnvironmentVariableA("XDG_DATA_HOME", "/proc/version"); }
    ~BinLess() { SetEnvironmentVariableA("XDG_DATA_HOME", nullptr); }
  } binLess;
  ProgramDir program("delete_e2e_nobin");
  program.WriteSettings(program.DefaultSettings());
  ASSERT_TRUE(program.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  ASSERT_NE(nullptr, list);
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);

  // The shell's own question about deleting for good, answered with `answer`.
  auto recycle = [&](int answer) {
    for (int command : {0xB210, 0xB201, 0xB301}) PostMessageA(list, WM_COMMAND, command, 0);
    PostMessageA(main, WM_COMMAND, 0xB406, 0);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = ProcessDialog(main, "ﾌｧｲﾙ削除確認")) != nullptr; })) << ScreenReport();
    PostMessageA(question, WM_COMMAND, kRecycleButton, 0);
    HWND nuke = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      nuke = ProcessDialog(main);
      return nuke && nuke != question && IsWindow(nuke);
    })) << "deleted without a word: " << Exists(victim) << "\n" << ScreenReport();
    PostMessageA(nuke, WM_COMMAND, answer, 0);
    ASSERT_TRUE(WaitFor([&] { return ProcessDialog(main) == nullptr; })) << ScreenReport();
  };
  ASSERT_NO_FATAL_FAILURE(recycle(IDNO));
  EXPECT_TRUE(Exists(victim));
  ASSERT_NO_FATAL_FAILURE(recycle(IDYES));
  EXPECT_TRUE(WaitFor([&] { return !Exists(victim); })) << ScreenReport();
}

}  // namespace
