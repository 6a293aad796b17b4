// Several real filer processes: numbering, start offsets, arranging, switching and settings
// shared through the configuration directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/e2e/tovak_processes.h"

namespace {

using namespace e2e;

class Instances : public ::testing::Test {
 protected:
  void SetUp() override {
    EndAllInstances();
    ASSERT_EQ(CountTovakProcesses(), 0);
  }
  void TearDown() override { EndAllInstances(); }

  // Starts one more instance and waits until all n are up.
  void StartOne(const ProgramDir& dir, size_t n) {
    ASSERT_TRUE(dir.Start());
    ASSERT_TRUE(WaitForInstances(n)) << ScreenReport();
  }

  void CloseInstance(int number, size_t remaining) {
    HWND w = WindowOfInstance(number);
    ASSERT_NE(w, nullptr) << number;
    PostMessageA(w, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitForInstances(remaining)) << ScreenReport();
  }
};

int Step() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2; }

TEST_F(Instances, NumbersCountUpOffsetsRepeatEveryFiveAndGapsStay) {
  ProgramDir dir("numbers");
  dir.WriteSettings(dir.DefaultSettings());
  for (size_t k = 0; k < 6; ++k) ASSERT_NO_FATAL_FAILURE(StartOne(dir, k + 1));

  RECT first = WindowRect(WindowOfInstance(0));
  for (int n = 0; n < 6; ++n) {
    HWND w = WindowOfInstance(n);
    ASSERT_NE(w, nullptr) << "instance " << n;
    RECT rc = WindowRect(w);
    int offset = (n % 5) * Step();
    EXPECT_EQ(rc.left, first.left + offset) << "instance " << n;
    EXPECT_EQ(rc.top, first.top + offset) << "instance " << n;
  }
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.top, 0);

  // With 0 and 2 left, the next one takes 3: the gap of 1 is not filled.
  size_t running = 6;
  for (int gone : {1, 3, 4, 5}) ASSERT_NO_FATAL_FAILURE(CloseInstance(gone, --running));
  ASSERT_NO_FATAL_FAILURE(StartOne(dir, 3));
  std::set<int> numbers;
  for (HWND w : MainWindows()) numbers.insert(InstanceNumber(w));
  EXPECT_EQ(numbers, (std::set<int>{0, 2, 3}));
}

TEST_F(Instances, GridOfFiveUsesThreeColumnsAndTwoRows) {
  ProgramDir dir("grid");
  dir.WriteSettings(dir.DefaultSettings());  // area 0,0,900,600
  for (size_t k = 0; k < 5; ++k) ASSERT_NO_FATAL_FAILURE(StartOne(dir, k + 1));

  HWND arranger = WindowOfInstance(2);
  ASSERT_NE(arranger, nullptr);
  DWORD_PTR ignored;
  SendMessageTimeoutA(arranger, WM_COMMAND, 0xBA13, 0, SMTO_ABORTIFHUNG, 10000, &ignored);

  // Cells of 300 x 300: this instance in the first, the others after it.
  auto inCell = [](HWND w, int column, int row) {
    RECT rc = WindowRect(w);
    return rc.left == column * 300 && rc.top == row * 300 && rc.right == rc.left + 300 &&
           rc.bottom == rc.top + 300;
  };
  EXPECT_TRUE(WaitFor([&] { return inCell(arranger, 0, 0); }));
  std::set<std::pair<int, int>> cells;
  EXPECT_TRUE(WaitFor([&] {
    cells.clear();
    for (HWND w : MainWindows()) {
      RECT rc = WindowRect(w);
      if (rc.right - rc.left != 300 || rc.bottom - rc.top != 300) return false;
      cells.insert({rc.left / 300, rc.top / 300});
    }
    return cells.size() == 5;
  })) << ScreenReport();
  EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}));
}

TEST_F(Instances, NextFromLargestHandleActivatesSmallest) {
  ProgramDir dir("next");
  dir.WriteSettings(dir.DefaultSettings());
  for (size_t k = 0; k < 3; ++k) ASSERT_NO_FATAL_FAILURE(StartOne(dir, k + 1));
  std::vector<HWND> windows = MainWindows();
  auto byHandle = [](HWND a, HWND b) { return reinterpret_cast<UINT_PTR>(a) < reinterpret_cast<UINT_PTR>(b); };
  HWND smallest = *std::min_element(windows.begin(), windows.end(), byHandle);
  HWND largest = *std::max_element(windows.begin(), windows.end(), byHandle);

  SetForegroundWindow(largest);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == largest; }));
  PostMessageA(largest, WM_COMMAND, 0xB811, 0);
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == smallest; })) << ScreenReport();
  // And back: previous from the smallest wraps to the largest.
  PostMessageA(smallest, WM_COMMAND, 0xB810, 0);
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == largest; })) << ScreenReport();
}

