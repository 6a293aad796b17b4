/*
 * Paints the information strip above the file list from copies of the listing summary, the cursor
 * entry and the wildcard that the main window sends in, and turns double-clicks and drags on it
 * into main-window commands and clipboard copies. Fields() is the one layout routine: painting,
 * hit-testing and the selection all rebuild the field list from it, so a click maps onto the
 * rectangles drawn from the same state. ColumnsNow() feeds both Fields() and Gauges(), so the text
 * columns and the gauges widen together. A 200 ms timer calls Tick, which repaints only when
 * something shown has changed.
 */
#include "filer/list/info_window.h"

#include <algorithm>
#include <cstring>

#include "core/info_text.h"
#include "core/sjis.h"
#include "filer/app/popup_menu.h"
#include "filer/list/clock_face_draw.h"
#include "framework/w_gdi.h"

namespace {

constexpr UINT_PTR kClockTimer = 1;
// A fifth of a second keeps the seconds display close to the real time; Tick drops the calls that
// change nothing.
constexpr UINT kClockMs = 200;
// The commands a double-click on a field runs in the main window.
constexpr int kRename = 0xB480, kChangeDirectory = 0xB601, kAttributes = 0xB501, kTimeStamps = 0xB485,
              kWildcard = 0xB502, kVolumeLabel = 0xB608, kVersion = 0xBD02;

// One fixed position per attribute, with '-' where the bit is clear: read-only, hidden and archive
// give "RH-A".
std::string AttributeText(uint32_t a) {
  std::string text = "----";
  if (a & AttrReadOnly) text[0] = 'R';
  if (a & AttrHidden) text[1] = 'H';
  if (a & AttrSystem) text[2] = 'S';
  if (a & AttrArchive) text[3] = 'A';
  return text;
}

}  // namespace

// A query that fails leaves the struct's defaults: zero memory, on mains, and battery 255, which
// callers treat as not known.
SystemReadings ReadSystem() {
  SystemReadings r;
  MEMORYSTATUSEX memory = {};
  memory.dwLength = sizeof memory;
  if (GlobalMemoryStatusEx(&memory)) {
    r.availableMemory = memory.ullAvailPhys;
    r.totalMemory = memory.ullTotalPhys;
  }
  SYSTEM_POWER_STATUS power = {};
  if (GetSystemPowerStatus(&power)) {
    // Only status 1 counts as mains, so an unknown line status reads as on battery.
    r.onMains = power.ACLineStatus == 1;
    r.batteryPercent = power.BatteryLifePercent;
  }
  return r;
}

FileInfoWin::FileInfoWin(W_Win* parent, int id, const Settings& settings)
    : W_Win("FileInfoWin", parent, id), settings_(settings) {
  W_CreateBlock.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  W_CreateBlock.exStyle = WS_EX_CLIENTEDGE;
  W_CreateBlock.title = "Tovak:FileInfo";
  // Without CS_DBLCLKS no WM_LBUTTONDBLCLK reaches OnMouse, and the double-click commands would
  // never run.
  W_CreateBlock.wc.style |= CS_DBLCLKS;
  // No background brush: OnPaint fills the whole client itself, and every invalidation here except
  // ApplySettings passes FALSE for erasing.
  W_CreateBlock.wc.hbrBackground = nullptr;
  W_CreateBlock.left = W_CreateBlock.top = 0;
  W_CreateBlock.right = W_CreateBlock.bottom = 1;
}

// The timer is killed only while the handle exists; the font and the four bitmaps are GDI objects
// held by this window.
FileInfoWin::~FileInfoWin() {
  if (hwnd) KillTimer(hwnd, kClockTimer);
  if (font_) DeleteObject(font_);
  for (HBITMAP symbol : symbols_)
    if (symbol) DeleteObject(symbol);
}

bool FileInfoWin::Create() {
  if (!W_Win::Create()) return false;
  const char* names[] = {"TovakSymbolS", "TovakSymbolS_Rev", "TovakSymbolT", "TovakSymbolT_Rev"};
  // Bitmaps come from the executable's resources by name; one that fails to load stays null, and
  // SymbolRect is then empty for its layout.
  for (int i = 0; i < 4; ++i)
    symbols_[i] = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), names[i], IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  MakeFont();
  SetTimer(hwnd, kClockTimer, kClockMs, nullptr);
  // The forced tick repaints at once when the clock or the system gauges are on, instead of
  // waiting for the first timer.
  Tick(true);
  return true;
}

