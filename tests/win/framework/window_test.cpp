/*
 * Exercises W_Win's window procedure and lifecycle. ProbeWin overrides the handlers to log their
 * name and arguments, and the tests send raw messages and compare the log. The tests cover
 * argument decoding, return values, falling back to the previous procedure, session-end queries,
 * creating windows twice, class registration, attaching and detaching handles, child iteration,
 * message boxes, geometry helpers and window enumeration. Where assertions are expected,
 * BoxRecorder catches them, so failures show up as recorded text instead of dialogs.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/w_enumw.h"
#include "framework/w_win.h"
#include "framework_helpers.h"

namespace {

// Records each handler call as text and reports it handled (or not, for OnSysKey).
class ProbeWin : public W_Win {
 public:
  explicit ProbeWin(const char* cls = "FwTestProbe") : W_Win(cls) {
    // The window's own scroll bars let the tests tell its WM_HSCROLL and WM_VSCROLL apart from
    // those of a scroll-bar control.
    W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
  }
  std::string log;
  // Every handler returns this value; setting it to 0 makes the handlers decline, so messages fall
  // through.
  int handled = 1;
  void Note(const std::string& s) { log += s + ";"; }
  int OnActivate(int s, int m) override { return Call("Activate", s, m); }
  int OnClose() override { return Call("Close"); }
  int OnCommand(int id, int code, LRESULT* r) override {
    return Call("Command", id, code, static_cast<int>(*r));
  }
  int OnEnable(int e) override { return Call("Enable", e); }
  int OnKey(W_Msg& m) override { return Call("Key", m.message, static_cast<int>(m.wParam)); }
  int OnSysKey(W_Msg& m) override {
    Call("SysKey", m.message);
    return 0;
  }
  int OnInitMenu(HMENU) override { return Call("InitMenu"); }
  int OnMenuSelect(int item, int flags) override { return Call("MenuSelect", item, flags); }
  int OnMouse(UINT msg, int x, int y, WPARAM keys) override {
    return Call("Mouse", msg, x, y, static_cast<int>(keys));
  }
  int OnMove(int x, int y) override { return Call("Move", x, y); }
  int OnScroll(int code, int bar, int pos) override { return Call("Scroll", code, bar, pos); }
  int OnSize(const RECT& r, int type) override {
    return Call("Size", r.left, r.top, r.right, r.bottom, type);
  }
  int OnTimer(UINT_PTR id) override { return Call("Timer", static_cast<int>(id)); }
  // Returns 5 rather than 1 when handled, so a test can see that the handler's value reaches the
  // sender unchanged.
  int OnQueryOpen() override { return Call("QueryOpen") ? 5 : 0; }
  int OnOtherMessage(W_Msg& m) override { return Call("Other", m.message); }

 private:
  template <class... Args>
  int Call(const char* name, Args... args) {
    std::string s = name;
    // Widens each argument to long and appends it in decimal, so negative values such as a bar of
    // -2 keep their sign.
    for (long a : {static_cast<long>(args)...}) s += " " + std::to_string(a);
    Note(s);
    return handled;
  }
  // With no arguments the template's loop would range over an empty braced list, which cannot be
  // deduced, so names without arguments use this overload.
  int Call(const char* name) {
    Note(name);
    return handled;
  }
};

TEST(WindowProc, MessagesReachTheirHandlersWithTheirArguments) {
  ProbeWin probe;
  ASSERT_TRUE(probe.Create());
  // In the expected logs, WM_COMMAND passes the identifier, the notification code and *r as the
  // handler sees it. WM_SYSCOMMAND reaches OnCommand with code and *r both 0. WM_SYSKEYDOWN calls
  // OnSysKey and, because that returns 0, OnOtherMessage as well. The window's own bars report -2
  // for horizontal and -1 for vertical. The wheel keeps -5 signed, and WM_SIZE gives a rectangle
  // from 0,0 to the new size.
  struct Case {
    UINT message;
    WPARAM w;
    LPARAM l;
    std::string expected;
  } cases[] = {
      {WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0, "Activate 1 1;"},
      {WM_CLOSE, 0, 0, "Close;"},
      {WM_COMMAND, MAKEWPARAM(0x1234, 2), 0, "Command 4660 2 1;"},
      {WM_SYSCOMMAND, MAKEWPARAM(0x1235, 7), 0, "Command 4661 0 0;"},
      {WM_ENABLE, 1, 0, "Enable 1;"},
      {WM_KEYDOWN, VK_F5, 1, "Key 256 116;"},
      {WM_CHAR, 'a', 1, "Key 258 97;"},
      {WM_SYSKEYDOWN, VK_F10, 1, "SysKey 260;Other 260;"},
      {WM_MENUSELECT, MAKEWPARAM(40, MF_POPUP), 0, "MenuSelect 40 16;"},
      {WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(12, 34), "Mouse 512 12 34 4;"},
      {WM_MOUSEWHEEL, 0, MAKELPARAM(-5, 6), "Mouse 522 -5 6 0;"},
      {WM_MOVE, 0, MAKELPARAM(70, 80), "Move 70 80;"},
      {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 42), 0, "Scroll 5 -2 42;"},
      {WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "Scroll 1 -1 0;"},
      {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "Size 0 0 300 200 2;"},
      {WM_TIMER, 9, 0, "Timer 9;"},
      {WM_USER + 5, 0, 0, "Other 1029;"},
  };
  for (const Case& c : cases) {
    probe.log.clear();
    // SendMessageA runs the procedure synchronously, so the log is complete when it returns.
    SendMessageA(probe.hwnd, c.message, c.w, c.l);
    EXPECT_EQ(c.expected, probe.log) << "message " << c.message;
  }
  probe.Destroy();
}

TEST(WindowProc, HandledCommandYieldsOneAndUnhandledGoesToThePreviousProcedure) {
  ProbeWin probe;
  ASSERT_TRUE(probe.Create());
  // With the default CanClose and CanEndSession, WM_QUERYENDSESSION answers 1.
  EXPECT_EQ(1, SendMessageA(probe.hwnd, WM_COMMAND, 100, 0));
  EXPECT_EQ(5, SendMessageA(probe.hwnd, WM_QUERYOPEN, 0, 0));
  EXPECT_EQ(1, SendMessageA(probe.hwnd, WM_QUERYENDSESSION, 0, 0));
  // From here on, every handler reports the message as unhandled.
  probe.handled = 0;
  // DefWindowProc answers WM_GETTEXTLENGTH for an unhandled message.
  SetWindowTextA(probe.hwnd, "abc");
  EXPECT_EQ(3, SendMessageA(probe.hwnd, WM_GETTEXTLENGTH, 0, 0));
  probe.Destroy();
}

TEST(WindowProc, SessionEndAsksBothQueries) {
  struct Refusing : public W_Win {
    Refusing() : W_Win("FwTestRefusing") {}
    int canClose = 1, canEnd = 1;
    int CanClose() override { return canClose; }
    int CanEndSession() override { return canEnd; }
  } window;
  ASSERT_TRUE(window.Create());
  struct Case {
    int close, end;
    LRESULT expected;
  } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    window.canClose = c.close;
    window.canEnd = c.end;
    EXPECT_EQ(c.expected, SendMessageA(window.hwnd, WM_QUERYENDSESSION, 0, 0));
  }
  window.Destroy();
}

TEST(WindowProc, ScrollBarControlsReportTheirIdentifier) {
  ProbeWin probe;
  ASSERT_TRUE(probe.Create());
  // Passes 77 as the control identifier; the procedure reads it from the control handle in lParam,
  // in place of the -2 used for the window's own bar.
  HWND bar = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | SBS_HORZ, 0, 0, 100, 16, probe.hwnd,
                             reinterpret_cast<HMENU>(77), W_TheApp.instance, nullptr);
  probe.log.clear();
  SendMessageA(probe.hwnd, WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ("Scroll 3 77 0;", probe.log);
  probe.Destroy();
}

TEST(Create, SecondCreateMakesNoSecondWindow) {
  BoxRecorder boxes;
  ProbeWin probe("FwTestOnce");
  ASSERT_TRUE(probe.Create());
  HWND first = probe.hwnd;
  // A second Create succeeds and keeps the first handle. Enumeration by the lower-case class name
  // still finds exactly one window, so class matching ignores case.
  EXPECT_TRUE(probe.Create());
  EXPECT_EQ(first, probe.hwnd);
  W_WinList list;
  EnumerateWindows(nullptr, &list, "fwtestonce");
  EXPECT_EQ(1u, list.Count());
  EXPECT_TRUE(boxes.boxes.empty());
  probe.Destroy();
}

TEST(Create, ClassesAlreadyRegisteredAreNotRegisteredAgain) {
  BoxRecorder boxes;
  // A system class: registering "Button" locally would make a plain window, not a button.
  W_Win button("Button");
  // W_CreateBlock is set after the object is built and before Create reads it.
  W_CreateBlock.style = WS_POPUP | BS_AUTOCHECKBOX;
  W_CreateBlock.title = "x";
  ASSERT_TRUE(button.Create());
  SendMessageA(button.hwnd, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(BST_CHECKED, SendMessageA(button.hwnd, BM_GETCHECK, 0, 0));
  // One of ours, twice: the second keeps the first registration (its background).
  W_Win first("FwTestTwice");
  W_CreateBlock.wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  ASSERT_TRUE(first.Create());
  W_Win second("FwTestTwice");
  W_CreateBlock.wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
  ASSERT_TRUE(second.Create());
  // The background of the first registration, COLOR_3DFACE + 1, is kept.
  EXPECT_EQ(COLOR_3DFACE + 1, static_cast<int>(GetClassLongPtrA(second.hwnd, GCLP_HBRBACKGROUND)));
  // The streamed text of the first box is evaluated only when the expectation fails, which is
  // exactly when a box exists.
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
  button.Destroy();
  first.Destroy();
  second.Destroy();
}

TEST(Handles, InvalidHandlesAreAssertionsAndOkGoesOn) {
  BoxRecorder boxes;
  // This value is not a window handle: GetWin and Attach each raise one assertion, answered OK,
  // and no exit is requested.
  HWND bogus = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0));
  EXPECT_EQ(nullptr, W_Win::GetWin(bogus));
  W_Win window("FwTestPlain");
  window.Attach(bogus);
  EXPECT_EQ(nullptr, window.hwnd);
  std::vector<std::string> texts = boxes.TextsWithCaption("ASSERTION FAILURE");
  ASSERT_EQ(2u, texts.size());
  EXPECT_NE(std::string::npos, texts[0].find("\"IsWindow(_hwnd)\""));
  EXPECT_NE(std::string::npos, texts[1].find("\"::IsWindow(newhwnd)\""));
  EXPECT_TRUE(boxes.exitCodes.empty());
}

TEST(Handles, AttachingTwiceIsAnAssertion) {
  BoxRecorder boxes;
  W_Win window("FwTestPlain");
  ASSERT_TRUE(window.Create());
  HWND other = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               W_TheApp.instance, nullptr);
  HWND first = window.hwnd;
  // Attach on an object that already holds a window is refused with an assertion and keeps the
  // first handle.
  window.Attach(other);
  EXPECT_EQ(first, window.hwnd);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("\"hwnd==NULL\""));
  DestroyWindow(other);
  window.Destroy();
}

TEST(Handles, DetachPutsTheOriginalProcedureBack) {
  // Wraps a system Static window; Detach must restore the class procedure and drop the registry
  // entry, leaving the window for DestroyWindow.
  W_Win window("Static");
  W_CreateBlock.style = WS_POPUP;
  ASSERT_TRUE(window.Create());
  HWND hwnd = window.hwnd;
  LONG_PTR framework = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
  window.Detach();
  EXPECT_NE(framework, GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  EXPECT_EQ(nullptr, window.hwnd);
  EXPECT_EQ(nullptr, W_Registry.FindByHandle(hwnd));
  DestroyWindow(hwnd);
}

TEST(Children, IterationSkipsChildrenWithoutObjects) {
  HostWin host;
  W_Win a("Static", &host, 1);
  ASSERT_TRUE(a.Create());
  // This child, with identifier 2, has no W_Win object, so iteration yields only a and c, in
  // creation order.
  CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 1, 1, host.hwnd, reinterpret_cast<HMENU>(2),
                  W_TheApp.instance, nullptr);
  W_Win c("Static", &host, 3);
  ASSERT_TRUE(c.Create());
  std::vector<W_Win*> seen;
  for (W_Win* child = host.FirstChild(); child; child = host.NextChild(child)) seen.push_back(child);
  EXPECT_EQ((std::vector<W_Win*>{&a, &c}), seen);
}

TEST(MessageBoxes, CaptionsFlagsAndOwners) {
  HostWin host;
  BoxRecorder boxes;
  // The methods take printf-style formats and use the host window as owner, while W_ErrorBox and
  // W_ErrorInfoBox have no owner.
  host.ShowMessage("m %d", 1);
  host.ShowError("e %s", "x");
  host.ShowInfo("i");
  W_ErrorBox("a");
  W_ErrorInfoBox("b");
  struct Expected {
    HWND owner;
    const char *text, *caption;
    UINT flags;
  } expected[] = {
      {host.hwnd, "m 1", "Message!", MB_OK},
      {host.hwnd, "e x", "Error!", MB_ICONEXCLAMATION},
      {host.hwnd, "i", "Information!", MB_ICONINFORMATION},
      {nullptr, "a", "Error!", MB_ICONEXCLAMATION},
      {nullptr, "b", "Error!", MB_ICONINFORMATION},
  };
  ASSERT_EQ(5u, boxes.boxes.size());
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(expected[i].owner, boxes.boxes[i].owner);
    EXPECT_EQ(expected[i].text, boxes.boxes[i].text);
    EXPECT_EQ(expected[i].caption, boxes.boxes[i].caption);
    EXPECT_EQ(expected[i].flags, boxes.boxes[i].flags);
  }
}

TEST(MessageBoxes, OverLongTextsAreCutOnACharacterBoundary) {
  BoxRecorder boxes;
  // "a" then double-byte characters: an odd cut point would split one.
  std::string text = "a";
  for (int i = 0; i < 3000; ++i) text += "表";
  W_Win window("FwTestPlain");
  window.ShowMessage("%s", text.c_str());
  // W_ErrorBox receives the text twice, so both paths must cut. One byte plus whole double-byte
  // characters has an odd length, so an even length would mean half a character.
  W_ErrorBox("%s%s", text.c_str(), text.c_str());
  ASSERT_EQ(2u, boxes.boxes.size());
  for (const RecordedBox& box : boxes.boxes) {
    EXPECT_LT(box.text.size(), 1024u);
    EXPECT_GT(box.text.size(), 1000u);
    EXPECT_EQ(1u, box.text.size() % 2) << "the cut keeps whole double-byte characters";
    EXPECT_EQ(text.substr(0, box.text.size()), box.text);
  }
}

TEST(Geometry, ClampNormalizeAndScreenRect) {
  // The inverted rectangle normalizes to 0,5 to 10,20. Clamping moves -5,3 to 0,5 and 10,20 to
  // 9,19, so the right and bottom edges are excluded.
  RECT r = {10, 20, 0, 5};
  NormalizeRect(r);
  EXPECT_EQ((std::vector<LONG>{0, 5, 10, 20}), (std::vector<LONG>{r.left, r.top, r.right, r.bottom}));
  struct Case {
    POINT in, out;
  } cases[] = {{{-5, 3}, {0, 5}}, {{10, 20}, {9, 19}}, {{4, 7}, {4, 7}}};
  for (const Case& c : cases) {
    POINT p = c.in;
    ClampPoint(r, p);
    EXPECT_EQ(c.out.x, p.x);
    EXPECT_EQ(c.out.y, p.y);
  }
  // A null window gives the whole screen rectangle.
  RECT screen = ClientOrScreenRect(nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.right);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.bottom);
}

TEST(Enumerate, ChildrenOfAClassAndNullList) {
  HostWin host;
  // Creates three children; identifier 2 is a Button with a double-byte title, which the class
  // filter must find.
  for (int id = 1; id <= 3; ++id)
    CreateWindowExA(0, id == 2 ? "Button" : "Static", id == 2 ? "表示" : "", WS_CHILD, 0, 0, 1, 1,
                    host.hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    W_TheApp.instance, nullptr);
  W_WinList all, buttons;
  EXPECT_TRUE(EnumerateWindows(host.hwnd, &all));
  EXPECT_EQ(3u, all.Count());
  EXPECT_TRUE(EnumerateWindows(host.hwnd, &buttons, "BUTTON"));
  ASSERT_EQ(1u, buttons.Count());
  EXPECT_EQ(GetDlgItem(host.hwnd, 2), buttons.First()->hwnd);
  EXPECT_STREQ("表示", buttons.First()->text);
  // The recorder starts only here, so the earlier calls are not checked. A null list is an
  // assertion from w_enumw.cpp, and the call returns false.
  BoxRecorder boxes;
  EXPECT_FALSE(EnumerateWindows(host.hwnd, nullptr));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_NE(std::string::npos, boxes.boxes[0].text.find("w_enumw.cpp"));
}

}  // namespace
