/*
 * Builds the pieces of one file-list line as fixed-cell text, and FormatRow joins them: the mark
 * column, a name field sized by RowStyle, then detail columns chosen by the showItems bits or,
 * outside multi-column mode, a fixed set. FitField pads or cuts every field without splitting a
 * double-byte character, and ShortenPath and the directory end mark build on it. TextColorRole
 * separately picks a colour role from the attribute and class bits.
 */
#include "core/list_row_format.h"

#include <cstdio>

#include "core/sjis.h"

namespace list_row {

// Searches from the end: "archive.tar.gz" gives "archive.tar" and "gz", while ".profile" gives an
// empty base and "profile".
void SplitExtension(std::string_view namePart, std::string_view* base, std::string_view* ext) {
  const size_t dot = sjis::FindLast(namePart, '.');
  if (dot == std::string_view::npos) {
    *base = namePart;
    *ext = std::string_view();
  } else {
    *base = namePart.substr(0, dot);
    *ext = namePart.substr(dot + 1);
  }
}

// A 10-byte ASCII name in 8 cells keeps 7 bytes and one '.'; if the seventh byte starts a
// double-byte character, 6 are kept and two dots follow.
std::string FitField(std::string_view text, int width) {
  if (width <= 0) return std::string();
  const size_t cells = static_cast<size_t>(width);
  if (text.size() <= cells) {
    std::string field(text);
    field.append(cells - text.size(), ' ');
    return field;
  }
  // Too long: '.' ends the field, twice when the cut would split a double-byte character.
  const size_t keep = sjis::CutLength(text, cells - 1);
  std::string field(text.substr(0, keep));
  field.append(cells - keep, '.');
  return field;
}

std::string ShortenPath(std::string_view path, int width) {
  if (width <= 0) return std::string();
  if (path.size() <= static_cast<size_t>(width)) return FitField(path, width);
  constexpr std::string_view kUp = "..\\";
  // Drop one leading level after another (double-byte aware) while the rest is too long.
  std::string_view rest = path;
  // Example: "a\bb\ccc\d.txt" (14 bytes) in 10 cells drops "a\", "bb\" and "ccc\", then stops
  // because "..\d.txt" is 8 bytes. The loop also stops when no separator is left or the separator
  // is the last byte.
  while (kUp.size() + rest.size() > static_cast<size_t>(width)) {
    const size_t separator = sjis::Find(rest, '\\');
    if (separator == std::string_view::npos || separator + 1 >= rest.size()) break;
    rest = rest.substr(separator + 1);
  }
  if (kUp.size() + rest.size() <= static_cast<size_t>(width))
    return FitField(std::string(kUp) + std::string(rest), width);
  // Even the last level does not fit after "..\", so it is shown without the prefix and cut alone.
  return FitField(rest, width);
}

std::string FormatMarkColumn(bool marked, bool searchCursor) {
  if (searchCursor) return marked ? "@>" : "@ ";
  return marked ? "＞" : "  ";
}

namespace {

// Single-column lines always carry the size; multi-column lines carry it only with item 0x2.
bool SizeShown(const RowStyle& style) {
  return !style.multiColumn || (style.showItems & 0x2) != 0;
}

// Puts the first character of the end mark in the last cells of a directory field, blanking
// the lead byte of a double-byte character that the mark would cut in half.
void PutDirEndMark(std::string* field, std::string_view mark) {
  const size_t markLen = sjis::CharLen(mark, 0);
  if (field->size() < markLen) return;
  const size_t pos = field->size() - markLen;
  // A pos on a trail byte means the mark would split a character, so that character's lead byte
  // becomes a space.
  if (pos > 0 && !sjis::IsCharStart(*field, pos)) (*field)[pos - 1] = ' ';
  field->replace(pos, markLen, mark.substr(0, markLen));
}

std::string FormatSize(const RowEntry& entry, const RowStyle& style) {
  char text[64];
  // All three right-align in 10 cells; parentTotal and sizes print without decimals, and a number
  // with more digits widens the field.
  if (entry.isParent())
    sjis::FormatBounded(text, sizeof text, "%10.0lf", style.parentTotal);
  else if (entry.isDirectory())
    sjis::FormatBounded(text, sizeof text, "%10s", "<DIR>");
  else
    sjis::FormatBounded(text, sizeof text, "%10.0lf", entry.size);
  return text;
}

}  // namespace

std::string FormatNameField(const RowEntry& entry, const RowStyle& style) {
  // The default widths give 8 + 3 + 1 + 0 = 12 cells; the split form below (base, '.', extension)
  // has the same total, so both layouts line up.
  const int fieldWidth = style.nameWidth + style.extWidth + 1 + style.nameExtra;
  const std::string name = entry.madeUp ? "(" + std::string(entry.namePart) + ")" : std::string(entry.namePart);
  std::string field = style.pathBeforeName ? FitField(entry.pathPart, style.dirWidth) : std::string();
  if (entry.isParent()) {
    field += FitField(" <..>", fieldWidth);
  } else if (entry.isDirectory()) {
    std::string text = FitField(name, fieldWidth);
    // The end mark is put only when no size column follows, because that column would show
    // "<DIR>".
    if (!style.dirEndMark.empty() && !SizeShown(style)) PutDirEndMark(&text, style.dirEndMark);
    field += text;
  } else if (style.extSeparate) {
    std::string_view base, ext;
    SplitExtension(entry.namePart, &base, &ext);
    field += FitField(base, style.nameWidth + style.nameExtra) + "." + FitField(ext, style.extWidth);
  } else {
    field += FitField(name, fieldWidth);
  }
  if (style.listFile)
    field += " " + (style.wholePath ? ShortenPath(entry.pathPart, style.dirWidth)
                                    : FitField(entry.pathPart, style.dirWidth));
  else if (style.pathField)
    field += " " + FitField(entry.pathPart, style.dirWidth);
  return field;
}

std::string FormatDate(const LocalTime& t, bool keepBothSpaces) {
  char text[64];
  sjis::FormatBounded(text, sizeof text, "%4d-%02d-%02d", t.year, t.month, t.day);
  std::string date(text);
  // The first two year digits become spaces, so only two show; without keepBothSpaces one of those
  // spaces is dropped, leaving 9 bytes.
  date.replace(0, 2, "  ");
  return keepBothSpaces ? date : date.substr(1);
}

std::string FormatTime(const LocalTime& t) {
  char text[64];
  sjis::FormatBounded(text, sizeof text, " %02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::string FormatAttributes(uint32_t attributes) {
  struct Letter {
    uint32_t bit;
    size_t position;
    char letter;
  };
  static constexpr Letter kLetters[] = {
      {kAttrReadOnly, 1, 'R'},  {kAttrHidden, 2, 'H'},    {kAttrSystem, 3, 'S'},
      {kAttrArchive, 4, 'A'},   {kAttrDirectory, 5, 'D'}, {kAttrTemporary, 7, 'T'},
      {kAttrCompressed, 8, 'C'},
  };
  // Position 0 separates the field from the previous one; read-only plus archive gives " R--A-
  // --".
  std::string text = " ----- --";
  for (const Letter& l : kLetters)
    if (attributes & l.bit) text[l.position] = l.letter;
  return text;
}

std::string FormatRow(const RowEntry& entry, const RowStyle& style) {
  std::string line = FormatMarkColumn(entry.marked, style.searchCursor);
  line += FormatNameField(entry, style);
  const uint32_t items = style.showItems;
  // Single-column lines always show size, write date, write time and attributes; multi-column
  // lines show only the selected ones.
  if (style.multiColumn) {
    if (items & 0x2) line += FormatSize(entry, style);
    if (items & 0x10) line += FormatDate(entry.writeTime, false);
    if (items & 0x20) line += FormatTime(entry.writeTime);
  } else {
    line += FormatSize(entry, style);
    line += FormatDate(entry.writeTime, false);
    line += FormatTime(entry.writeTime);
    line += FormatAttributes(entry.attributes);
  }
  if (items & 0x40) line += FormatDate(entry.createTime, true);
  if (items & 0x80) line += FormatTime(entry.createTime);
  if (items & 0x100) line += FormatDate(entry.accessTime, true);
  if (items & 0x200) line += FormatTime(entry.accessTime);
  if (style.multiColumn) {
    if (items & 0x4) line += FormatAttributes(entry.attributes);
  } else if (!entry.isParent() && !entry.shortName.empty() && entry.shortName != entry.namePart) {
    line += "  <";
    line += entry.shortName;
    line += ">";
  }
  return line;
}

std::string_view TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

ColorRole TextColorRole(uint32_t attributes, uint32_t classFlags) {
  // The checks run in priority order: a hidden read-only file gets Hidden, a system directory gets
  // System, and an archive bit alone falls through to Normal.
  if (attributes == kAttrNormal && classFlags == 0) return ColorRole::Normal;
  if (attributes & kAttrSystem) return ColorRole::System;
  if (attributes & kAttrHidden) return ColorRole::Hidden;
  if (attributes & kAttrReadOnly) return ColorRole::ReadOnly;
  if (attributes & kAttrDirectory) return ColorRole::Directory;
  if (classFlags & kClassPacked) return ColorRole::Packed;
  if (classFlags & kClassLog) return ColorRole::Log;
  if (classFlags & kClassExe) return ColorRole::Exec;
  // Bit 0x8000 is User01, and each lower bit is the next group: 0x4000 (k = 1) is User02.
  for (int k = 0; k < 12; ++k)
    if (classFlags & (kClassUser01 >> k))
      return static_cast<ColorRole>(static_cast<int>(ColorRole::User01) + k);
  return ColorRole::Normal;
}

}  // namespace list_row
