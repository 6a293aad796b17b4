/*
 * Keeps a settings record as CRLF text lines, driven by a key table whose rows give a key text, a
 * scanf/printf-style format, and an offset and size into a raw record. ParseConversion turns each
 * format into a value type. StoreValue scans text into the record field, and FormatValue prints
 * the field back. ReadSettingsText hands each line to the first table row whose key text starts
 * it, and WriteSettingsText emits the rows in table order. SettingsFile binds the record to one
 * path in a ConfigStore.
 */
#include "core/settings_file.h"

#include <cstdio>
#include <cstring>

#include "core/sjis.h"
#include "core/text_lines.h"

namespace {

// kFlag is a numeric conversion preceded by 'c'; it lives in a single byte of the record.
enum class ValueType { kNone, kFlag, kText, kSigned, kUnsigned, kHex };

// A scanf/printf conversion of a key table row, taken apart.
struct Conversion {
  ValueType type = ValueType::kNone;
  const char* printFormat = nullptr;  // the format without the flag's 'c'
  size_t width = 0;                   // scan width; 0 = no limit
  char length = 0;                    // 'h', 'l' or 0
};

// Only an exact "%S" is text; otherwise an optional '%', a decimal width, 'h'/'l' letters and one
// of d, i, u, x, X are read. Anything else yields an empty Conversion, so such rows are skipped on
// read and write an empty value. Example: "c%3d" gives kFlag, width 3, printFormat "%3d".
Conversion ParseConversion(const char* format) {
  Conversion c;
  if (!format) return c;
  bool flag = format[0] == 'c';
  const char* p = flag ? format + 1 : format;
  c.printFormat = p;
  if (strcmp(p, "%S") == 0) {
    c.type = ValueType::kText;
    return c;
  }
  if (*p == '%') ++p;
  while (*p >= '0' && *p <= '9') c.width = c.width * 10 + size_t(*p++ - '0');
  while (*p == 'h' || *p == 'l') c.length = *p++;
  switch (*p) {
    case 'd': case 'i': c.type = ValueType::kSigned; break;
    case 'u': c.type = ValueType::kUnsigned; break;
    case 'x': case 'X': c.type = ValueType::kHex; break;
    default: return Conversion{};
  }
  if (flag) c.type = ValueType::kFlag;
  return c;
}

bool IsScanSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 exceeds every base, so the caller's "< base" test stops at any non-digit.
  return 99;
}

// Scans an integer the way scanf's %d, %u and %x do: white space, then within the width an
// optional sign, for hexadecimal an optional "0x", and digits. The value keeps its low 32
// bits. False when there is no digit.
bool ScanInteger(std::string_view text, size_t width, int base, uint32_t* value) {
  size_t i = 0;
  while (i < text.size() && IsScanSpace(text[i])) ++i;
  // The width counts from after the white space, so a sign and "0x" use it up. Example: "  -123"
  // with width 3 yields -12.
  size_t limit = width && i + width < text.size() ? i + width : text.size();
  bool negative = false;
  if (i < limit && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // "0x" is skipped only when a hex digit follows inside the limit, so a lone "0x" scans as 0 and
  // stops at 'x'.
  if (base == 16 && i + 2 < limit && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      DigitValue(text[i + 2]) < 16)
    i += 2;
  uint32_t v = 0;
  size_t digits = 0;
  // Digits past 32 bits wrap modulo 2^32 instead of failing.
  for (; i < limit && DigitValue(text[i]) < base; ++i, ++digits) v = v * uint32_t(base) + uint32_t(DigitValue(text[i]));
  if (digits == 0) return false;
  *value = negative ? 0u - v : v;
  return true;
}

// A text value: leading blanks skipped, ended by CR, LF, NUL or the line's end.
std::string_view TextValue(std::string_view value) {
  size_t start = 0;
  while (start < value.size() && (value[start] == ' ' || value[start] == '\t')) ++start;
  value.remove_prefix(start);
  // The explicit length 3 keeps the NUL in the set. With none of the three found, npos makes
  // substr keep the rest.
  size_t end = value.find_first_of(std::string_view("\r\n\0", 3));
  return value.substr(0, end);
}

void StoreValue(const SettingsKey& row, std::string_view value, void* record) {
  char* field = static_cast<char*>(record) + row.offset;
  Conversion c = ParseConversion(row.format);
  uint32_t scanned = 0;
  switch (c.type) {
    case ValueType::kNone:
      return;
    case ValueType::kText:
      sjis::CopyBounded(field, row.size, TextValue(value));
      return;
    case ValueType::kFlag: {
      // Only the low byte of the scanned number is kept.
      if (ScanInteger(value, c.width, 10, &scanned)) *field = char(scanned & 0xFF);
      return;
    }
    case ValueType::kSigned:
    case ValueType::kUnsigned:
    case ValueType::kHex:
      if (ScanInteger(value, c.width, c.type == ValueType::kHex ? 16 : 10, &scanned))
        memcpy(field, &scanned, sizeof scanned);
      return;
  }
}

std::string FormatValue(const SettingsKey& row, const void* record) {
  const char* field = static_cast<const char*>(record) + row.offset;
  Conversion c = ParseConversion(row.format);
  char buffer[32] = "";
  uint32_t number = 0;
  switch (c.type) {
    case ValueType::kNone:
      return std::string();
    case ValueType::kText:
      // The field need not hold a terminator; strnlen stops at row.size.
      return std::string(field, strnlen(field, row.size));
    case ValueType::kFlag:
      snprintf(buffer, sizeof buffer, "%d", int(static_cast<unsigned char>(*field)));
      return buffer;
    case ValueType::kSigned:
      memcpy(&number, field, sizeof number);
      // The stored bits are sign-extended from 32 bits and passed as long or int to match the
      // row's own length letter.
      if (c.length == 'l')
        snprintf(buffer, sizeof buffer, c.printFormat, long(int32_t(number)));
      else
        snprintf(buffer, sizeof buffer, c.printFormat, int(int32_t(number)));
      return buffer;
    case ValueType::kUnsigned:
    case ValueType::kHex:
      memcpy(&number, field, sizeof number);
      if (c.length == 'l')
        snprintf(buffer, sizeof buffer, c.printFormat, static_cast<unsigned long>(number));
      else
        snprintf(buffer, sizeof buffer, c.printFormat, static_cast<unsigned>(number));
      return buffer;
  }
  return std::string();
}

// The byte count SameSettingsValues compares for non-text rows.
size_t FieldBytes(const SettingsKey& row) {
  switch (ParseConversion(row.format).type) {
    case ValueType::kNone: return 0;
    case ValueType::kFlag: return 1;
    case ValueType::kText: return row.size;
    default: return sizeof(uint32_t);
  }
}

// No separator is required after the key. A key that is a prefix of another key shadows it if it
// comes first in the table.
const SettingsKey* MatchingRow(const SettingsKey* table, std::string_view line) {
  for (const SettingsKey* row = table; row->kind != kKeyTableEnd; ++row) {
    std::string_view key(row->keyText);
    if (line.substr(0, key.size()) == key) return row;
  }
  return nullptr;
}

}  // namespace

