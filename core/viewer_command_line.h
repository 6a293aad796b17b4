// The command line of the viewer: words separated by blanks, a few options, and file names
// (a name in double quotes may contain blanks).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"

namespace viewer_cmdline {

// Longest file name taken from the line; a longer one is left out rather than cut (the cut
// name could name another file).
constexpr size_t kMaxNameBytes = 1020;

struct Options {
  bool hasRect = false;  // "/P=l,t,r,b" with a right edge above 0
  cmdline::Rect rect;
  bool maximize = false;  // "/MX"
  bool minimize = false;  // "/MN"
  bool pictures = false;  // "/G"
  std::vector<std::string> names;
};

// Options may be spelled with "/" or "-" and in either case.
Options Parse(std::string_view line);

}  // namespace viewer_cmdline
