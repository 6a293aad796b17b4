// Splitting configuration text into lines: a line ends at LF, and one CR at its end is not
// part of it. A last line without LF counts; the empty rest after a final LF does not.
// Lines have no length limit.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace text_lines {

// Calls fn(line) for every line of bytes in order.
template <typename Fn>
void ForEach(std::string_view bytes, Fn fn) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
}

// Every line of bytes, in order.
inline std::vector<std::string_view> All(std::string_view bytes) {
  std::vector<std::string_view> lines;
  ForEach(bytes, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

}  // namespace text_lines
