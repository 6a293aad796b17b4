/*
 * Tests that owner-draw messages sent to a frame or a modeless dialog reach the W_OwnerDraw
 * registered under the message's control identifier. Item attaches to its owner through the
 * W_OwnerDraw constructor and logs each callback. SendAll fires draw, measure, delete and compare
 * for one identifier and returns what came back. Deleting an item must remove it from its owner.
 * An item with no owner, or one on a window that cannot hold items, produces assertion boxes.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/w_gdi.h"
#include "framework/w_odraw.h"
#include "framework_helpers.h"

namespace {

class Item : public W_OwnerDraw {
 public:
  Item(W_Win* owner, int id) : W_OwnerDraw(owner, ODT_LISTBOX), id_(id) {}
  int GetId() override { return id_; }
  // Logs the item data and whether a DC arrived, so a test can compare a single string.
  void Draw(W_ItemDc& dc, ULONG_PTR data) override {
    log += "Draw " + std::to_string(data) + (dc.Handle() ? " dc;" : " nodc;");
  }
  void Measure(SIZE* size, ULONG_PTR data) override {
    // The value 17 differs from the 5 that SendAll puts in itemHeight, so the returned height
    // shows whether Measure ran.
    size->cy = 17;
    log += "Measure " + std::to_string(data) + ";";
  }
  // Orders ascending; SendAll compares item data 9 with 3, so a routed compare yields 1.
  int Compare(ULONG_PTR a, ULONG_PTR b) override { return a < b ? -1 : (a > b ? 1 : 0); }
  void Delete(ULONG_PTR data) override { log += "Delete " + std::to_string(data) + ";"; }
  std::string log;

 private:
  int id_;
};

// Sends the four owner-draw messages for a control identifier to a window.
struct Sent {
  LRESULT compare;
  UINT measuredHeight;
};
Sent SendAll(HWND to, UINT id) {
  HDC dc = GetDC(to);
  // The item data 41, 42 and 43 tag the draw, measure and delete messages, so the log shows which
  // record each callback received.
  DRAWITEMSTRUCT draw = {ODT_LISTBOX, id, 0, ODA_DRAWENTIRE, 0, to, dc, {0, 0, 10, 10}, 41};
  SendMessageA(to, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw));
  ReleaseDC(to, dc);
  MEASUREITEMSTRUCT measure = {ODT_LISTBOX, id, 0, 0, 5, 42};
  SendMessageA(to, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure));
  DELETEITEMSTRUCT del = {ODT_LISTBOX, id, 0, to, 43};
  SendMessageA(to, WM_DELETEITEM, id, reinterpret_cast<LPARAM>(&del));
  // itemData1 is 9 and itemData2 is 3; with no item for the identifier, the result stays 0.
  COMPAREITEMSTRUCT compare = {ODT_LISTBOX, id, to, 0, 9, 1, 3, 0};
  LRESULT order = SendMessageA(to, WM_COMPAREITEM, id, reinterpret_cast<LPARAM>(&compare));
  return {order, measure.itemHeight};
}

class OwnerFrame : public W_FrameWin {
 public:
  OwnerFrame() : W_FrameWin("FwTestOwnerFrame") {
    doNotQuit = 1;
    Create();
  }
  // Destroys the window only while a handle is still held.
  ~OwnerFrame() override {
    if (hwnd) DestroyWindow(hwnd);
  }
};

TEST(OwnerDraw, FrameRoutesTheMessagesToTheItemOfTheIdentifier) {
  OwnerFrame frame;
  Item item(&frame, 5);
  Sent sent = SendAll(frame.hwnd, 5);
  EXPECT_EQ("Draw 41 dc;Measure 42;Delete 43;", item.log);
  EXPECT_EQ(17u, sent.measuredHeight);
  EXPECT_EQ(1, sent.compare);
  item.log.clear();
  // Identifier 6 has no item, so nothing is logged, the height stays at SendAll's 5, and the
  // comparison yields 0.
  Sent other = SendAll(frame.hwnd, 6);
  EXPECT_EQ("", item.log) << "no item for identifier 6";
  EXPECT_EQ(5u, other.measuredHeight);
  EXPECT_EQ(0, other.compare);
}

TEST(OwnerDraw, DeletedItemsLeaveTheirOwner) {
  OwnerFrame frame;
  Item* item = new Item(&frame, 5);
  // The destructor alone must unregister the item, or Find would return a pointer to freed memory.
  delete item;
  EXPECT_EQ(nullptr, frame.ownerDraws.Find(ODT_LISTBOX, 5));
}

TEST(OwnerDraw, DialogsReturnTheComparisonResult) {
  W_ModelessDlg dialog("TestDialogControls", nullptr);
  ASSERT_TRUE(dialog.Create());
  Item item(&dialog, 7);
  Sent sent = SendAll(dialog.hwnd, 7);
  EXPECT_EQ(1, sent.compare);
  EXPECT_EQ(17u, sent.measuredHeight);
  EXPECT_EQ("Draw 41 dc;Measure 42;Delete 43;", item.log);
  dialog.Destroy();
}

TEST(OwnerDraw, ItemWithoutOwnerAndWindowsWithoutItemsAreAssertions) {
  BoxRecorder boxes;
  // Each bad item raises one assertion: the one without an owner from w_odraw.cpp, and the one on
  // a plain W_Win from w_win.cpp with expression FALSE.
  Item orphan(nullptr, 1);
  W_Win plain("FwTestPlain");
  Item wrongOwner(&plain, 2);
  std::vector<std::string> texts = boxes.TextsWithCaption("ASSERTION FAILURE");
  ASSERT_EQ(2u, texts.size());
  EXPECT_NE(std::string::npos, texts[0].find("w_odraw.cpp"));
  EXPECT_NE(std::string::npos, texts[1].find("w_win.cpp: \"FALSE\""));
}

}  // namespace
