/*
 * Tests the button bar and the drive bar by sending mouse and timer messages straight to their
 * windows and checking the WM_COMMAND notifications their parent receives. CommandHost is that
 * parent: it records each command id with its notify code. Click sends a press and a release, then
 * pumps so that posted commands reach the host. DriveBarTest swaps in a drive table of three
 * drives before creating the bar and puts the saved table back in TearDown.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/drive_kind.h"
#include "filer/app/button_bar.h"
#include "filer/app/drive_bar.h"
#include "filer/app/drive_table.h"
#include "tests/support/pump.h"

namespace {

// A parent that keeps the commands its children post, with their high words.
class CommandHost : public W_Win {
 public:
  CommandHost() : W_Win("BarsTestHost") {
    W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    W_CreateBlock.left = W_CreateBlock.top = 10;
    W_CreateBlock.right = 900;
    W_CreateBlock.bottom = 500;
    Create();
  }
  ~CommandHost() override {
    // The handle is read before Detach, and DestroyWindow runs only when a window was created.
    HWND window = hwnd;
    Detach();
    if (window) DestroyWindow(window);
  }
  // For the drive bar the notify code carries the drive number, as the pair 0xB619 and 4 shows
  // below.
  int OnCommand(int id, int notifyCode, LRESULT*) override {
    commands.emplace_back(id, notifyCode);
    return 1;
  }
  std::vector<std::pair<int, int>> commands;
};

POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Press and release points may differ, so a test can release on another button or cell; the pump
// delivers what the release posted.
void Click(HWND window, POINT down, POINT up) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  test_support::Pump();
}

class ButtonBarTest : public ::testing::Test {
 protected:
  void Make(bool tips) {
    bar_ = std::make_unique<ButtonBar>(&host_, 513, tips);
    ASSERT_TRUE(bar_->Create());
    MoveWindow(bar_->hwnd, 0, 0, 880, 28, TRUE);
  }
  // An empty RECT comes back when no button has the command, and its centre is (0,0).
  RECT RectOf(int command) {
    for (const auto& b : bar_->Buttons())
      if (b.command == command) return b.rect;
    return RECT{};
  }
  void TearDown() override {
    // The tip test destroys and resets its own bars, so this runs only for a bar that is still
    // present.
    if (bar_ && bar_->hwnd) DestroyWindow(bar_->hwnd);
  }
  CommandHost host_;
  std::unique_ptr<ButtonBar> bar_;
};

TEST_F(ButtonBarTest, ButtonsInOrderWithTheirCommands) {
  Make(true);
  std::vector<int> commands;
  for (const auto& b : bar_->Buttons())
    if (b.command) commands.push_back(b.command);
  // Buttons with command 0 are skipped above, so only these 22 ids are compared, in bar order.
  EXPECT_EQ((std::vector<int>{0xBB00, 0xB802, 0xB905, 0xB602, 0xB616, 0xB617, 0xB100, 0xB400, 0xB405, 0xB406, 0xB420,
                              0xB430, 0xB440, 0xB441, 0xB450, 0xB456, 0xB620, 0xB621, 0xB623, 0xB606, 0xB500, 0xBD00}),
            commands);
}

TEST_F(ButtonBarTest, ClickPostsTheCommandOnlyWhenReleasedOnTheSameButton) {
  Make(true);
  Click(bar_->hwnd, Center(RectOf(0xB602)), Center(RectOf(0xB602)));
  ASSERT_EQ(1u, host_.commands.size());
  EXPECT_EQ(0xB602, host_.commands[0].first);
  Click(bar_->hwnd, Center(RectOf(0xB400)), Center(RectOf(0xB405)));
  EXPECT_EQ(1u, host_.commands.size()) << "a click that ends on another button runs nothing";
}

TEST_F(ButtonBarTest, TipOpensOverTheHotButtonOnlyWithTipsOn) {
  for (bool tips : {true, false}) {
    SCOPED_TRACE(tips);
    Make(tips);
    const POINT p = Center(RectOf(0xB400));
    SendMessageA(bar_->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(bar_->hwnd, WM_TIMER, 2, 0);  // the tip timer's tick
    if (tips) {
      ASSERT_NE(nullptr, bar_->TipWindow());
      char text[64] = {};
      GetWindowTextA(bar_->TipWindow(), text, sizeof text);
      EXPECT_STREQ("ﾌｧｲﾙ ｺﾋﾟｰ", text);
      char cls[32] = {};
      GetClassNameA(bar_->TipWindow(), cls, sizeof cls);
      EXPECT_STREQ("W_TipHelp", cls);
    } else {
      EXPECT_EQ(nullptr, bar_->TipWindow());
    }
    // Each pass builds a new bar, so the tip state of the first pass cannot carry into the second.
    DestroyWindow(bar_->hwnd);
    bar_.reset();
  }
}

class DriveBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is global, and other tests must see it unchanged once TearDown restores it.
    saved_ = g_driveTable;
    ClearDriveTable();
    // Index 0 is A:, so B: at index 1 stays cleared and has no cell.
    g_driveTable.kind[0] = drives::kRemovable | drives::kFloppy35;  // A:
    g_driveTable.kind[2] = drives::kFixed;                          // C:
    g_driveTable.kind[3] = drives::kCdRom;                          // D:
    g_driveTable.count = 4;
    bar_ = std::make_unique<DriveBar>(&host_, 514, false);
    ASSERT_TRUE(bar_->Create());
    MoveWindow(bar_->hwnd, 0, 0, bar_->Width(), 400, TRUE);
  }
  void TearDown() override {
    if (bar_ && bar_->hwnd) DestroyWindow(bar_->hwnd);
    g_driveTable = saved_;
  }
  DriveTable saved_;
  CommandHost host_;
  std::unique_ptr<DriveBar> bar_;
};

TEST_F(DriveBarTest, CellsFollowThePresentDrivesAndPostTheDriveNumber) {
  // Cells count from 1 and drives from 1 (A: is 1): B: is skipped, so cell 2 is C: (3) and cell 3
  // is D: (4); cell 4 has no drive and gives 0.
  EXPECT_EQ(1, bar_->DriveOfCell(1));
  EXPECT_EQ(3, bar_->DriveOfCell(2));
  EXPECT_EQ(4, bar_->DriveOfCell(3));
  EXPECT_EQ(0, bar_->DriveOfCell(4));
  Click(bar_->hwnd, Center(bar_->CellRect(3)), Center(bar_->CellRect(3)));
  ASSERT_EQ(1u, host_.commands.size());
  EXPECT_EQ(std::make_pair(0xB619, 4), host_.commands[0]);
  Click(bar_->hwnd, Center(bar_->CellRect(1)), Center(bar_->CellRect(2)));
  EXPECT_EQ(1u, host_.commands.size()) << "released on another cell";
  // The network area posts its own command and is not one of the drive cells.
  Click(bar_->hwnd, Center(bar_->NetworkRect()), Center(bar_->NetworkRect()));
  ASSERT_EQ(2u, host_.commands.size());
  EXPECT_EQ(0xB610, host_.commands[1].first);
}

TEST_F(DriveBarTest, SelectedDriveFollowsTheListsDirectory) {
  bar_->SelectDrive(3);
  EXPECT_EQ(3, bar_->SelectedDrive());
  bar_->SelectDrive(0);  // a network path: no cell framed
  EXPECT_EQ(0, bar_->SelectedDrive());
}

TEST_F(DriveBarTest, LargePicturesWidenTheBar) {
  const int small = bar_->Width();
  bar_->SetLargeIcons(true);
  EXPECT_GT(bar_->Width(), small);
  EXPECT_EQ(4, bar_->DriveOfCell(3)) << "the cells stay the drives'";
}

}  // namespace
