// The portable rules of the small per-entry changes: letter case of names, the part of a name
// the rename dialog selects, and reading the time stamp fields.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace entry_edit {

// ASCII letters changed; double-byte characters (their trail bytes included) left as they are.
std::string UpperName(std::string_view name);
std::string LowerName(std::string_view name);

// The end of the selection of the rename dialog: with keepExtension the part before the last
// '.', else (or without a '.') the whole name.
size_t SelectionEnd(std::string_view name, bool keepExtension);

// One row of the time stamp dialog: year, month, day, hour, minute, second, millisecond.
struct TimeRow {
  uint32_t field[7] = {};
};
enum class TimeRowCheck { kOk, kBadField, kYearTooEarly };
// Reads the seven field texts as unsigned decimal numbers (blanks around allowed); a year
// before 1982 cannot be set.
TimeRowCheck ReadTimeRow(const std::string texts[7], TimeRow* row);

// The text of one report for every entry whose attributes or time stamps could not be changed:
// the headline, a blank line and the paths one a line, at most kListedFailures of them and then
// how many more.
constexpr size_t kListedFailures = 10;
std::string FailureReport(std::string_view headline, const std::vector<std::string>& paths);

}  // namespace entry_edit
