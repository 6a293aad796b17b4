/*
 * Builds a pop-up menu from the file's association group and the Windows program for it, waits for
 * a choice and starts the chosen program on the file.
 */
#include "filer/app/association_chooser.h"

#include <algorithm>
#include <vector>

#include "core/association_menu.h"
#include "filer/app/launch.h"
#include "filer/app/popup_menu.h"

namespace launch {

ChosenView ViewWithChosenProgram(HWND owner, const std::string& file, const std::string& directory, POINT at) {
  const association_file::Group* group = association_file::GroupFor(Associations(owner), file);
  const std::vector<association_menu::Line> lines = association_menu::Lines(group, WindowsProgramFor(file, directory));
  if (lines.empty()) return ChosenView::Failed;
  HMENU menu = CreatePopupMenu();
  // Lines beyond the identifiers the pop-up menu takes could not be chosen: they are left out.
  const size_t shown = std::min<size_t>(lines.size(), kLastPopupMenuId - kFirstPopupMenuId + 1);
  for (size_t i = 0; i < shown; ++i)
    AppendMenuA(menu, MF_STRING, kFirstPopupMenuId + i, lines[i].label.c_str());
  const int chosen = ShowPopupMenu(menu, at);
  DestroyMenu(menu);
  // Any result outside the identifiers given to the shown lines counts as cancelled.
  if (chosen < kFirstPopupMenuId || chosen >= kFirstPopupMenuId + static_cast<int>(shown)) return ChosenView::Cancelled;
  const association_menu::Line& line = lines[static_cast<size_t>(chosen - kFirstPopupMenuId)];
  // A negative program index selects the program Windows associates with the file; any other
  // indexes the group's programs.
  const bool started = line.program < 0 ? OpenWithWindowsProgram(owner, file, directory)
                                        : StartAssociatedProgram(owner, group->programs[static_cast<size_t>(line.program)], file, directory);
  return started ? ChosenView::Started : ChosenView::Failed;
}

}  // namespace launch
