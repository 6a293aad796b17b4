/*
 * Finds the executable's directory by cutting its path at the last backslash, found with a
 * Shift-JIS-aware search.
 */
#include "core/program_dir.h"

#include "core/sjis.h"

namespace program_dir {

std::string FromModulePath(std::string_view modulePath) {
  size_t cut = sjis::FindLast(modulePath, '\\');
  if (cut == std::string_view::npos) return std::string();
  std::string dir(modulePath.substr(0, cut));
  // A root path such as "C:\x.exe" cuts to "C:", so its backslash is put back.
  if (dir.size() < 3) dir += '\\';
  return dir;
}

}  // namespace program_dir