void FileInfoWin::ApplySettings(const Settings& settings) {
  settings_ = settings;
  if (hwnd) {
    // Name, size or boldness may have changed, so the font and its metrics are rebuilt before the
    // full repaint.
    MakeFont();
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

void FileInfoWin::MakeFont() {
  if (font_) DeleteObject(font_);
  font_ = W_CreateFixedFont(settings_.InfoFontName, settings_.InfoFontSize, settings_.InfoFontBold != 0);
  // lineHeight_ and charWidth_ place every field and gauge, so they are measured again each time
  // the font is replaced; until then they hold 12 and 6.
  W_FontMetrics(hwnd, font_, &lineHeight_, &charWidth_);
}

int FileInfoWin::Height() const { return info_text::WindowHeight(settings_.InfoWinType, lineHeight_); }

void FileInfoWin::SetEntry(const FileEntry* entry) {
  // The entry is copied, so the caller's pointer need not outlive the call; null only clears
  // hasEntry_, which hides the old copy.
  hasEntry_ = entry != nullptr;
  if (entry) entry_ = *entry;
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

void FileInfoWin::SetDriveInfo(const ListingSummary& summary) {
  summary_ = summary;
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

void FileInfoWin::SetWildcard(const char* wildcard) {
  // Null stands for "*.*", the same text that means no filtering.
  wildcard_ = wildcard ? wildcard : "*.*";
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

std::vector<FileInfoWin::Field> FileInfoWin::Fields() const {
  using namespace info_text;
  std::vector<Field> fields;
  // Each text line is the font height plus 2 pixels; columns are whole character cells.
  const int h = lineHeight_ + 2, w = charWidth_;
  const int right = TextRight(), left = TextLeft();
  auto add = [&](int column, int line, int width, std::string text, COLORREF color, int command) {
    const int x = left + column * w, y = 3 + line * h;
    // The right end is the width in cells clipped at TextRight, but when TextRight lies at or left
    // of x the full width is kept: left 40, w 6, column 4 gives x 64; width 8 ends at 112, or at
    // 100 when TextRight is 100.
    fields.push_back({RECT{x, y, std::min<int>(x + width * w, right > x ? right : x + width * w), y + h}, std::move(text),
                      color, command});
  };
  const COLORREF title = settings_.ColorInfoTitle, normal = settings_.ColorInfoNormal;
  const int layout = settings_.InfoWinType;
  // Layout 2 shows no text fields at all.
  if (layout == 2) return fields;
  // Directory line: "Dir ", the directory, and (full layout) the wildcard and the label.
  add(0, 0, 4, "Dir ", title, kVersion);
  // The compact layout's fields take the width of their texts, so that large numbers show whole.
  const std::string compactMarked = CompactMarkedText(summary_.markedCount, summary_.markedBytes);
  const std::string compactFree = CompactFreeText(summary_.diskFree);
  const int markedWidth = std::max<int>(26, static_cast<int>(compactMarked.size()));
  const int freeWidth = std::max<int>(18, static_cast<int>(compactFree.size()));
  const int afterDirectory = layout == 1 ? markedWidth + freeWidth : 13 + 22;
  // The directory gets what remains after the 4-cell label and the fields to its right, but never
  // fewer than 8 cells: 600 pixels at w 6 is 100 cells, so the full layout gives 100 - 4 - 35 =
  // 61.
  const int dirWidth = std::max<int>(8, (right - left) / w - 4 - afterDirectory);
  add(4, 0, dirWidth, summary_.directory, settings_.ColorInfoDirec, kChangeDirectory);
  if (layout == 1) {
    add(4 + dirWidth, 0, markedWidth, compactMarked, normal, 0);
    add(4 + dirWidth + markedWidth, 0, freeWidth, compactFree, normal, 0);
  } else {
    add(4 + dirWidth, 0, 13, WildcardText(wildcard_), settings_.ColorInfoWild, kWildcard);
    add(4 + dirWidth + 13, 0, 22, VolumeText(summary_.volumeLabel, settings_.InfoSysHid != 0), settings_.ColorInfoLabel,
        kVolumeLabel);
  }
  // Cursor entry line.
  add(0, 1, 4, "File", title, kVersion);
  if (hasEntry_) {
    // The parent entry always shows as "..", whatever name it is stored under.
    const std::string name(entry_.IsParent() ? std::string_view("..") : entry_.NamePart());
    add(5, 1, 32, name, normal, kRename);
    if (layout != 1) {
      // A size beyond the usual 13 characters pushes the attributes and the time along.
      const std::string size = EntrySizeText(entry_);
      // The size field starts at column 38 and spans at least 23 cells: a 26-character size gives
      // sizeEnd 64, the attributes at 65 and the time at 70.
      const int sizeEnd = 38 + std::max<int>(23, static_cast<int>(size.size()));
      add(38, 1, sizeEnd - 38, size, normal, 0);
      add(sizeEnd + 1, 1, 4, AttributeText(entry_.attributes), normal, kAttributes);
      add(sizeEnd + 6, 1, 23, EntryTimeText(entry_.writeTimeSys), normal, kTimeStamps);
    }
  }
  // The compact layout stops after the directory and entry lines.
  if (layout == 1) return fields;
  // Counts and disk: a number longer than usual widens its column, and the columns after it
  // move along.
  const Columns c = ColumnsNow();
  const std::string files = CountText(summary_.totalBytes, summary_.fileCount, c.bytesWidth);
  const std::string marked = CountText(summary_.markedBytes, summary_.markedCount, c.bytesWidth);
  add(0, 2, 8, "FileInfo", title, 0);
  add(0, 3, 7, "Files :", normal, 0);
  add(7, 3, c.countWidth, files, normal, 0);
  add(0, 4, 7, "Marked:", normal, 0);
  add(7, 4, c.countWidth, marked, normal, 0);
  add(c.disk, 2, 7, "DirInfo", title, 0);
  add(c.disk, 3, 6, "Total:", normal, 0);
  add(c.disk + 6, 3, c.kilobyteWidth + 2, KilobyteText(summary_.diskTotal, c.kilobyteWidth), normal, 0);
  add(c.disk, 4, 6, "Free :", normal, 0);
  add(c.disk + 6, 4, c.kilobyteWidth + 2, KilobyteText(summary_.diskFree, c.kilobyteWidth), normal, 0);
  add(c.used, 3, 6, "Used :", normal, 0);
  add(c.used + 6, 3, 4, UsedText(summary_.diskTotal, summary_.diskFree), normal, 0);
  if (settings_.InfoMemBat) {
    // reader_ runs on every Fields() call, so each paint and each hit test takes a fresh reading.
    const SystemReadings now = reader_();
    add(c.system, 3, 4, "Mem:", settings_.ColorInfoSysTx, 0);
    add(c.system + 4, 3, 7, MemoryText(now.availableMemory), settings_.ColorInfoSysTx, 0);
    add(c.system, 4, 4, "Pow:", settings_.ColorInfoSysTx, 0);
    add(c.system + 4, 4, 7, BatteryText(now.onMains, now.batteryPercent), settings_.ColorInfoSysTx, 0);
  }
  if (settings_.InfoWatch) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const int x = ClockColumn();
    add(x, 0, 10, DateText(now.wYear, now.wMonth, now.wDay), settings_.ColorInfoWatch, 0);
    add(x, 1, 10, ClockText(now.wDayOfWeek, now.wHour, now.wMinute, now.wSecond), settings_.ColorInfoWatch, 0);
  }
  return fields;
}

FileInfoWin::Columns FileInfoWin::ColumnsNow() const {
  using namespace info_text;
  Columns c;
  // The byte column is as wide as the longer of the two grouped totals, and never narrower than
  // kCountNumberWidth.
  c.bytesWidth = std::max({kCountNumberWidth, GroupedLength(summary_.totalBytes), GroupedLength(summary_.markedBytes)});
  c.countWidth = static_cast<int>(std::max(CountText(summary_.totalBytes, summary_.fileCount, c.bytesWidth).size(),
                                           CountText(summary_.markedBytes, summary_.markedCount, c.bytesWidth).size()));
  // The disk part starts after the 7-cell label, the widest count text and a 2-cell gap; with
  // countWidth 30, disk is 39.
  c.disk = 7 + c.countWidth + 2;
  c.kilobyteWidth = std::max({kKilobyteNumberWidth, KilobyteLength(summary_.diskTotal), KilobyteLength(summary_.diskFree)});
  // With disk 39 and kilobyteWidth 12, used is 39 + 6 + 12 + 2 + 2 = 61, and system is 61 + 10 + 2
  // = 73.
  c.used = c.disk + 6 + c.kilobyteWidth + 2 + 2;
  c.system = c.used + kGaugeChars + 2;
  return c;
}

RECT FileInfoWin::GaugeRect(int column, int line, int chars) const {
  // The same cell grid as Fields, inset 2 pixels below the line top and lineHeight - 2 tall,
  // clipped at TextRight.
  const int x = TextLeft() + column * charWidth_, y = 3 + line * (lineHeight_ + 2) + 2;
  return RECT{x, y, std::min<int>(x + chars * charWidth_, TextRight()), y + lineHeight_ - 2};
}

std::vector<FileInfoWin::Gauge> FileInfoWin::Gauges() const {
  std::vector<Gauge> gauges;
  // Only the full layout, type 0, draws gauges.
  if (settings_.InfoWinType != 0) return gauges;
  const Columns c = ColumnsNow();
  auto add = [&](RECT frame, double part, double whole, COLORREF color) {
    // A frame under 3 pixels wide is dropped, which leaves at least one pixel inside its 1-pixel
    // border.
    if (frame.right - frame.left < 3) return;
    const int inside = frame.right - frame.left - 2;
    gauges.push_back({frame, info_text::GaugeFill(inside, part, whole), color});
  };
  // Used space, under its percentage.
  if (summary_.diskTotal > 0)
    add(GaugeRect(c.used, 4, kGaugeChars), summary_.diskTotal - summary_.diskFree, summary_.diskTotal,
        settings_.ColorInfoSysB1);
  if (settings_.InfoMemBat) {
    const SystemReadings now = reader_();
    // The bars start one cell after the 4-cell label and the 7-cell reading of the memory and
    // power fields.
    const int column = c.system + 12;
    add(GaugeRect(column, 3, kSystemGaugeChars), static_cast<double>(now.availableMemory),
        static_cast<double>(now.totalMemory), settings_.ColorInfoSysB1);
    // A battery value outside 0–100, such as 255 when not known, draws an empty bar, but the
    // colour is still chosen from the raw value.
    const bool known = now.batteryPercent >= 0 && now.batteryPercent <= 100;
    add(GaugeRect(column, 4, kSystemGaugeChars), known ? now.batteryPercent : 0, 100,
        info_text::LowBattery(now.batteryPercent) ? settings_.ColorInfoSysB2 : settings_.ColorInfoSysB1);
  }
  return gauges;
}

// The right end of the text fields: the clock keeps 12 characters at the right edge.
int FileInfoWin::TextRight() const {
  RECT client = {};
  if (hwnd) GetClientRect(hwnd, &client);
  // The client width less 12 cells while the clock is shown, never negative; 0 before the window
  // exists.
  return std::max<int>(client.right - (settings_.InfoWatch ? 12 : 0) * charWidth_, 0);
}

// In cells from TextLeft, with a cell width of at least 1: TextRight 588, TextLeft 40 and w 6 give
// (588 + 4 - 40) / 6 = 92.
int FileInfoWin::ClockColumn() const { return (TextRight() + 4 - TextLeft()) / std::max(1, charWidth_); }

int FileInfoWin::TextLeft() const {
  const RECT symbol = SymbolRect();
  // When there is no symbol, the text starts 4 pixels from the edge.
  return symbol.right > symbol.left ? symbol.right + 4 : 4;
}

// The symbol of the layout (tall for the full one, small for the compact one), highlighted while
// the mouse button is held on it.
HBITMAP FileInfoWin::Symbol(bool highlighted) const {
  const int layout = settings_.InfoWinType;
  if (layout != 0 && layout != 1) return nullptr;
  // Layout 0 takes the second pair of loaded bitmaps and layout 1 the first; the highlighted one
  // follows the plain one in each pair.
  return symbols_[(layout == 0 ? 2 : 0) + (highlighted ? 1 : 0)];
}

RECT FileInfoWin::SymbolRect() const {
  RECT r = {};
  BITMAP info = {};
  HBITMAP symbol = Symbol(false);
  if (!symbol || !GetObjectA(symbol, sizeof info, &info)) return r;
  RECT client = {};
  if (hwnd) GetClientRect(hwnd, &client);
  // The symbol is centred vertically, 2 pixels from the left, and the top never goes negative;
  // with no bitmap the rect stays empty.
  const int top = std::max<int>(0, (client.bottom - info.bmHeight) / 2);
  return RECT{2, top, 2 + info.bmWidth, top + info.bmHeight};
}

RECT FileInfoWin::ClockFaceRect() const {
  RECT face = {};
  if (!settings_.InfoWatch || !settings_.InfoAWatch || settings_.InfoWinType != 0) return face;
  const int h = lineHeight_ + 2, left = TextLeft() + ClockColumn() * charWidth_;
  face = RECT{left, 3 + 2 * h, left + 10 * charWidth_, 3 + 5 * h};
  return face;
}

int FileInfoWin::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  // The whole client is filled on each paint, because the class has no background brush.
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  // The system fixed font stands in until a font has been made.
  HGDIOBJ oldFont = SelectObject(dc, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  SetBkMode(dc, TRANSPARENT);
  const std::vector<Field> fields = Fields();
  for (const Field& f : fields) {
    SetTextColor(dc, f.color);
    RECT r = f.rect;
    // DT_END_ELLIPSIS cuts text that overflows its field rect, so long directories stay within
    // their column.
    DrawTextA(dc, f.text.c_str(), static_cast<int>(f.text.size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // The mouse selection shows inverted.
  if (selField_ >= 0 && selField_ < static_cast<int>(fields.size()) && selAnchor_ != selEnd_) {
    const RECT& r = fields[static_cast<size_t>(selField_)].rect;
    const int from = static_cast<int>(std::min(selAnchor_, selEnd_)), to = static_cast<int>(std::max(selAnchor_, selEnd_));
    // Byte offsets become pixels at one cell per byte, clipped at the field's right edge.
    RECT sel = {r.left + from * charWidth_, r.top, std::min<int>(r.left + to * charWidth_, r.right), r.bottom};
    InvertRect(dc, &sel);
  }
  const RECT symbolRect = SymbolRect();
  // The pressed bitmap is drawn at the position and size taken from the plain one.
  if (HBITMAP symbol = Symbol(symbolPressed_); symbol && symbolRect.right > symbolRect.left) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, symbol);
    BitBlt(dc, symbolRect.left, symbolRect.top, symbolRect.right - symbolRect.left, symbolRect.bottom - symbolRect.top,
           memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  for (const Gauge& g : Gauges()) {
    FrameRect(dc, &g.frame, GetSysColorBrush(COLOR_WINDOWTEXT));
    // The fill starts inside the 1-pixel frame and runs g.filled pixels from the left; each brush
    // is deleted after use.
    const RECT filled = {g.frame.left + 1, g.frame.top + 1, g.frame.left + 1 + g.filled, g.frame.bottom - 1};
    HBRUSH fill = CreateSolidBrush(g.color);
    FillRect(dc, &filled, fill);
    DeleteObject(fill);
  }
  const RECT face = ClockFaceRect();
  if (face.right > face.left) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    DrawClockFace(dc, face, now.wHour, now.wMinute, now.wSecond, settings_.ColorInfoWatch);
  }
  // The old font goes back into the DC before EndPaint.
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
  return 1;
}

// Redraws what the clock and the gauges changed; nothing without them.
void FileInfoWin::Tick(bool force) {
  // Nothing to watch without the clock or the system gauges.
  if (!settings_.InfoWatch && !settings_.InfoMemBat) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  // A new second or day triggers a repaint; force skips the comparison.
  bool changed = force || now.wSecond != lastSecond_ || now.wDay != lastDay_;
  lastSecond_ = now.wSecond;
  lastDay_ = now.wDay;
  if (settings_.InfoMemBat) {
    const SystemReadings readings = reader_();
    // Memory is compared in whole megabytes (shifted right by 20), so changes under a megabyte
    // cause no repaint.
    const int mb = static_cast<int>(readings.availableMemory >> 20);
    changed = changed || mb != lastMemory_ || readings.batteryPercent != lastBattery_;
    lastMemory_ = mb;
    lastBattery_ = readings.batteryPercent;
  }
  if (changed && hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

int FileInfoWin::OnTimer(UINT_PTR timerId) {
  // Other timer ids return 0 so they pass on unhandled.
  if (timerId != kClockTimer) return 0;
  Tick(false);
  return 1;
}

size_t FileInfoWin::OffsetAt(const Field& field, int x) const {
  // Adding half a cell rounds x to the nearest cell boundary: left 100, w 6 and x 115 give (15 +
  // 3) / 6 = 3 cells.
  const int cells = (x - field.rect.left + charWidth_ / 2) / std::max(1, charWidth_);
  const std::string& text = field.text;
  size_t offset = 0;
  while (offset < text.size() && static_cast<int>(offset) < cells) offset += sjis::CharLen(text, offset);
  return std::min(offset, text.size());
}

std::string FileInfoWin::SelectedText() const {
  const std::vector<Field> fields = Fields();
  // The fields are rebuilt, so a selection whose field has since shortened or vanished yields
  // empty text.
  if (selField_ < 0 || selField_ >= static_cast<int>(fields.size())) return std::string();
  const size_t from = std::min(selAnchor_, selEnd_), to = std::max(selAnchor_, selEnd_);
  const std::string& text = fields[static_cast<size_t>(selField_)].text;
  return from < to && to <= text.size() ? text.substr(from, to - from) : std::string();
}

void FileInfoWin::CopySelection() {
  const std::string text = SelectedText();
  if (text.empty() || !OpenClipboard(hwnd)) return;
  EmptyClipboard();
  // CF_TEXT needs the terminating NUL; once SetClipboardData succeeds the clipboard owns the
  // memory, otherwise it is freed here.
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (char* p = static_cast<char*>(GlobalLock(memory))) {
      memcpy(p, text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

int FileInfoWin::OnMouse(UINT message, int x, int y, WPARAM keyFlags) {
  const POINT p = {x, y};
  switch (message) {
    case WM_LBUTTONDBLCLK: {
      const RECT symbol = SymbolRect();
      // A double-click on the symbol always asks the parent for the version information.
      if (PtInRect(&symbol, p)) {
        if (HWND main = GetParent(hwnd)) PostMessageA(main, WM_COMMAND, kVersion, 0);
        return 1;
      }
      // Only the first field that has a command and lies under the point posts it to the parent.
      for (const Field& f : Fields()) {
        if (f.command && PtInRect(&f.rect, p)) {
          if (HWND main = GetParent(hwnd)) PostMessageA(main, WM_COMMAND, f.command, 0);
          break;
        }
      }
      return 1;
    }
    case WM_LBUTTONDOWN: {
      const RECT symbol = SymbolRect();
      // Pressing the symbol captures the mouse and highlights only the symbol's rect.
      if (PtInRect(&symbol, p)) {
        symbolPressed_ = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, &symbol, FALSE);
        return 1;
      }
      const std::vector<Field> fields = Fields();
      // A press outside every non-empty field clears the selection; a hit starts one at the
      // character boundary under x.
      selField_ = -1;
      for (size_t i = 0; i < fields.size(); ++i) {
        if (!PtInRect(&fields[i].rect, p) || fields[i].text.empty()) continue;
        selField_ = static_cast<int>(i);
        selAnchor_ = selEnd_ = OffsetAt(fields[i], x);
        selecting_ = true;
        SetCapture(hwnd);
        break;
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      return 1;
    }
    case WM_MOUSEMOVE: {
      // Moves count only while a selection is being made and the left button is still down.
      if (!selecting_ || !(keyFlags & MK_LBUTTON)) return 1;
      const std::vector<Field> fields = Fields();
      if (selField_ >= 0 && selField_ < static_cast<int>(fields.size())) selEnd_ = OffsetAt(fields[selField_], x);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 1;
    }
    case WM_LBUTTONUP: {
      // Releasing the symbol only ends its highlight; the command comes from the double-click.
      if (symbolPressed_) {
        symbolPressed_ = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        const RECT symbol = SymbolRect();
        InvalidateRect(hwnd, &symbol, FALSE);
        return 1;
      }
      if (!selecting_) return 1;
      selecting_ = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      // A click without a drag ends here, with no menu.
      if (SelectedText().empty()) return 1;
      // The one item of the menu: copying the selection.
      HMENU menu = CreatePopupMenu();
      AppendMenuA(menu, MF_STRING, kFirstPopupMenuId, "クリップボードへコピー");
      POINT at = p;
      ClientToScreen(hwnd, &at);
      const int chosen = ShowPopupMenu(menu, at);
      DestroyMenu(menu);
      if (chosen == kFirstPopupMenuId) CopySelection();
      // The selection is dropped whether or not the copy was chosen.
      selField_ = -1;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 1;
    }
  }
  // Messages not handled here return 0.
  return 0;
}
