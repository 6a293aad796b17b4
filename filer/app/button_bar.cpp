/*
 * Draws a row of picture buttons and separators and posts a button's command to the parent window
 * when a press is released over the same button. hot_ is the raised button, pressed_ the one held
 * down, and last_ the pointer position the two timers check when they fire. The tip timer opens a
 * topmost tool tip after the pointer rests on a button; the hot timer lowers a button left raised
 * after a click.
 */
#include "filer/app/button_bar.h"

#include "core/sjis.h"

namespace {

constexpr int kPicture = 16;
constexpr int kButtonSize = 24;
constexpr int kSeparatorWidth = 8;
constexpr UINT_PTR kHotTimer = 1, kTipTimer = 2;
constexpr UINT kDelayMs = 500;
constexpr UINT kTipLifeMs = 5000;
constexpr char kTipClass[] = "W_TipHelp";

// The buttons in order; a null tip marks a separator.
const struct {
  const char* tip;
  int command;
} kButtons[] = {
    {"ﾗﾝﾁｬｰ", 0xBB00},       {"Tovak起動", 0xB802},      {"Tovak終了", 0xB905},    {nullptr, 0},
    {"親ディレクトリ", 0xB602}, {"前のディレクトリ", 0xB616}, {"次のディレクトリ", 0xB617}, {"最新の情報に更新", 0xB100},
    {nullptr, 0},             {"ﾌｧｲﾙ ｺﾋﾟｰ", 0xB400},     {"ﾌｧｲﾙ 移動", 0xB405},    {"ﾌｧｲﾙ 削除", 0xB406},
    {nullptr, 0},             {"ﾌｧｲﾙ 圧縮", 0xB420},     {"ﾌｧｲﾙ 復元", 0xB430},    {nullptr, 0},
    {"ﾌｧｲﾙ 分割", 0xB440},    {"ﾌｧｲﾙ 結合", 0xB441},     {nullptr, 0},            {"ﾌｧｲﾙ 閲覧", 0xB450},
    {"ﾌｧｲﾙ 編集", 0xB456},    {nullptr, 0},             {"ﾂﾘｰ", 0xB620},          {"ﾃﾞｨﾚｸﾄﾘ ｼﾞｬﾝﾌﾟ", 0xB621},
    {"ﾌｧｲﾙ 検索", 0xB623},    {"ﾃﾞｨﾚｸﾄﾘ作成", 0xB606},    {nullptr, 0},            {"ﾌｧｲﾙ 並べ替え", 0xB500},
    {nullptr, 0},             {"ﾍﾙﾌﾟ", 0xBD00},
};

// The tool tip: the text centred in a window 6/5 of its extent, closing itself after 5 s.
LRESULT CALLBACK TipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT r;
      GetClientRect(window, &r);
      FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
      FrameRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
      char text[1024] = {};
      GetWindowTextA(window, text, sizeof text);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
      HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, old);
      EndPaint(window, &ps);
      return 0;
    }
    // The only timer on the tip is its life timer, so any tick closes it.
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ButtonBar::ButtonBar(W_Win* parent, int id, bool tips)
    : W_Win("TovakButtonBar", parent, id), pictures_("ToolBarBmp", "ToolBarMask"), tips_(tips) {
  W_CreateBlock.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  W_CreateBlock.title = "Button Bar";
  W_CreateBlock.wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  W_CreateBlock.left = W_CreateBlock.top = 0;
  W_CreateBlock.right = W_CreateBlock.bottom = 1;
}

ButtonBar::~ButtonBar() { CloseTip(); }

bool ButtonBar::Create() {
  if (!W_Win::Create()) return false;
  // Buttons are laid out from x = 2 at y = 2; e.g. the first three span 2–26, 26–50 and 50–74,
  // then the first separator 74–82.
  int x = 2;
  for (const auto& b : kButtons) {
    if (!b.tip) {
      // A separator keeps command 0, which ButtonAt and OnPaint use to tell it from a button.
      buttons_.push_back({"", 0, RECT{x, 2, x + kSeparatorWidth, 2 + kButtonSize}});
      x += kSeparatorWidth;
      continue;
    }
    buttons_.push_back({b.tip, b.command, RECT{x, 2, x + kButtonSize, 2 + kButtonSize}});
    x += kButtonSize;
  }
  return true;
}

int ButtonBar::ButtonAt(int x, int y) const {
  const POINT p = {x, y};
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].command && PtInRect(&buttons_[i].rect, p)) return static_cast<int>(i);
  return -1;
}

