/*
 * Computes the character widths of a listing's fields from the settings and the length maxima.
 * ListView then keeps rows, columns, scroll ranges and the 1-based cursor consistent with each
 * other. In multi-column views entries fill each column from top to bottom, and firstColumn counts
 * the columns scrolled off to the left. In one-column views topLine counts the lines scrolled off,
 * and firstColumn is a sideways offset in characters. Resize derives rows and clientChars, then
 * calls UpdateRanges and EnsureCursorVisible, so count, multiColumn and lineWidth need to be set
 * first.
 */
#include "core/list_layout.h"

#include <algorithm>

namespace list_layout {

bool IsMultiColumn(ListingKind kind, uint32_t showItems) {
  return kind == ListingKind::Directory && (showItems & kShowOnePerLine) == 0;
}

namespace {

// Widths of the optional detail items, in the order of the bits.
struct ItemWidth {
  uint32_t bit;
  int multiColumn;  // width in a multi-column view
  int oneColumn;    // width added in a one-column view (0: part of the fixed 37)
};
// Each row gives a shown-item bit, its width in a multi-column view, and what it adds in a
// one-column view.
constexpr ItemWidth kItemWidths[] = {
    {kShowSize, 10, 0},       {kShowAttributes, 9, 0},  {kShowDate, 9, 0},
    {kShowTime, 9, 0},        {kShowCreateDate, 10, 10}, {kShowCreateTime, 9, 9},
    {kShowAccessDate, 10, 10}, {kShowAccessTime, 9, 9},
};

// Size, date, time and attributes, always shown one entry per line.
constexpr int kOneColumnFixedItems = 37;
constexpr int kShortNameWidth = 17;  // "  <" + 12 + ">" + room
constexpr int kArchiveItems = 59;

}  // namespace

FieldWidths ComputeFieldWidths(ListingKind kind, uint32_t showItems, int archivePathMode,
                               const WidthSettings& settings, const ListingMaxima& maxima) {
  const bool multi = IsMultiColumn(kind, showItems);
  // One-column views always show the size, so only a multi-column view can hide it.
  const bool sizeShown = (showItems & kShowSize) != 0 || !multi;
  FieldWidths w;
  if (settings.fileLenAuto) {
    // Auto widths start from the longest base name and extension, each capped by its setting.
    w.nameWidth = std::min(maxima.maxBaseLen, settings.fileHeadLen);
    w.extWidth = std::min(maxima.maxExtLen, settings.fileExtLen);
    // When some name part is at least as long as both fields plus the dot, the name field takes
    // room from it. With maxima 6/3/20 and settings 14/4: 6+3+1 ≤ 20, so the name becomes min(14,
    // 16) = 14 and the extension min(5, 4) = 4.
    if (w.nameWidth + w.extWidth + 1 <= maxima.maxTailLen) {
      w.nameWidth = std::min(settings.fileHeadLen, maxima.maxTailLen - maxima.maxExtLen - 1);
      w.extWidth = std::min(maxima.maxTailLen - w.nameWidth - 1, settings.fileExtLen);
      if (settings.hasDirEndMark && !sizeShown) w.nameWidth += 1;
    }
    // Whatever the maxima, the fields are at least 8 and 3 wide.
    w.nameWidth = std::max(w.nameWidth, 8);
    w.extWidth = std::max(w.extWidth, 3);
  } else {
    w.nameWidth = settings.fileHeadLen;
    w.extWidth = settings.fileExtLen;
  }
  // The +1 is the dot between name and extension.
  w.lineWidth = w.nameWidth + w.extWidth + 1;

  if (kind == ListingKind::ListFile) {
    // The list-file directory column is the current directory plus the longest prefix, capped by
    // logDirLen and at least 1, and adds 4 more cells to the line.
    w.dirWidth = std::max(1, std::min(maxima.currentDirLen + maxima.maxDirPrefix, settings.logDirLen));
    w.lineWidth += w.dirWidth + 4;
  } else if (kind == ListingKind::Archive) {
    w.lineWidth += kArchiveItems;
    // Mode 0 puts the path before the name, mode 1 caps it at logDirLen and adds one cell, and any
    // other mode uses the tree width.
    if (archivePathMode == 0) {
      // The path before the name, and two blanks between them.
      w.dirWidth = maxima.maxDirPrefix + 2;
      w.lineWidth += w.dirWidth;
    } else if (archivePathMode == 1) {
      w.dirWidth = std::min(maxima.maxDirPrefix, settings.logDirLen);
      w.lineWidth += w.dirWidth + 1;
    } else {
      w.dirWidth = maxima.treeWidth;
      w.lineWidth += maxima.treeWidth;
    }
  }

  // Multi-column: the optional items plus 3. One-column listings other than archives get the fixed
  // 37, the extra date and time widths, the short name field when short names differ, and 1 more.
  // For example, a directory with size only: 14+4+1 = 19, plus 10 and 3 gives 32.
  if (multi) {
    for (const ItemWidth& item : kItemWidths)
      if (showItems & item.bit) w.lineWidth += item.multiColumn;
    w.lineWidth += 3;
  } else if (kind != ListingKind::Archive) {
    w.lineWidth += kOneColumnFixedItems;
    for (const ItemWidth& item : kItemWidths)
      if (showItems & item.bit) w.lineWidth += item.oneColumn;
    if (maxima.shortNamesDiffer) w.lineWidth += kShortNameWidth;
    w.lineWidth += 1;
  }
  return w;
}

void ListView::Resize(int clientWidth, int clientHeight, int lineHeight, int charWidth,
                      int leftMargin, int topMargin) {
  // There is always at least one row, even when the client is shorter than a line or lineHeight is
  // 0.
  rows = lineHeight > 0 ? std::max(1, (clientHeight - topMargin) / lineHeight) : 1;
  clientChars = charWidth > 0 ? std::max(0, (clientWidth - leftMargin) / charWidth) : 0;
  firstColumn = 0;
  topLine = 0;
  UpdateRanges();
  EnsureCursorVisible();
}

void ListView::UpdateRanges() {
  const int width = std::max(1, lineWidth);
  if (multiColumn) {
    // columns can be 0 when one entry is wider than the client. With count 25, rows 10 and columns
    // 2: 20 < 25, so hRange = 3 - 2 = 1.
    columns = clientChars / width;
    hRange = columns * rows < count ? (count + rows - 1) / rows - columns : 0;
    vRange = 0;
    topLine = 0;
  } else {
    columns = 1;
    // The range is the line's excess over the client plus 3. A line of 80 in a client of 60 gives
    // 23, and a line exactly as wide as the client still gives 3.
    hRange = std::max(0, width - clientChars + 3);
    vRange = std::max(0, count - rows);
    topLine = std::clamp(topLine, 0, vRange);
  }
  firstColumn = std::clamp(firstColumn, 0, hRange);
}

int ListView::FirstVisible() const {
  // With rows 10 and firstColumn 2 the first visible entry is 21.
  return multiColumn ? rows * firstColumn + 1 : topLine + 1;
}

int ListView::LastVisible() const {
  return multiColumn ? std::min((firstColumn + columns) * rows, count)
                     : std::min(topLine + rows, count);
}

int ListView::EnsureCursorVisible() {
  if (multiColumn) {
    const int old = firstColumn;
    // last is the rightmost shown column, counted as one column even when none fits.
    int last = firstColumn + std::max(columns, 1) - 1;
    while (firstColumn > 0 && cursor <= rows * firstColumn) --firstColumn, --last;
    while (cursor > rows * (last + 1)) ++firstColumn, ++last;
    // No empty columns at the right while there is something to the left.
    while (count <= rows * last && firstColumn >= 1) --firstColumn, --last;
    return firstColumn - old;
  }
  const int old = topLine;
  if (cursor - 1 < topLine) topLine = cursor - 1;
  if (cursor - 1 > topLine + rows - 1) topLine = cursor - rows;
  while (topLine >= 1 && topLine + rows > count) --topLine;
  topLine = std::max(0, topLine);
  return topLine - old;
}

void ListView::ClampCursorToVisible() {
  if (count == 0) return;
  // The std::max keeps the range valid when LastVisible falls below FirstVisible, for example with
  // no whole column shown. The second clamp keeps the cursor inside the list.
  cursor = std::clamp(cursor, FirstVisible(), std::max(FirstVisible(), LastVisible()));
  cursor = std::clamp(cursor, 1, count);
}

int ListView::UpTarget(bool wrap) const {
  if (count == 0) return 0;
  if (cursor > 1) return cursor - 1;
  // A wrap goes to the last entry only when there is more than one; 0 means the cursor stays.
  return wrap && count > 1 ? count : 0;
}

int ListView::DownTarget(bool wrap) const {
  if (count == 0) return 0;
  if (cursor < count) return cursor + 1;
  return wrap && count > 1 ? 1 : 0;
}

int ListView::PreviousColumnTarget(bool wrap) const {
  if (count == 0) return 0;
  if (cursor - rows >= 1) return cursor - rows;
  if (!wrap || count <= rows) return 0;
  // The same row in the last column, or the last entry when that column is short.
  const int k = count % rows != 0 ? (count / rows) * rows : count - rows;
  return std::min(k + cursor, count);
}

int ListView::NextColumnTarget(bool wrap) const {
  if (count == 0) return 0;
  if (cursor + rows <= count) return cursor + rows;
  if (count <= rows) return 0;
  const int lastColumnLength = count % rows != 0 ? count % rows : rows;
  // Even without wrap, a cursor in an earlier column whose row the short last column lacks goes to
  // the last entry. With count 25 and rows 10, cursor 17 goes to 25.
  if (cursor <= count - lastColumnLength) return count;  // the last column is short
  if (!wrap) return 0;
  // From the last column the wrap keeps the row: cursor 23 with rows 10 goes to 3.
  return cursor % rows != 0 ? cursor % rows : rows;
}

int ListView::PageDown(bool halfPage) {
  if (count == 0) return 0;
  if (multiColumn) {
    // A page moves one screenful of entries, rows*columns. firstColumn is capped at the last
    // entry's column, (count-1)/rows, minus columns - 1. With count 95, rows 10 and columns 3, the
    // cap is 7.
    const int target = cursor + rows * std::max(columns, 1);
    // A page past the end returns the last entry and leaves the scroll position as it is.
    if (target > count) return count;
    firstColumn = std::min(firstColumn + columns, std::max(0, (count - 1) / rows - columns + 1));
    return target;
  }
  const int step = halfPage ? std::max(1, rows / 2) : rows;
  const int target = cursor + step;
  if (target > count) return count;
  // topLine never goes past count - rows, so the last page is full.
  topLine = std::min(topLine + step, std::max(0, count - rows));
  return target;
}

int ListView::PageUp(bool halfPage) {
  if (count == 0) return 0;
  if (multiColumn) {
    const int target = cursor - rows * std::max(columns, 1);
    // A page before the first entry lands on entry 1 with the view scrolled fully left.
    if (target < 1) {
      firstColumn = 0;
      return 1;
    }
    firstColumn = std::max(0, firstColumn - columns);
    return target;
  }
  const int step = halfPage ? std::max(1, rows / 2) : rows;
  const int target = cursor - step;
  if (target < 1) return 1;
  topLine = std::max(0, topLine - step);
  return target;
}

bool ListView::ScrollSideways(int delta) {
  const int old = firstColumn;
  firstColumn = std::clamp(firstColumn + delta, 0, hRange);
  return firstColumn != old;
}

void ListView::ScrollTo(int position) {
  // position means columns in multi-column views and lines in one-column views.
  if (multiColumn)
    firstColumn = std::clamp(position, 0, hRange);
  else
    topLine = std::clamp(position, 0, vRange);
}

int ListView::IndexAt(int x, int y, int leftMargin, int topMargin, int lineHeight,
                      int charWidth) const {
  // Points above the top margin, or below the last shown row, hit no entry.
  if (y < topMargin || lineHeight <= 0) return 0;
  const int row = (y - topMargin) / lineHeight;
  if (row >= rows) return 0;
  int index;
  if (multiColumn) {
    const int columnWidth = lineWidth * charWidth;
    if (x < leftMargin || columnWidth <= 0) return 0;
    // The entry is FirstVisible plus the column under x times rows plus the row. With lineWidth 20
    // and charWidth 8 (160 px), x - leftMargin = 330 gives column 2, so rows 10 and row 4 give 1 +
    // 20 + 4 = 25.
    index = FirstVisible() + (x - leftMargin) / columnWidth * rows + row;
  } else {
    index = FirstVisible() + row;
  }
  return index <= count ? index : 0;
}

ListView::Cell ListView::CellOf(int index) const {
  // The column is counted from firstColumn, so an entry scrolled off gives a negative or too-large
  // column. Index 25 with rows 10 and firstColumn 1 gives column 1, row 4.
  if (multiColumn) return {(index - 1) / rows - firstColumn, (index - 1) % rows};
  return {0, index - 1 - topLine};
}

}  // namespace list_layout
