/*
 * Keeps the jump tree of Jump.ini in the configuration directory in memory, read on first use or
 * on Reload. The tree is shown as a pop-up menu whose command identifiers are the items' ids. The
 * free functions reach the list owned by this process's main window, so that dialogs can show the
 * menu and put its choice into a directory field.
 */
#include "filer/app/jump_list.h"

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/main_window.h"
#include "filer/app/popup_menu.h"
#include "filer/app/process_state.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"

namespace {

static_assert(jump_file::kFirstId == kFirstPopupMenuId &&
                  jump_file::kFirstId + jump_file::kMaxItems - 1 == kLastPopupMenuId,
              "the jump items fill the identifiers of the pop-up menu");

// Items of one level; a new column starts every rowsPerColumn items. Items numbered beyond the
// pop-up menu's identifiers are left out: they could not be chosen.
HMENU BuildMenu(const std::vector<jump_file::Item>& items, int rowsPerColumn) {
  HMENU menu = CreatePopupMenu();
  int position = 0;
  for (const jump_file::Item& item : items) {
    // break stops at the first item numbered past the range, so the items after it on this level
    // are left out as well.
    if (item.id > kLastPopupMenuId) break;
    // With rowsPerColumn 30, the items at positions 30, 60 and so on start new columns; 0 keeps
    // everything in one column. Each submenu counts its own positions.
    const UINT breakFlag = position > 0 && rowsPerColumn > 0 && position % rowsPerColumn == 0 ? MF_MENUBARBREAK : 0;
    ++position;
    if (item.key == '-') {
      AppendMenuA(menu, MF_SEPARATOR | breakFlag, 0, nullptr);
    } else if (item.group) {
      AppendMenuA(menu, MF_POPUP | MF_STRING | breakFlag, reinterpret_cast<UINT_PTR>(BuildMenu(item.children, rowsPerColumn)),
                  jump_file::MenuLabel(item).c_str());
    } else {
      AppendMenuA(menu, MF_STRING | breakFlag, item.id, jump_file::MenuLabel(item).c_str());
    }
  }
  return menu;
}

constexpr char kMenuLimitText[] = "ジャンプメニューに出せるのは先頭の %u 項目までです";

int RowsPerColumn() {
  // The 640x480 default stays when GetWindowRect fails.
  RECT desktop = {0, 0, 640, 480};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const int row = GetSystemMetrics(SM_CYMENU) - 2;
  // For example, a desktop 1080 high with a menu row of 20 gives row 18 and 60 rows per column. A
  // row of zero or less gives 0, meaning no column breaks.
  return row > 0 ? (desktop.bottom - desktop.top) / row : 0;
}

}  // namespace

JumpList::JumpList(std::string configDir) : path_(dirpath::Join(configDir, "Jump.ini")) {}

void JumpList::Reload() {
  // loaded_ is set even when the file cannot be read. The tree is then empty and is not read again
  // until the next Reload.
  loaded_ = true;
  items_.clear();
  std::string bytes;
  if (ReadWholeFile(path_.c_str(), &bytes)) items_ = jump_file::Parse(bytes);
}

std::vector<jump_file::Item>& JumpList::Items() {
  if (!loaded_) Reload();
  return items_;
}

bool JumpList::Save() {
  // Renumber runs before Format so that the written ids match the menu's identifiers.
  jump_file::Renumber(&items_);
  return ReplaceFileContent(path_.c_str(), jump_file::Format(items_));
}

namespace {

JumpList* OwnJumpList() {
  TovakMainWin* main = OwnMainWin();
  return main ? main->jumps() : nullptr;
}

}  // namespace

bool JumpMenuAvailable() { return OwnJumpList() != nullptr; }

std::string ChooseJump(HWND owner, POINT at) {
  JumpList* jumps = OwnJumpList();
  return jumps ? jumps->Choose(owner, at) : std::string();
}

bool ChooseJumpIntoField(HWND dialog, int fieldId) {
  HWND field = GetDlgItem(dialog, fieldId);
  if (!field) return false;
  RECT r;
  GetWindowRect(field, &r);
  // The menu opens at the field's top-left corner in screen coordinates.
  const std::string chosen = ChooseJump(dialog, POINT{r.left, r.top});
  if (chosen.empty()) return false;
  char text[kPathBufferSize];
  sjis::CopyBounded(text, sizeof text, chosen);
  SetWindowTextA(field, text);
  return true;
}

std::string JumpList::Choose(HWND owner, POINT at) {
  // A copy: a reload posted by another instance can run while the menu is up.
  const std::vector<jump_file::Item> items = Items();
  if (items.empty()) {
    W_MessageBox(owner, "ディレクトリーが登録されていません", "Error!!", MB_OK | MB_ICONEXCLAMATION);
    return std::string();
  }
  // This is only a warning: the menu is still shown, and BuildMenu drops the items past the
  // identifier range.
  if (jump_file::CountItems(items) > jump_file::kMaxItems) {
    char text[96];
    sjis::FormatBounded(text, sizeof text, kMenuLimitText, static_cast<unsigned>(jump_file::kMaxItems));
    W_MessageBox(owner, text, "Message!", MB_OK | MB_ICONEXCLAMATION);
  }
  HMENU menu = BuildMenu(items, RowsPerColumn());
  const int chosen = ShowPopupMenu(menu, at);
  DestroyMenu(menu);
  // Only the low 16 bits of the result are used. An id that matches no item, a group or a
  // separator gives an empty result.
  const jump_file::Item* item = jump_file::Find(items, static_cast<uint16_t>(chosen & 0xFFFF));
  return item && !item->group && item->key != '-' ? item->text : std::string();
}
