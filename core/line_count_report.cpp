/*
 * Counts the LF bytes of a block and formats the line-count report. Every report line ends in CR
 * LF.
 */
#include "core/line_count_report.h"

#include <cstdio>
#include <cstring>

namespace line_count {

namespace {

// The name padded with blanks to 20 columns.
std::string NameField(std::string_view name) {
  std::string field(name);
  // Names longer than 20 bytes are kept whole and push the count to the right.
  if (field.size() < 20) field.append(20 - field.size(), ' ');
  return field;
}

}  // namespace

uint32_t LineFeeds(const char* data, size_t size) {
  uint32_t count = 0;
  const char* const end = data + size;
  // memchr jumps to the next LF, and the loop step counts it and moves past it. For "a\nb\n" the
  // count is 2; for "a\nb" it is 1, because a last line without an LF is not counted.
  for (const char* p = data; p < end; ++p, ++count) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!p) break;
  }
  return count;
}

std::string CountLine(std::string_view name, unsigned long count) {
  char number[32];
  // "%6lu" pads to six columns but prints wider numbers whole.
  std::snprintf(number, sizeof number, "%6lu", count);
  return NameField(name) + "    " + number + " Lines\r\n";
}

std::string ErrorLine(std::string_view name) { return NameField(name) + "    error\r\n"; }

std::string TotalLines(unsigned long total) { return "\r\n" + CountLine("Total", total); }

std::string DirectoryErrorText(std::string_view directory) {
  return "Directory Error\r\n" + std::string(directory) + "\r\n";
}

}  // namespace line_count