// Defaults go through the same scanning as file lines, so a default that fails to scan leaves the
// field as it was.
void ApplySettingsDefaults(const SettingsKey* table, void* record) {
  for (const SettingsKey* row = table; row->kind != kKeyTableEnd; ++row)
    if (row->kind == kKeyValue && row->defaultText) StoreValue(*row, row->defaultText, record);
}

void ReadSettingsText(std::string_view bytes, const SettingsKey* table, void* record) {
  text_lines::ForEach(bytes, [&](std::string_view line) {
    const SettingsKey* row = MatchingRow(table, line);
    // Lines matching end-line rows or rows without a format are ignored.
    if (!row || row->kind == kKeyEndLine || !row->format) return;
    // The writer puts one blank between key text and value; whatever stands there is skipped.
    size_t start = strlen(row->keyText) + 1;
    // A line no longer than the key plus one byte gets an empty value: numbers then stay
    // unchanged.
    StoreValue(*row, start < line.size() ? line.substr(start) : std::string_view(""), record);
  });
}

std::string WriteSettingsText(const SettingsKey* table, const void* record) {
  std::string out;
  for (const SettingsKey* row = table; row->kind != kKeyTableEnd; ++row) {
    // Blank rows give empty lines. Rows without a format are written as the key alone.
    if (row->kind == kKeyBlank) {
      out += "\r\n";
      continue;
    }
    out += row->keyText;
    if (row->format) {
      out += ' ';
      out += FormatValue(*row, record);
    }
    out += "\r\n";
  }
  return out;
}

bool SameSettingsValues(const SettingsKey* table, const void* a, const void* b) {
  for (const SettingsKey* row = table; row->kind != kKeyTableEnd; ++row) {
    if (row->kind != kKeyValue) continue;
    const char* fa = static_cast<const char*>(a) + row->offset;
    const char* fb = static_cast<const char*>(b) + row->offset;
    // Text is compared only up to its terminator, so bytes after it never count as a difference.
    if (ParseConversion(row->format).type == ValueType::kText) {
      if (std::string_view(fa, strnlen(fa, row->size)) != std::string_view(fb, strnlen(fb, row->size))) return false;
    } else if (memcmp(fa, fb, FieldBytes(*row)) != 0) {
      return false;
    }
  }
  return true;
}

SettingsFile::SettingsFile(std::string path, const SettingsKey* table, void* record, ConfigStore& store)
    : path_(std::move(path)), table_(table), record_(record), store_(store) {
  // An empty file is created up front so that a later Read finds it and changes nothing.
  if (!store_.Exists(path_)) store_.WriteAll(path_, std::string_view());
}

bool SettingsFile::Read() {
  std::string bytes;
  // When the store cannot read, the record is untouched. Keys missing from the file keep whatever
  // their fields held, such as the values set by ApplySettingsDefaults.
  if (!store_.ReadAll(path_, &bytes)) return false;
  ReadSettingsText(bytes, table_, record_);
  return true;
}

bool SettingsFile::Write() { return store_.WriteAll(path_, WriteSettingsText(table_, record_)); }
