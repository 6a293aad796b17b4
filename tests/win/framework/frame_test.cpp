/*
 * Drives a document frame through window messages and checks what it does: its caption, the save
 * prompt in CanClose, menu greying, the standard commands, the about dialog, menu help in the
 * status window, and pointer moves by arrow keys. DocFrame logs calls to the document hooks and
 * returns counts that each test sets, so every effect can be read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/sjis.h"
#include "framework/w_win.h"
#include "framework_helpers.h"

namespace {

class DocFrame : public W_FrameWin {
 public:
  DocFrame() : W_FrameWin("FwTestFrame") {
    // With doNotQuit set, closing the frame must not post WM_QUIT, which StandardCommands checks.
    doNotQuit = 1;
    sjis::CopyBounded(appTitle, sizeof appTitle, "App - ");
    Create();
  }
  ~DocFrame() override {
    // The window is destroyed only while hwnd is still set.
    if (hwnd) DestroyWindow(hwnd);
  }
  std::string log;
  int saveResult = 1, selection = 0, undo = 0, paste = 0;
  int Save(const char* name) override {
    log += std::string("Save ") + name + ";";
    return saveResult;
  }
  void NewDocument() override { log += "New;"; }
  int HasSelection() override { return selection; }
  int UndoCount() override { return undo; }
  int PasteCount() override { return paste; }
  void GetMenuHelp(char* buffer, int item, int) override {
    // The item is formatted in decimal, so the menu-select test sees 0x8066 as 32870.
    sjis::FormatBounded(buffer, kMenuHelpSize, "ヘルプ %d", item);
  }
  std::string Caption() const {
    char text[512] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
  }
};

TEST(Frame, CaptionIsTheTitleAndTheFileNameOrUntitled) {
  DocFrame frame;
  ASSERT_TRUE(frame.hwnd);
  frame.SetFileName("C:\\表\\a.txt");
  EXPECT_EQ("App - C:\\表\\a.txt", frame.Caption());
  EXPECT_STREQ("C:\\表\\a.txt", frame.GetFileName());
  // An empty file name shows as "(untitled)" after the title.
  frame.SetFileName("");
  EXPECT_EQ("App - (untitled)", frame.Caption());
}

// BoxRecorder answers the prompt with the given button. Yes saves and allows closing, No allows
// closing without saving, and Cancel refuses. A frame that was never modified asks nothing and
// returns 1.
TEST(Frame, CanCloseAsksToSaveAModifiedDocument) {
  struct Case {
    int answer;
    int expected;
    std::string log;
  } cases[] = {{IDYES, 1, "Save doc.txt;"}, {IDNO, 1, ""}, {IDCANCEL, 0, ""}};
  for (const Case& c : cases) {
    DocFrame frame;
    frame.SetFileName("doc.txt");
    frame.SetModified(1);
    BoxRecorder boxes({c.answer});
    EXPECT_EQ(c.expected, frame.CanClose());
    EXPECT_EQ(c.log, frame.log);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Save changes to doc.txt?", boxes.boxes[0].text);
    EXPECT_EQ("App - ", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_YESNOCANCEL), boxes.boxes[0].flags);
  }
  DocFrame clean;
  BoxRecorder boxes;
  EXPECT_EQ(1, clean.CanClose());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(Frame, InitMenuGreysTheStandardItems) {
  DocFrame frame;
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  const int ids[] = {0x8067, 0x806E, 0x806F, 0x8070, 0x8071, 0x8072};
  for (int id : ids) AppendMenuA(popup, MF_STRING, id, "x");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "File");
  SetMenu(frame.hwnd, bar);
  struct Case {
    const char* file;
    int modified, selection, undo, paste;
    bool enabled[6];  // in the order of ids
  } cases[] = {
      {"", 1, 0, 0, 0, {false, false, false, false, false, false}},
      {"a.txt", 1, 1, 0, 0, {true, true, true, false, true, false}},
      {"a.txt", 0, 0, 2, 1, {false, false, false, true, false, true}},
  };
  for (const Case& c : cases) {
    frame.SetFileName(c.file);
    frame.SetModified(c.modified);
    frame.selection = c.selection;
    frame.undo = c.undo;
    frame.paste = c.paste;
    // After the frame's state is set, WM_INITMENU is sent with the bar, and each item's MF_GRAYED
    // state is compared with the table.
    SendMessageA(frame.hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    for (int i = 0; i < 6; ++i) {
      bool grey = (GetMenuState(bar, ids[i], MF_BYCOMMAND) & MF_GRAYED) != 0;
      EXPECT_EQ(c.enabled[i], !grey) << "item " << std::hex << ids[i] << " file " << c.file;
    }
  }
}

TEST(Frame, StandardCommands) {
  DocFrame frame;
  BoxRecorder boxes;
  SendMessageA(frame.hwnd, WM_COMMAND, 0x8065, 0);
  EXPECT_EQ("New;", frame.log);
  SendMessageA(frame.hwnd, WM_COMMAND, 0x807A, 0);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(0u, boxes.boxes[0].text.find("Global Obkects:\t"));
  EXPECT_EQ("framework_tests", boxes.boxes[0].caption);
  frame.SetFileName("doc.txt");
  frame.log.clear();
  SendMessageA(frame.hwnd, WM_COMMAND, 0x8067, 0);
  EXPECT_EQ("Save doc.txt;", frame.log);
  HWND hwnd = frame.hwnd;
  SendMessageA(frame.hwnd, WM_COMMAND, 0x8064, 0);
  // The handle is saved before the command because the frame's window is gone afterwards.
  EXPECT_FALSE(IsWindow(hwnd)) << "Exit closes the frame";
  MSG quit;
  // PM_NOREMOVE only inspects the queue, so a WM_QUIT would be found without being taken.
  EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "do-not-quit";
}

// Runs inside the about dialog's modal loop, since SendMessageA returns only when the dialog
// closes. It stops its own timer once the dialog is found and then clicks OK.
void CALLBACK CloseAbout(HWND, UINT, UINT_PTR timer, DWORD) {
  if (HWND about = FindWindowA("#32770", "バージョン情報")) {
    KillTimer(nullptr, timer);
    Click(about, IDOK);
  }
}

TEST(Frame, AboutShowsTheAboutDialog) {
  DocFrame frame;
  BoxRecorder boxes;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseAbout);
  SendMessageA(frame.hwnd, WM_COMMAND, 0x8078, 0);
  // The timer is killed here too, in case the dialog never appeared.
  KillTimer(nullptr, timer);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(nullptr, FindWindowA("#32770", "バージョン情報"));
}

TEST(Frame, MenuSelectShowsHelpInTheStatusWindow) {
  DocFrame frame;
  W_Win status("Static", &frame, 9);
  ASSERT_TRUE(status.Create());
  frame.statusWindow = &status;
  SendMessageA(frame.hwnd, WM_MENUSELECT, MAKEWPARAM(0x8066, MF_STRING), 0);
  char text[64] = {};
  GetWindowTextA(status.hwnd, text, sizeof text);
  EXPECT_STREQ("ヘルプ 32870", text);
}

// The pointer the frame sees, in screen coordinates.
POINT g_fakePointer;
// These stand in for the system pointer functions through W_SetPointerFns, so the frame moves a
// point in memory and not the real cursor.
BOOL WINAPI GetFakePointer(POINT* p) {
  *p = g_fakePointer;
  return TRUE;
}
BOOL WINAPI SetFakePointer(int x, int y) {
  g_fakePointer = {x, y};
  return TRUE;
}

TEST(Frame, ArrowKeysMoveThePointerByAGrowingStep) {
  DocFrame frame;
  SetWindowPos(frame.hwnd, HWND_TOP, 20, 20, 300, 200, SWP_SHOWWINDOW);
  W_PointerFns previous = W_SetPointerFns({GetFakePointer, SetFakePointer});
  g_fakePointer = {100, 80};
  // The fakes hold screen coordinates, so the start point (100, 80) is converted from client
  // coordinates, and each result is converted back before it is compared.
  ClientToScreen(frame.hwnd, &g_fakePointer);
  auto key = [&](UINT message, WPARAM vk, int repeat, POINT expected) {
    SendMessageA(frame.hwnd, message, vk, repeat);
    POINT p = g_fakePointer;
    ScreenToClient(frame.hwnd, &p);
    EXPECT_EQ(expected.x, p.x) << "key " << vk << " repeat " << repeat;
    EXPECT_EQ(expected.y, p.y) << "key " << vk << " repeat " << repeat;
  };
  RECT client;
  GetClientRect(frame.hwnd, &client);
  key(WM_KEYDOWN, VK_RIGHT, 1, {102, 80});  // step 1 + 1
  key(WM_KEYDOWN, VK_RIGHT, 3, {107, 80});  // step 2 + 3
  key(WM_KEYUP, VK_RIGHT, 1, {107, 80});    // back to 1
  key(WM_KEYDOWN, VK_DOWN, 1, {107, 82});
  key(WM_KEYDOWN, VK_LEFT, 5000, {0, 82});  // clamped to the client area
  key(WM_KEYDOWN, VK_DOWN, 5000, {0, client.bottom - 1});
  key(WM_KEYDOWN, 'A', 1, {0, client.bottom - 1});  // not an arrow: the pointer stays
  // The previous pointer functions are restored so later tests use them again.
  W_SetPointerFns(previous);
}

}  // namespace
