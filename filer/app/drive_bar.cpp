/*
 * Draws and hit-tests a vertical bar with the network picture at the top and one cell per present
 * drive of g_driveTable, in letter order. Cells are 1-based and counted over present drives only,
 * so DriveOfCell and CellOfDrive convert between cells and drive numbers from the table on every
 * call. A button press records the pressed cell and captures the mouse. On release, a command is
 * posted to the parent when the release lands on the same cell, or when a press outside any cell
 * is released over the network picture.
 */
#include "filer/app/drive_bar.h"

#include "core/drive_kind.h"
#include "core/sjis.h"
#include "filer/app/drive_table.h"

namespace {

constexpr int kChangeDrive = 0xB619;
constexpr int kNetworkDrive = 0xB610;

// The picture of a drive kind in the strip.
int PictureOf(uint32_t kind) {
  // The tests run in this order, so a kind with several bits takes the first match. A kind that
  // matches none uses picture 0.
  if (kind & drives::kFloppy35) return 1;
  if (kind & drives::kFloppy525) return 2;
  if (kind & drives::kRemovable) return 3;
  if (kind & drives::kRemote) return 4;
  if (kind & drives::kCdRom) return 5;
  if (kind & drives::kRamDisk) return 6;
  return 0;
}

}  // namespace

DriveBar::DriveBar(W_Win* parent, int id, bool largeIcons)
    : W_Win("DriveBarWin", parent, id), network_("NetworkBmp", "NetworkMask") {
  SetLargeIcons(largeIcons);
  W_CreateBlock.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  W_CreateBlock.title = "DriveBarWin";
  W_CreateBlock.wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  W_CreateBlock.left = W_CreateBlock.top = 0;
  W_CreateBlock.right = W_CreateBlock.bottom = 1;
}

bool DriveBar::Create() { return W_Win::Create(); }

void DriveBar::SetLargeIcons(bool large) {
  // Replaces the whole picture set and repaints only if the window already exists.
  drives_ = std::make_unique<BarPicture>(large ? "DriveBarBmpL" : "DriveBarBmpS", large ? "DriveBarMaskL" : "DriveBarMaskS");
  if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
}

// A picture set with no height falls back to 16 pixels.
int DriveBar::PictureHeight() const { return drives_->Height() > 0 ? drives_->Height() : 16; }

// The picture, then the drive letter beside it.
int DriveBar::Width() const { return PictureHeight() + 18; }

RECT DriveBar::NetworkRect() const {
  const int h = network_.Height() > 0 ? network_.Height() : 16;
  return RECT{0, 2, Width(), 2 + h};
}

RECT DriveBar::CellRect(int cell) const {
  // Cells start 4 pixels below the network picture. With 16-pixel pictures the network rectangle
  // spans 2 to 18 and CellHeight is 21, so cell 1 covers 22 to 43 and cell 2 covers 43 to 64.
  const int top = NetworkRect().bottom + 4 + (cell - 1) * CellHeight();
  return RECT{0, top, Width(), top + CellHeight()};
}

// Walks the letters and counts only present drives. For example, with A:, C: and D: present, cell
// 2 returns 3 (C:).
int DriveBar::DriveOfCell(int cell) const {
  int n = 0;
  for (int d = 0; d < 26; ++d) {
    if (g_driveTable.kind[d] == drives::kNone) continue;
    if (++n == cell) return d + 1;
  }
  return 0;
}

// Does the reverse by counting present drives up to and including this one. For example, with A:,
// C: and D: present, D: (4) gives cell 3.
int DriveBar::CellOfDrive(int driveNumber) const {
  if (driveNumber < 1 || driveNumber > 26 || g_driveTable.kind[driveNumber - 1] == drives::kNone) return 0;
  int n = 0;
  for (int d = 0; d < driveNumber; ++d) n += g_driveTable.kind[d] != drives::kNone;
  return n;
}

// A point above the first cell gives 0, and so does one below the last drive, because DriveOfCell
// finds no drive there.
int DriveBar::CellAt(int y) const {
  const int top = CellRect(1).top;
  if (y < top) return 0;
  const int cell = (y - top) / CellHeight() + 1;
  return DriveOfCell(cell) ? cell : 0;
}

// Repaints only when the drive actually changes.
void DriveBar::SelectDrive(int driveNumber) {
  if (driveNumber == selected_) return;
  selected_ = driveNumber;
  if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
}

// The font is created and deleted on every paint. Each picture is centred vertically in its cell
// with the letter to its right. The pressed cell is drawn sunk, and the selected drive's cell is
// framed last.
int DriveBar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const RECT net = NetworkRect();
  network_.Draw(dc, 0, (net.right - network_.Height()) / 2, net.top, network_.Height());
  HFONT font = CreateFontA(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const int h = PictureHeight();
  for (int cell = 1; DriveOfCell(cell); ++cell) {
    const int drive = DriveOfCell(cell);
    RECT r = CellRect(cell);
    drives_->Draw(dc, PictureOf(g_driveTable.kind[drive - 1]), r.left + 1, r.top + (r.bottom - r.top - h) / 2, h);
    char letter[8];
    sjis::FormatBounded(letter, sizeof letter, "%c:", 'A' + drive - 1);
    RECT text = {r.left + h + 2, r.top, r.right, r.bottom};
    DrawTextA(dc, letter, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (cell == pressed_) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  }
  if (const int cell = CellOfDrive(selected_)) {
    RECT r = CellRect(cell);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  SelectObject(dc, oldFont);
  DeleteObject(font);
  EndPaint(hwnd, &ps);
  return 1;
}

int DriveBar::OnMouse(UINT message, int x, int y, WPARAM) {
  if (message == WM_LBUTTONDOWN) {
    // A press in the gap or on the network picture stores 0. That 0 is what allows the network
    // command on release.
    pressed_ = CellAt(y);
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
  }
  if (message != WM_LBUTTONUP) return 0;
  if (GetCapture() == hwnd) ReleaseCapture();
  // Kept in a local because pressed_ is cleared and repainted before the command is posted.
  const int pressed = pressed_;
  pressed_ = 0;
  InvalidateRect(hwnd, nullptr, FALSE);
  HWND main = GetParent(hwnd);
  const RECT net = NetworkRect();
  const POINT p = {x, y};
  if (pressed == 0 && PtInRect(&net, p)) {
    if (main) PostMessageA(main, WM_COMMAND, kNetworkDrive, 0);
  } else if (pressed != 0 && CellAt(y) == pressed && x >= 0 && x < Width()) {
    // The drive number goes in the high word, for example 3 for C:.
    if (main) PostMessageA(main, WM_COMMAND, MAKEWPARAM(kChangeDrive, DriveOfCell(pressed)), 0);
  }
  return 1;
}
