// The lines of the association menu ("アプリを選択して閲覧"): the programs of the file's group, the
// group's viewer and editor marked, then the program Windows associates with the file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/association_file.h"

namespace association_menu {

struct Line {
  std::string label;
  int program;  // index into the group's programs; -1 for the program Windows associates
};

// group may be null (no group takes the file); windowsProgram is the full path Windows gives
// for the file, empty for none. '&' in names is doubled so that it shows as written.
std::vector<Line> Lines(const association_file::Group* group, std::string_view windowsProgram);

}  // namespace association_menu
