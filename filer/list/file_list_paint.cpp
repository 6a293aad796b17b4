// Drawing of the file list: the background by listing kind, each visible entry in the colour
// of its class, the cursor line inverted (or underlined during incremental search and the
// operation lock) and the marker line of a one-column view scrolled sideways.
#include <string>

#include "filer/list/file_list_window.h"

namespace {

using list_row::ColorRole;

// The settings colour of each role, in the order of ColorRole.
constexpr uint32_t Settings::*kRoleColors[] = {
    &Settings::ColorNormal, &Settings::ColorSystem, &Settings::ColorHidden, &Settings::ColorRDOnly,
    &Settings::ColorDirec,  &Settings::ColorPack,   &Settings::ColorLog,    &Settings::ColorExec,
    &Settings::ColorUser01, &Settings::ColorUser02, &Settings::ColorUser03, &Settings::ColorUser04,
    &Settings::ColorUser05, &Settings::ColorUser06, &Settings::ColorUser07, &Settings::ColorUser08,
    &Settings::ColorUser09, &Settings::ColorUser10, &Settings::ColorUser11, &Settings::ColorUser12,
};

// Archive and list-file listings each have their own background setting. Every other mode uses
// ColorBack.
COLORREF BackColor(const Settings& s, ListingMode mode) {
  switch (mode) {
    case ListingMode::Archive: return s.ColorPkBack;
    case ListingMode::ListFile: return s.ColorLgBack;
    default: return s.ColorBack;
  }
}

// A solid brush deleted on every exit.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
  // The brush is deleted when the object leaves scope, so each FillRect block releases its brush
  // before the code goes on.
  ~SolidBrush() { DeleteObject(brush_); }
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_;
};

void DrawText(HDC dc, int x, int y, const RECT& clip, std::string_view text) {
  // ETO_CLIPPED keeps a long row inside its clip rectangle, so in a multi-column view it cannot
  // spill into the next column.
  ExtTextOutA(dc, x, y, ETO_CLIPPED, &clip, text.data(), static_cast<UINT>(text.size()), nullptr);
}

}  // namespace

int FileListControl::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  PaintEntries(dc, ps.rcPaint);
  EndPaint(hwnd, &ps);
  return 1;
}

// The background is filled in its own block, so its brush is deleted before any entry is drawn.
// Among the visible entries, only those whose rectangle meets the update region are redrawn.
void FileListControl::PaintEntries(HDC dc, const RECT& update) {
  {
    SolidBrush back(BackColor(settings_, Listing().mode));
    FillRect(dc, &update, back.get());
  }
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  for (int i = view_.FirstVisible(); i <= view_.LastVisible(); ++i) {
    const RECT r = EntryRect(i);
    RECT overlap;
    if (IntersectRect(&overlap, &r, &update)) DrawEntry(dc, i);
  }
  // The marker line is drawn only in a one-column view scrolled sideways. With leftMargin_ 8 and
  // charWidth_ 8 it stands at x = 8 + 16 - 4 = 20.
  if (!view_.multiColumn && view_.firstColumn > 0) {
    HPEN pen = CreatePen(PS_SOLID, 1, settings_.ColorNormal);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int x = leftMargin_ + 2 * charWidth_ - 4;
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, client_.bottom);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  SelectObject(dc, oldFont);
}

void FileListControl::DrawEntry(HDC dc, int index) {
  const FileEntry* e = EntryAt(index);
  if (!e) return;
  const RECT r = EntryRect(index);
  // In one column every row starts further left by firstColumn characters. That shift is the
  // sideways scroll.
  const int x = view_.multiColumn ? r.left : leftMargin_ - view_.firstColumn * charWidth_;

  const COLORREF back = BackColor(settings_, Listing().mode);
  // The entry's attributes and class flags pick a role, and the role indexes kRoleColors.
  const COLORREF text = settings_.*kRoleColors[static_cast<int>(list_row::TextColorRole(e->attributes, e->classFlags))];
  const bool cursorLine = index == view_.cursor;
  // A cursor line is either underlined (during search or the operation lock) or inverted, never
  // both.
  const bool underlined = cursorLine && (search_.IsOn() || operationLock_);
  const bool inverse = cursorLine && !underlined;
  {
    SolidBrush fill(inverse ? text : back);
    FillRect(dc, &r, fill.get());
  }
  HGDIOBJ oldFont = SelectObject(dc, underlined ? underlineFont_ : font_);
  const std::string row = RowText(index, false);
  const std::string_view line = row;
  // The mark column is always drawn in ColorMark. The rest of the row uses the class colour, or
  // the background colour on an inverted line.
  SetTextColor(dc, settings_.ColorMark);
  DrawText(dc, x, r.top, r, line.substr(0, list_row::kMarkColumnWidth));
  SetTextColor(dc, inverse ? back : text);
  const int bodyX = x + static_cast<int>(list_row::kMarkColumnWidth) * charWidth_;
  DrawText(dc, bodyX, r.top, r, line.substr(list_row::kMarkColumnWidth));
  // The search text is redrawn on an opaque, inverted background over the start of the row body.
  if (cursorLine && search_.IsOn() && !search_.Text().empty()) {
    // The typed prefix stands out over the name.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, text);
    SetTextColor(dc, back);
    DrawText(dc, bodyX, r.top, r, search_.Text());
    SetBkMode(dc, TRANSPARENT);
  }
  SelectObject(dc, oldFont);
}
