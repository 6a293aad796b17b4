// "アプリを選択して閲覧" (0xB465): the association menu of a file, and the chosen program started
// on it.
#pragma once
#include <windows.h>

#include <string>

namespace launch {

enum class ChosenView { Started, Cancelled, Failed };

// Shows the menu at the screen point: the programs of the file's group in the association list,
// then the program Windows associates with it. Failed when there was nothing to offer or the
// chosen program did not start.
ChosenView ViewWithChosenProgram(HWND owner, const std::string& file, const std::string& directory, POINT at);

}  // namespace launch
