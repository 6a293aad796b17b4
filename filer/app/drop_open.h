// "動作中のアプリで開く（ドロップオープン）" (0xB466): files handed to a running program as if they
// had been dropped on its window, chosen from a menu of the windows that take dropped files.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace launch {

// The visible top-level windows with a caption that take dropped files, but for the filer's
// own main window and the window self belongs to.
std::vector<HWND> DropTargets(HWND self);

// Shows the targets' captions as a menu at the screen point and drops the paths on the one
// chosen. False when there was no window to offer ("ドロップを受け付ける動作中のアプリがありません").
bool DropOnChosenWindow(HWND owner, const std::vector<std::string>& paths, POINT at);

}  // namespace launch
