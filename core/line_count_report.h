// The line-count plug-in's counting and its report lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace line_count {

// The LF bytes of a block: a line counts when it ends in LF.
uint32_t LineFeeds(const char* data, size_t size);

// "%-20s    %6lu Lines\r\n": the name in 20 columns (never cut), the count in 6 (wider when needed).
std::string CountLine(std::string_view name, unsigned long count);
// "%-20s    error\r\n".
std::string ErrorLine(std::string_view name);
// The empty line and the "Total" line after the lines of marked files.
std::string TotalLines(unsigned long total);
// "Directory Error\r\n%s\r\n".
std::string DirectoryErrorText(std::string_view directory);

}  // namespace line_count