// state 0 is flat, 1 raised, 2 sunken.
void ButtonBar::DrawButton(HDC dc, int index, int state) {
  const Button& b = buttons_[index];
  RECT r = b.rect;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (state != 0) DrawEdge(dc, &r, state == 1 ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  // The picture index counts the buttons before this one.
  int picture = 0;
  for (int i = 0; i < index; ++i) picture += buttons_[i].command != 0;
  // A 16-pixel picture in a 24-pixel button is inset 4 pixels, 5 when pressed.
  const int offset = (kButtonSize - kPicture) / 2 + (state == 2 ? 1 : 0);
  pictures_.Draw(dc, picture, r.left + offset, r.top + offset, kPicture);
}

void ButtonBar::Redraw(int index, int state) {
  // Out-of-range indexes, including -1 for no button, are ignored.
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
  HDC dc = GetDC(hwnd);
  DrawButton(dc, index, state);
  ReleaseDC(hwnd, dc);
}

int ButtonBar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].command) {
      DrawButton(dc, static_cast<int>(i), static_cast<int>(i) == pressed_ ? 2 : static_cast<int>(i) == hot_ ? 1 : 0);
    } else {
      RECT r = buttons_[i].rect;
      // The etched line sits in the middle of the 8-pixel gap, 3 pixels from its left.
      r.left += kSeparatorWidth / 2 - 1;
      r.right = r.left + 2;
      DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
    }
  }
  EndPaint(hwnd, &ps);
  return 1;
}

void ButtonBar::CloseTip() {
  // The tip may already have destroyed itself on its life timer, so the handle is checked first.
  if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
  tip_ = nullptr;
}

void ButtonBar::OpenTip(int index) {
  CloseTip();
  // The class is registered once per process; a failed registration is tried again on the next
  // tip.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TipProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kTipClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    registered = RegisterClassA(&wc) != 0;
  }
  const char* text = buttons_[index].tip;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent = {};
  const bool measured = GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent) && extent.cx > 0;
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // Without a usable measurement the tip is 64 by 16.
  const int width = measured ? extent.cx * 6 / 5 : 64, height = measured ? extent.cy * 6 / 5 : 16;
  POINT at;
  GetCursorPos(&at);
  // Placed below and right of the pointer; the tool-window style and SW_SHOWNOACTIVATE keep it off
  // the taskbar and from taking activation.
  tip_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kTipClass, text, WS_POPUP, at.x + 8, at.y + 16, width, height,
                         hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!tip_) return;
  ShowWindow(tip_, SW_SHOWNOACTIVATE);
  SetTimer(tip_, 1, kTipLifeMs, nullptr);
}

int ButtonBar::OnOtherMessage(W_Msg& m) {
  if (m.message != WM_MOUSELEAVE) return W_Win::OnOtherMessage(m);
  // (-1, -1) lies outside every button, so a pending timer finds no button there.
  last_ = {-1, -1};
  if (hot_ >= 0 && pressed_ < 0) {
    Redraw(hot_, 0);
    hot_ = -1;
  }
  CloseTip();
  return 1;
}

int ButtonBar::OnMouse(UINT message, int x, int y, WPARAM) {
  const int at = ButtonAt(x, y);
  switch (message) {
    case WM_MOUSEMOVE:
      // Moving off the hot button lowers it, but not while a press holds the capture.
      if (hot_ >= 0 && at != hot_ && pressed_ < 0) {
        Redraw(hot_, 0);
        CloseTip();
        hot_ = -1;
      }
      if (hot_ < 0 && at >= 0 && pressed_ < 0) {
        hot_ = at;
        Redraw(hot_, 1);
      }
      // Each real move restarts the tip delay, so the tip opens only once the pointer rests 500
      // ms.
      if (hot_ >= 0 && (x != last_.x || y != last_.y)) SetTimer(hwnd, kTipTimer, kDelayMs, nullptr);
      last_ = {x, y};
      {
        // Leave tracking is asked for on every move, since each WM_MOUSELEAVE ends it.
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
      }
      return 1;
    case WM_LBUTTONDOWN:
      if (at < 0) return 1;
      CloseTip();
      if (HWND main = GetParent(hwnd)) SetActiveWindow(main);
      hot_ = pressed_ = at;
      Redraw(at, 2);
      // Capture sends the button-up here even when released outside the bar.
      SetCapture(hwnd);
      return 1;
    case WM_LBUTTONUP: {
      CloseTip();
      if (GetCapture() == hwnd) ReleaseCapture();
      const int pressed = pressed_;
      pressed_ = -1;
      // The command fires only when released over the pressed button; the button stays raised, and
      // the hot timer lowers it if the pointer has left.
      if (pressed >= 0 && at == pressed) {
        Redraw(pressed, 1);
        // Posted rather than sent, so the command runs after this mouse message returns.
        if (HWND main = GetParent(hwnd)) PostMessageA(main, WM_COMMAND, MAKEWPARAM(buttons_[pressed].command, 0), 0);
        SetTimer(hwnd, kHotTimer, kDelayMs, nullptr);
      } else if (pressed >= 0) {
        Redraw(pressed, 0);
        hot_ = -1;
      }
      return 1;
    }
  }
  return 0;
}

// The pointer as the bar last saw it; leaving the bar clears it (WM_MOUSELEAVE).
int ButtonBar::OnTimer(UINT_PTR timerId) {
  // Both timers fire once: each is killed on its first tick.
  KillTimer(hwnd, timerId);
  const int at = ButtonAt(last_.x, last_.y);
  if (timerId == kTipTimer) {
    if (tips_ && hot_ >= 0 && at == hot_) OpenTip(hot_);
  } else if (timerId == kHotTimer && at != hot_) {
    Redraw(hot_, 0);
    hot_ = -1;
  }
  return 1;
}
