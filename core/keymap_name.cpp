#include "core/keymap_name.h"

#include <string>

#include "core/path_parts.h"
#include "core/sjis.h"

namespace {

constexpr std::string_view kKeyExtension = ".key";
constexpr std::string_view kShippedName = "config\\Tovak.key";

// Whether s ends in suffix, compared without case; the match must start on a character.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  size_t at = s.size() - suffix.size();
  return sjis::IsCharStart(s, at) && sjis::EqualNoCase(s.substr(at), suffix);
}

}  // namespace

bool MakeKeyMapSaveName(char* out, size_t size, std::string_view programDir,
                        std::string_view typed) {
  std::string name(typed);
  if (!EndsWithNoCase(name, kKeyExtension)) name += kKeyExtension;
  if (path_parts::RootLength(name) > 0 || (!name.empty() && (name[0] == '\\' || name[0] == '/'))) {
    if (name.size() + 1 > size) return false;
    sjis::CopyBounded(out, size, name);
    return true;
  }
  return path_parts::JoinPath(out, size, programDir, name);
}

bool IsShippedKeyMapName(std::string_view path) {
  if (!EndsWithNoCase(path, kShippedName)) return false;
  // A whole directory name: "myconfig\Tovak.key" is not the shipped file.
  size_t at = path.size() - kShippedName.size();
  if (at == 0) return true;
  // The byte before may be the trail byte 0x5C of a double-byte character ending the name.
  const char before = path[at - 1];
  return (before == '\\' || before == '/' || before == ':') && sjis::IsCharStart(path, at - 1);
}
