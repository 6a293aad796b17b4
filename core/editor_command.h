// The viewer's editor command: the "$" patterns of an editor setting, and the argument
// pattern proposed for an editor program chosen by its file name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace editor_command {

// Replaces "$$" by "$", "$F" by the file name (in double quotes when it holds a blank) and
// "$L" by the line number; the letters after "$" in either case. Other "$" stay as they are.
std::string Expand(std::string_view pattern, std::string_view fileName, int32_t line);

// The editor setting for a chosen program: the path (quoted when it holds a blank) and the
// arguments that suit the program the path ends with (" $F" for any other).
std::string ForProgram(std::string_view path);

}  // namespace editor_command
