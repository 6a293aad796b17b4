// Geometry of the file list: field widths from the settings and the listing's length maxima,
// rows and columns for a client size, scroll ranges, keeping the cursor in view, and the
// arithmetic of the cursor, column and page moves. Pure integers, so the window and the
// tests share one implementation.
#pragma once
#include <cstdint>

namespace list_layout {

enum class ListingKind { Directory = 1, Archive = 2, ListFile = 3 };

// Bits of the set of shown items.
constexpr uint32_t kShowName = 0x1;
constexpr uint32_t kShowSize = 0x2;
constexpr uint32_t kShowAttributes = 0x4;
constexpr uint32_t kShowDate = 0x10;
constexpr uint32_t kShowTime = 0x20;
constexpr uint32_t kShowCreateDate = 0x40;
constexpr uint32_t kShowCreateTime = 0x80;
constexpr uint32_t kShowAccessDate = 0x100;
constexpr uint32_t kShowAccessTime = 0x200;
constexpr uint32_t kShowOnePerLine = 0x1000;

// Archive and list-file listings, and directory listings with one entry per line, show one
// entry per line; only a plain directory listing is laid out in several columns.
bool IsMultiColumn(ListingKind kind, uint32_t showItems);

struct WidthSettings {
  bool fileLenAuto = true;
  int fileHeadLen = 14;
  int fileExtLen = 4;
  int logDirLen = 24;
  bool hasDirEndMark = true;  // the directory end mark is not empty
};

// The length maxima of a listing that the widths depend on.
struct ListingMaxima {
  int maxBaseLen = 0;     // longest base name among non-directories
  int maxExtLen = 0;      // longest extension among non-directories
  int maxTailLen = 0;     // longest name part of all entries
  int maxDirPrefix = 0;   // longest path part (offset of the name part)
  int currentDirLen = 0;  // length of the current directory (list files)
  bool shortNamesDiffer = false;  // an entry other than the parent has a different short name
  int treeWidth = 0;      // archive tree presentation: the longest shown name part
};

struct FieldWidths {
  int nameWidth = 8;
  int extWidth = 3;
  // List files and archives with a directory column or the path before the name: that
  // column; archives shown as a tree: the cells the name field gains.
  int dirWidth = 12;
  int lineWidth = 22;
};

FieldWidths ComputeFieldWidths(ListingKind kind, uint32_t showItems, int archivePathMode,
                               const WidthSettings& settings, const ListingMaxima& maxima);

// Layout state of one file list. Indexes of entries are 1-based, as the cursor is.
class ListView {
 public:
  // Inputs.
  int count = 0;
  bool multiColumn = true;
  int lineWidth = 22;  // characters per entry
  // Derived from the client size.
  int rows = 1;
  int columns = 1;
  int hRange = 0;  // multi-column: columns beyond the window; one-column: characters
  int vRange = 0;  // one-column: lines beyond the window
  // Position.
  int cursor = 1;
  int firstColumn = 0;  // multi-column: leftmost column; one-column: sideways offset
  int topLine = 0;      // one-column: 0-based top line

  // Recomputes rows, columns and ranges for a client area; leftMargin and topMargin are in
  // pixels. Resets the scroll position and brings the cursor back into view.
  void Resize(int clientWidth, int clientHeight, int lineHeight, int charWidth, int leftMargin,
              int topMargin);
  // Recomputes columns and ranges for the last client size after count, lineWidth or the
  // kind of view changed; the scroll position is kept within the new ranges.
  void UpdateRanges();

  int FirstVisible() const;
  int LastVisible() const;
  bool IsVisible(int index) const { return index >= FirstVisible() && index <= LastVisible(); }

  // Scrolls so that the cursor is on screen without empty columns (lines) at the end.
  // Returns the number of columns (lines) scrolled, negative to the left (up).
  int EnsureCursorVisible();
  // After a scroll position was set directly: moves the cursor into the visible range.
  void ClampCursorToVisible();

  // Targets of the moves; 0 when the cursor stays. wrap: the move may wrap around.
  int UpTarget(bool wrap) const;
  int DownTarget(bool wrap) const;
  int PreviousColumnTarget(bool wrap) const;  // multi-column only
  int NextColumnTarget(bool wrap) const;      // multi-column only
  // Page moves set the scroll position and return the new cursor (always an entry when the
  // listing is not empty). halfPage applies to one-column views.
  int PageDown(bool halfPage);
  int PageUp(bool halfPage);

  // One-column views: sideways scroll by delta characters within 0 … hRange. Returns whether
  // the offset changed.
  bool ScrollSideways(int delta);
  // Sets the scroll position from a scroll box (columns or lines), clamped.
  void ScrollTo(int position);

  // The entry under a client point, or 0.
  int IndexAt(int x, int y, int leftMargin, int topMargin, int lineHeight, int charWidth) const;

  // Where entry index is drawn: column and row on screen (column 0 in one-column views).
  struct Cell {
    int column;
    int row;
  };
  Cell CellOf(int index) const;

  int clientChars = 0;  // width of the client area in characters, without the left margin
};

}  // namespace list_layout