// The button bar follows the ToolBar setting, which makes the re-read visible from outside.
int ButtonBarHeight(HWND mainWindow) {
  RECT rc = WindowRect(GetDlgItem(mainWindow, 513));
  return rc.bottom - rc.top;
}

TEST_F(Instances, SavedSettingIsReadAgainByTheOtherInstance) {
  ProgramDir dir("share");
  Settings settings = dir.DefaultSettings();
  dir.WriteSettings(settings);
  ASSERT_NO_FATAL_FAILURE(StartOne(dir, 1));
  ASSERT_NO_FATAL_FAILURE(StartOne(dir, 2));
  HWND saver = WindowOfInstance(0), other = WindowOfInstance(1);
  ASSERT_GT(ButtonBarHeight(saver), 0);
  ASSERT_GT(ButtonBarHeight(other), 0);

  // The saving instance takes the new value, then saves; only the save tells the other one.
  settings.ToolBar = 0;
  dir.WriteSettings(settings);
  PostMessageA(saver, WM_COMMAND, 0xB110, 0);
  ASSERT_TRUE(WaitFor([&] { return ButtonBarHeight(saver) == 0; }));
  EXPECT_GT(ButtonBarHeight(other), 0);
  PostMessageA(saver, WM_COMMAND, 0xB111, 0);
  EXPECT_TRUE(WaitFor([&] { return ButtonBarHeight(other) == 0; })) << ScreenReport();
}

// The menu bar follows MenuTop when the settings are read again, both ways.
TEST_F(Instances, MenuBarFollowsTheSettingOnReload) {
  ProgramDir dir("menubar");
  Settings settings = dir.DefaultSettings();
  dir.WriteSettings(settings);
  ASSERT_NO_FATAL_FAILURE(StartOne(dir, 1));
  HWND main = WindowOfInstance(0);
  ASSERT_NE(nullptr, GetMenu(main));
  settings.MenuTop = 0;
  dir.WriteSettings(settings);
  PostMessageA(main, WM_COMMAND, 0xB110, 0);
  EXPECT_TRUE(WaitFor([&] { return GetMenu(main) == nullptr; })) << ScreenReport();
  settings.MenuTop = 1;
  dir.WriteSettings(settings);
  PostMessageA(main, WM_COMMAND, 0xB110, 0);
  EXPECT_TRUE(WaitFor([&] { return GetMenu(main) != nullptr; })) << ScreenReport();
}

// Keys post their commands to the file list; a command of the main window goes up to it.
TEST_F(Instances, MainWindowCommandSentToTheFileListReachesTheMainWindow) {
  ProgramDir dir("bounce");
  Settings settings = dir.DefaultSettings();
  dir.WriteSettings(settings);
  ASSERT_NO_FATAL_FAILURE(StartOne(dir, 1));
  HWND main = WindowOfInstance(0);
  HWND list = GetDlgItem(main, 516);
  ASSERT_NE(nullptr, list);
  ASSERT_GT(ButtonBarHeight(main), 0);
  settings.ToolBar = 0;
  dir.WriteSettings(settings);
  PostMessageA(list, WM_COMMAND, 0xB110, 0);  // reload the environment
  EXPECT_TRUE(WaitFor([&] { return ButtonBarHeight(main) == 0; })) << ScreenReport();
}

// The default-sort dialog edits settings: Cancel writes nothing, OK saves the settings file.
TEST_F(Instances, DefaultSortDialogSavesTheSettingsOnOkOnly) {
  ProgramDir dir("defsort");
  dir.WriteSettings(dir.DefaultSettings());
  ASSERT_NO_FATAL_FAILURE(StartOne(dir, 1));
  HWND main = WindowOfInstance(0);
  const std::string ini = dir.Config("Tovak.ini");
  ASSERT_TRUE(DeleteFileA(ini.c_str()));
  HWND dialog = nullptr;
  auto openDialog = [&] {
    PostMessageA(main, WM_COMMAND, 0xBC05, 0);
    return WaitFor([&] { return (dialog = ProcessDialog(main, "デフォルトの並べ替え")) != nullptr; });
  };
  ASSERT_TRUE(openDialog()) << ScreenReport();
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(ini.c_str())) << "Cancel saved the settings";
  ASSERT_TRUE(openDialog()) << ScreenReport();
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return GetFileAttributesA(ini.c_str()) != INVALID_FILE_ATTRIBUTES; }))
      << "OK did not save the settings";
}

}  // namespace
