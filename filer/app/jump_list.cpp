#include "filer/app/jump_list.h"

#include "core/dir_path.h"
#include "filer/app/popup_menu.h"
#include "framework/w_msgbox.h"

namespace {

// Items of one level; a new column starts every rowsPerColumn items.
HMENU BuildMenu(const std::vector<jump_file::Item>& items, int rowsPerColumn) {
  HMENU menu = CreatePopupMenu();
  int position = 0;
  for (const jump_file::Item& item : items) {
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

int RowsPerColumn() {
  RECT desktop = {0, 0, 640, 480};
  GetWindowRect(GetDesktopWindow(), &desktop);
  const int row = GetSystemMetrics(SM_CYMENU) - 2;
  return row > 0 ? (desktop.bottom - desktop.top) / row : 0;
}

}  // namespace

JumpList::JumpList(std::string configDir) : path_(dirpath::Join(configDir, "Jump.ini")) {}

std::vector<jump_file::Item>& JumpList::Items() {
  if (loaded_) return items_;
  loaded_ = true;
  items_.clear();
  HANDLE f = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return items_;
  std::string bytes;
  char block[4096];
  DWORD n = 0;
  while (ReadFile(f, block, sizeof block, &n, nullptr) && n > 0) bytes.append(block, n);
  CloseHandle(f);
  items_ = jump_file::Parse(bytes);
  return items_;
}

bool JumpList::Save() {
  jump_file::Renumber(&items_);
  const std::string temp = path_ + ".$$$";
  HANDLE f = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const std::string text = jump_file::Format(items_);
  DWORD n = 0;
  bool ok = WriteFile(f, text.data(), DWORD(text.size()), &n, nullptr) && n == text.size();
  ok = CloseHandle(f) && ok;
  if (ok) ok = MoveFileExA(temp.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!ok) DeleteFileA(temp.c_str());
  return ok;
}

std::string JumpList::Choose(HWND owner, POINT at) {
  const std::vector<jump_file::Item>& items = Items();
  if (items.empty()) {
    W_MessageBox(owner, "ディレクトリーが登録されていません", "Error!!", MB_OK | MB_ICONEXCLAMATION);
    return std::string();
  }
  HMENU menu = BuildMenu(items, RowsPerColumn());
  const int chosen = ShowPopupMenu(menu, at);
  DestroyMenu(menu);
  const jump_file::Item* item = jump_file::Find(items, static_cast<uint16_t>(chosen & 0xFFFF));
  return item && !item->group && item->key != '-' ? item->text : std::string();
}
