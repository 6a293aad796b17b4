/*
 * Helpers for the rename, letter case and time stamp dialogs that treat Shift-JIS text by whole
 * characters: case changes, the rename selection, reading the numeric time fields and the failure
 * report text.
 */
#include "core/entry_edit_rules.h"

#include "core/sjis.h"

namespace entry_edit {

namespace {

std::string ChangeCase(std::string_view name, bool upper) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); i += sjis::CharLen(out, i)) {
    // Only single-byte characters change, so a trail byte in the letter range stays as it is.
    if (sjis::CharLen(out, i) != 1) continue;
    char& c = out[i];
    if (upper && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

bool ReadUnsigned(std::string_view text, uint32_t* value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // At most 9 digits keeps v below 1,000,000,000, so it cannot overflow; empty or all-blank text
  // fails.
  if (text.empty() || text.size() > 9) return false;
  uint32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + uint32_t(c - '0');
  }
  *value = v;
  return true;
}

}  // namespace

std::string UpperName(std::string_view name) { return ChangeCase(name, true); }
std::string LowerName(std::string_view name) { return ChangeCase(name, false); }

size_t SelectionEnd(std::string_view name, bool keepExtension) {
  if (!keepExtension) return name.size();
  // The last '.' wins: for "a.tar.gz" the selection ends before ".gz".
  const size_t dot = sjis::FindLast(name, '.');
  return dot == std::string_view::npos ? name.size() : dot;
}

TimeRowCheck ReadTimeRow(const std::string texts[7], TimeRow* row) {
  // Stops at the first bad field, leaving the earlier fields already written into row.
  for (int i = 0; i < 7; ++i)
    if (!ReadUnsigned(texts[i], &row->field[i])) return TimeRowCheck::kBadField;
  return row->field[0] < 1982 ? TimeRowCheck::kYearTooEarly : TimeRowCheck::kOk;
}

std::string FailureReport(std::string_view headline, const std::vector<std::string>& paths) {
  std::string text(headline);
  text += "\n";
  for (size_t i = 0; i < paths.size() && i < kListedFailures; ++i) text += "\n" + paths[i];
  // With 12 paths, 10 are listed and a last line gives the 2 more.
  if (paths.size() > kListedFailures) text += "\nほか " + std::to_string(paths.size() - kListedFailures) + " 個";
  return text;
}

}  // namespace entry_edit
