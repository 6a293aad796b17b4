// Rows of key tables built from a record's fields. The macros check at compile time that
// each field has the type its row's format reads and writes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/settings_file.h"

namespace settings_rows {

// A row whose format type differs from the field's declared type fails to compile here, for
// example TOV_ROW_INT on a uint32_t field. Otherwise the offsetof value is narrowed into the row's
// 32-bit offset.
template <typename Expected, typename Actual>
constexpr uint32_t CheckedOffset(size_t offset) {
  static_assert(std::is_same_v<Expected, Actual>, "the field's type does not suit the row's format");
  return uint32_t(offset);
}

template <typename Actual>
constexpr uint32_t TextSize() {
  // Only a char array passes, and its whole byte size, terminator included, becomes the row's
  // size: char x[64] gives 64.
  static_assert(std::is_array_v<Actual> && std::is_same_v<std::remove_extent_t<Actual>, char>,
                "a text row needs a char array");
  return uint32_t(sizeof(Actual));
}

}  // namespace settings_rows

#define TOV_ROW_FIELD(Record, type, name) \
  settings_rows::CheckedOffset<type, decltype(Record::name)>(offsetof(Record, name))
#define TOV_ROW_INT(Record, key, name, def) {kKeyValue, key, "%d", TOV_ROW_FIELD(Record, int32_t, name), 0, def}
#define TOV_ROW_UNSIGNED(Record, key, name, def) \
  {kKeyValue, key, "%u", TOV_ROW_FIELD(Record, uint32_t, name), 0, def}
#define TOV_ROW_COLOR(Record, key, name, def) \
  {kKeyValue, key, "%06lx", TOV_ROW_FIELD(Record, uint32_t, name), 0, def}
// The flag field must be exactly uint8_t, matching the one byte a 'c' row stores.
#define TOV_ROW_FLAG(Record, key, name, def) {kKeyValue, key, "c%hd", TOV_ROW_FIELD(Record, uint8_t, name), 0, def}
// Text rows skip CheckedOffset because TextSize already checks that the field is a char array.
#define TOV_ROW_TEXT(Record, key, name, def) \
  {kKeyValue, key, "%S", uint32_t(offsetof(Record, name)), settings_rows::TextSize<decltype(Record::name)>(), def}
// Rows without a value carry no format, offset, size or default, so only their key text is read or
// written.
#define TOV_ROW_LINE(kind, text) {kind, text, nullptr, 0, 0, nullptr}
#define TOV_ROW_TABLE_END {kKeyTableEnd, nullptr, nullptr, 0, 0, nullptr}
