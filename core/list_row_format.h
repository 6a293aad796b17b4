// The text of one line of the file list: mark column, name field and detail items, laid out
// in fixed character cells for a fixed-pitch font. Shared by the window's drawing and the
// command that copies the whole listing as text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace list_row {

// File attribute bits shown in the attribute column.
constexpr uint32_t kAttrReadOnly = 0x1;
constexpr uint32_t kAttrHidden = 0x2;
constexpr uint32_t kAttrSystem = 0x4;
constexpr uint32_t kAttrDirectory = 0x10;
constexpr uint32_t kAttrArchive = 0x20;
constexpr uint32_t kAttrNormal = 0x80;
constexpr uint32_t kAttrTemporary = 0x100;
constexpr uint32_t kAttrCompressed = 0x800;

// Class bits of an entry.
constexpr uint32_t kClassParent = 0x1;
constexpr uint32_t kClassPacked = 0x2;
constexpr uint32_t kClassLog = 0x4;
constexpr uint32_t kClassExe = 0x8;
constexpr uint32_t kClassUser01 = 0x8000;  // user group k is 0x8000 >> (k - 1), k = 1 … 12

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// What a line shows of one entry.
struct RowEntry {
  std::string_view namePart;   // the name from its last path component on
  std::string_view pathPart;   // the path before it (list files and archives)
  std::string_view shortName;  // 8.3 name; empty when none
  uint32_t attributes = kAttrNormal;
  uint32_t classFlags = 0;
  double size = 0;
  LocalTime writeTime, createTime, accessTime;
  bool marked = false;
  bool madeUp = false;  // an archive directory no member stands for: shown in parentheses
  bool isDirectory() const { return (attributes & kAttrDirectory) != 0; }
  bool isParent() const { return (classFlags & kClassParent) != 0; }
};

struct RowStyle {
  int nameWidth = 8;
  int extWidth = 3;
  int dirWidth = 12;        // list-file listings: the directory field
  bool extSeparate = true;  // base name and extension in their own fields
  bool multiColumn = true;
  bool listFile = false;            // list-file listing: the directory field follows the name
  bool wholePath = false;           // list files: the directory field shortened with "..\"
  bool pathField = false;           // archives: the directory field follows the name
  bool pathBeforeName = false;      // archives: the path in a field of dirWidth before the name
  int nameExtra = 0;                // archives: cells the name field has beyond the name widths
  uint32_t showItems = 0x1;
  std::string_view dirEndMark = "-";  // its first character ends directory fields
  double parentTotal = 0;           // shown as the size of the parent entry
  bool searchCursor = false;        // the cursor line during incremental search
};

// Splits a name part at its last '.' (double-byte aware): base and extension without the
// dot. A name without a dot has an empty extension.
void SplitExtension(std::string_view namePart, std::string_view* base, std::string_view* ext);

// Width of the mark column in bytes and character cells.
constexpr size_t kMarkColumnWidth = 2;

// The whole line: mark column, name field and the shown details (no trailing padding beyond
// the fields). The first kMarkColumnWidth bytes are the mark column.
std::string FormatRow(const RowEntry& entry, const RowStyle& style);

// Pieces of the line, exposed for drawing and tests.
std::string FormatMarkColumn(bool marked, bool searchCursor);
std::string FormatNameField(const RowEntry& entry, const RowStyle& style);
// text in a field of width cells: padded with spaces, or cut with '.' as its last
// character(s) so that no double-byte character is split.
std::string FitField(std::string_view text, int width);
// A path in a field of width cells: leading directory levels are replaced by "..\" until it
// fits; a last level that still does not fit is cut as FitField does.
std::string ShortenPath(std::string_view path, int width);
std::string FormatDate(const LocalTime& t, bool keepBothSpaces);
std::string FormatTime(const LocalTime& t);
std::string FormatAttributes(uint32_t attributes);

// Removes trailing spaces.
std::string_view TrimRight(std::string_view text);

// Colour roles, resolved to colours by the caller from the settings.
enum class ColorRole {
  Normal, System, Hidden, ReadOnly, Directory, Packed, Log, Exec,
  User01, User02, User03, User04, User05, User06, User07, User08, User09, User10, User11, User12,
};
ColorRole TextColorRole(uint32_t attributes, uint32_t classFlags);

}  // namespace list_row
