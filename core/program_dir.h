// The program directory from the executable's full path.
#pragma once
#include <string>
#include <string_view>

namespace program_dir {

// The path cut at its last backslash; a result shorter than 3 characters gets a backslash
// appended, so that a drive root keeps "X:\". Empty when the path has no backslash.
std::string FromModulePath(std::string_view modulePath);

}  // namespace program_dir
