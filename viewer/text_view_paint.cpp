// The text view: drawing the rows of text mode.
#include "viewer/text_view.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/display_row.h"
#include "core/hex_dump.h"

int TextView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH back = CreateSolidBrush(settings_->ColorBack);
  FillRect(dc, &client, back);
  DeleteObject(back);
  if (mode_ == kText) PaintText(dc);
  else if (mode_ == kBinary) PaintBinary(dc);
  else if (mode_ == kImage && picture_.Valid())
    picture_.Draw(dc, client, zoom_, scrollX_, scrollY_, settings_->ColorBack);
  EndPaint(hwnd, &ps);
  return 1;
}

// The drawn form of text row r: the text of a special row (the end row, the row past the
// index's limit) in *special, or the characters and marks built from the row's bytes. False when
// the bytes cannot be had.
bool TextView::BuildTextRow(uint32_t r, std::string* special, display_row::Row* row) {
  special->clear();
  const uint32_t rows = index_.Count();
  const RowEntry entry = index_.At(r);
  // Only where memory for the index ran out: the rows after the last one are not there.
  if (index_.Full() && r == rows) {
    char over[80];
    int n = snprintf(over, sizeof over, "       ----  Can't view over %ld lines  ----", long(rows));
    special->assign(over, size_t(std::max(n, 0)));
    return true;
  }
  if (TextComplete() && IsEndRow(TextSize(), entry.offset)) {
    *special = " [EOF]";
    return true;
  }
  // A row takes at least a column a byte: the bytes past the columns drawn are not needed.
  const uint32_t end = r < rows ? index_.At(r + 1).offset : TextSize();
  const uint32_t needed = firstColumn_ + display_row::kMaxColumns + 8;
  const uint32_t length = std::min(end - entry.offset, std::max(needed, firstColumn_));
  const uint8_t* bytes = length ? TextSpan(entry.offset, length) : nullptr;
  if (!bytes) return false;
  const RowLayout layout = CurrentLayout();
  *row = display_row::Build(bytes, 0, length, firstColumn_,
                            display_row::RowLimit(layout.wrap, layout.wrapColumns, TextColumns()), tabWidth_);
  return true;
}

void TextView::PaintText(HDC dc) {
  HGDIOBJ oldFont = SelectObject(dc, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  SetBkColor(dc, settings_->ColorBack);
  int textX = settings_->LineNum ? kLineNumberCells * cellWidth_ : 0;
  uint32_t rows = index_.Count();
  for (uint32_t r = top_; r <= rows && r < top_ + VisibleRows() + 1; ++r) {
    int y = int(r - top_) * cellHeight_;
    SetBkMode(dc, OPAQUE);
    if (settings_->LineNum) {
      char number[16];
      int n = snprintf(number, sizeof number, "%06ld: ", static_cast<long>(r % 1000000));
      SetTextColor(dc, settings_->ColorLine);
      TextOutA(dc, 0, y, number, n);
    }
    bool selected = copyMode_ && r >= SelectionFirst() && r <= SelectionLast();
    SetTextColor(dc, selected ? settings_->ColorBack : settings_->ColorText);
    SetBkColor(dc, selected ? settings_->ColorText : settings_->ColorBack);
    DrawRules(dc, r, y);
    std::string special;
    display_row::Row row;
    if (!BuildTextRow(r, &special, &row)) continue;
    if (!special.empty()) {
      TextOutA(dc, textX, y, special.data(), int(special.size()));
      continue;
    }
    TextOutA(dc, textX, y, row.text.data(), int(row.text.size()));
    SetBkColor(dc, settings_->ColorBack);
    if (settings_->ShowCtrl) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, settings_->ColorCtrl);
      TextOutA(dc, textX, y, row.marks.data(), int(row.marks.size()));
    }
  }
  SelectObject(dc, oldFont);
}

// The rows the window shows as text, one line each (CR LF between them), from the first text
// column on, blanks at the ends left out: what a screen reader or a test reads of the view.
std::string TextView::ShownText() {
  std::string shown;
  if (mode_ != kText) return shown;
  const uint32_t rows = index_.Count();
  for (uint32_t r = top_; r <= rows && r < top_ + VisibleRows(); ++r) {
    std::string special;
    display_row::Row row;
    std::string line;
    if (BuildTextRow(r, &special, &row)) line = special.empty() ? row.text.substr(1) : special;
    line.erase(line.find_last_not_of(' ') + 1);
    if (r > top_) shown += "\r\n";
    shown += line;
  }
  return shown;
}

// Rows of 16 bytes: the offset label, then the line from the horizontal position; a rule in
// the text colour under the marked row. Rows not loaded yet are left blank.
void TextView::PaintBinary(HDC dc) {
  HGDIOBJ oldFont = SelectObject(dc, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, settings_->ColorBack);
  const uint32_t rows = hex_dump::RowCount(RawBytes());
  for (uint32_t r = top_; r <= rows && r < top_ + VisibleRows() + 1; ++r) {
    int y = int(r - top_) * cellHeight_;
    std::string label = hex_dump::OffsetLabel(r);
    SetTextColor(dc, settings_->ColorLine);
    TextOutA(dc, 0, y, label.data(), int(label.size()));
    std::string line = HexLine(r);
    SetTextColor(dc, settings_->ColorText);
    if (firstColumn_ - 1 < line.size())
      TextOutA(dc, kHexLineCell * cellWidth_, y, line.data() + firstColumn_ - 1, int(line.size() - (firstColumn_ - 1)));
    if (r == markedRow_) {
      RECT rule = {0, y + cellHeight_ - 1, 76 * cellWidth_, y + cellHeight_};
      HBRUSH brush = CreateSolidBrush(settings_->ColorText);
      FillRect(dc, &rule, brush);
      DeleteObject(brush);
    }
  }
  SelectObject(dc, oldFont);
}

// The line is made from the row and the one before it, for a character that starts there.
std::string TextView::HexLine(uint32_t row) {
  if (row == 0 || row > hex_dump::RowCount(RawBytes())) return std::string();
  const uint32_t from = (row - 1) * 16 - (row > 1 ? 16 : 0);
  const uint32_t length = std::min<uint32_t>(RawBytes() - from, 32);
  const uint8_t* bytes = RawSpan(from, length);
  return bytes ? hex_dump::Line(bytes, length, row > 1 ? 2 : 1) : std::string();
}

// The rule under the marked row (ColorLine, across the window) and under the moving end of
// the selection (ColorText).
void TextView::DrawRules(HDC dc, uint32_t row, int y) {
  COLORREF colour;
  if (copyMode_ && row == selEnd_) colour = settings_->ColorText;
  else if (row == markedRow_) colour = settings_->ColorLine;
  else return;
  RECT rule = {0, y + cellHeight_ - 1, clientWidth_, y + cellHeight_};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rule, brush);
  DeleteObject(brush);
}

