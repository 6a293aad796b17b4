// The bars of a real Tovak.exe: the button bar and the drive bar are children 513 and 514, and
// the drive bar's command (0xB619 with the drive number in the high word) changes the drive of
// the file list.
#include <gtest/gtest.h>

#include <string>

#include "../shared/screenshot.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

class BarsE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }
};

TEST_F(BarsE2e, DriveBarCommandChangesTheDrive) {
  ProgramDir program("bars");
  ASSERT_TRUE(program.Start("\"" + program.Path() + "\"") && WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  for (const auto& child : {std::make_pair(513, "TovakButtonBar"), std::make_pair(514, "DriveBarWin")}) {
    char name[64] = {};
    GetClassNameA(GetDlgItem(main, child.first), name, sizeof name);
    EXPECT_STREQ(child.second, name);
  }
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + program.Path(); })) << Caption(main);
  test_screenshot::Save(main, "main_window_bars");
  // U: shows the same scratch tree as T:; its root is where the list goes.
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(0xB619, 'U' - 'A' + 1), 0);
  EXPECT_TRUE(WaitFor([&] { return Caption(main).rfind("Tovak - U:\\", 0) == 0; })) << Caption(main);
}

}  // namespace
