/*
 * Collects the top-level windows that accept dropped files and lists their captions in a popup
 * menu. The chosen window is sent a WM_DROPFILES block built from the paths.
 */
#include "filer/app/drop_open.h"

#include <algorithm>

#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/popup_menu.h"
#include "filer/list/file_drop_data.h"
#include "framework/w_msgbox.h"

namespace launch {

namespace {

// skip holds the two windows to leave out, and found collects the matches in enumeration order.
struct Search {
  HWND skip[2];
  std::vector<HWND> found;
};

// Always returns TRUE so enumeration continues. It passes over skipped, hidden, captionless
// windows and those without WS_EX_ACCEPTFILES.
BOOL CALLBACK AddTarget(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<Search*>(search);
  if (window == s->skip[0] || window == s->skip[1] || !IsWindowVisible(window)) return TRUE;
  if (!(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) || GetWindowTextLengthA(window) == 0) return TRUE;
  s->found.push_back(window);
  return TRUE;
}

// The caption as a menu label: '&' doubled so that it shows as written.
std::string Label(HWND window) {
  char caption[256] = {};
  GetWindowTextA(window, caption, sizeof caption);
  std::string label;
  const std::string_view text(caption);
  // Steps one Shift-JIS character at a time, so a trail byte that happens to equal '&' is not
  // doubled. For example, "A&B" becomes "A&&B".
  for (size_t i = 0; i < text.size();) {
    const size_t n = sjis::CharLen(text, i);
    if (n == 1 && text[i] == '&') label += '&';
    label.append(text.substr(i, n));
    i += n;
  }
  return label;
}

}  // namespace

std::vector<HWND> DropTargets(HWND self) {
  // GA_ROOT turns a child handle into its top-level window, so that the window is skipped too. A
  // null self leaves the second slot null.
  Search search = {{OwnMainWindow(), self ? GetAncestor(self, GA_ROOT) : nullptr}, {}};
  EnumWindows(AddTarget, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool DropOnChosenWindow(HWND owner, const std::vector<std::string>& paths, POINT at) {
  std::vector<HWND> targets = DropTargets(owner);
  if (targets.empty()) {
    W_MessageBox(owner, "ドロップを受け付ける動作中のアプリがありません", "Message!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Keeps only as many targets as there are popup ids; any extra windows are dropped from the
  // menu.
  targets.resize(std::min<size_t>(targets.size(), kLastPopupMenuId - kFirstPopupMenuId + 1));
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < targets.size(); ++i) AppendMenuA(menu, MF_STRING, kFirstPopupMenuId + i, Label(targets[i]).c_str());
  const int chosen = ShowPopupMenu(menu, at);
  DestroyMenu(menu);
  // A cancelled or out-of-range choice still returns true, because targets were offered.
  if (chosen < kFirstPopupMenuId || chosen >= kFirstPopupMenuId + static_cast<int>(targets.size())) return true;
  HWND target = targets[static_cast<size_t>(chosen - kFirstPopupMenuId)];
  // The receiver frees the block; when the message cannot be posted it is freed here.
  HGLOBAL block = MakeDropBlock(paths);
  if (block && !PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) GlobalFree(block);
  // The target is brought forward even if the block could not be made or posted.
  SetForegroundWindow(target);
  return true;
}

}  // namespace launch
