/*
 * Edits a copy of the active key map in a modal dialog. The category list picks a key block and
 * the Shift and Ctrl boxes pick a plane. Together with the selected key they give the slot whose
 * command the group combo and the command list show. Choosing a command binds it at once and
 * refreshes the key list. CustomizeKeys makes the copy the active map and saves it only on OK.
 */
#include "filer/app/key_customize_dialog.h"

#include "core/key_binding_text.h"
#include "core/key_layout.h"
#include "core/keymap_name.h"
#include "core/sjis.h"
#include "filer/app/key_dialog_ids.h"
#include "filer/app/keymap.h"
#include "framework/w_filedlg.h"
#include "framework/w_msgbox.h"

namespace {

// The explicit \0 ends the pattern, and the literal's own terminator adds the second null that
// ends the filter list.
const char kKeyFilter[] = "キーマップファイル (*.key)\0*.key\0";
const char kSaveFilter[] = "キーマップファイル名 (*.key  拡張子は入力省略可)\0*.key\0";
const char kShippedQuestion[] =
    "バージョンアップ時にキーマップファイルを誤って上書きしないように\n"
    "別名でのキーマップファイルの保存をお勧めします。\n\n【 %s 】\n\n別名で保存しますか？";

// The common dialogs, opening in the program directory.
class KeyFileOpenDlg : public W_OpenDlg {
 public:
  KeyFileOpenDlg(HWND owner, const char* dir) : W_OpenDlg(owner, kKeyFilter) {
    // Only the pointer is stored, so dir must stay valid while the dialog runs; both callers pass
    // programDir_.
    record_.lpstrInitialDir = dir;
  }
};

class KeyFileSaveDlg : public W_SaveDlg {
 public:
  KeyFileSaveDlg(HWND owner, const char* dir) : W_SaveDlg(owner, kSaveFilter, "キーマップ保存") {
    record_.lpstrInitialDir = dir;
  }
};

LRESULT ItemMessage(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

}  // namespace

KeyCustomizeDlg::KeyCustomizeDlg(W_Win* parent, const KeyMap& map, const char* programDir,
                                 const char* fileName)
    : W_ModalDlg("DialogSetKey", parent), map_(map) {
  // A null directory or file name is stored as empty.
  sjis::CopyBounded(programDir_, sizeof programDir_, programDir ? programDir : "");
  sjis::CopyBounded(fileName_, sizeof fileName_, fileName ? fileName : "");
}

void KeyCustomizeDlg::SetupDialog() {
  for (size_t b = 0; b < kKeyBlockCount; ++b)
    ItemMessage(hwnd, IDC_KEY_CATEGORIES, LB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>(GetKeyBlock(b).category));
  ItemMessage(hwnd, IDC_KEY_CATEGORIES, LB_SETCURSEL, 0);
  for (size_t g = 0; g < table_.GroupCount(); ++g)
    ItemMessage(hwnd, IDC_KEY_GROUPS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table_.Group(g).heading));
  // One tab stop, at 70 dialog template units, for the lines of the key list.
  int tabStop = 70;
  ItemMessage(hwnd, IDC_KEY_KEYS, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  FillKeys(0);
  ShowFileName();
}

int KeyCustomizeDlg::Plane() const {
  return PlaneOf(IsDlgButtonChecked(hwnd, IDC_KEY_SHIFT) == BST_CHECKED,
                 IsDlgButtonChecked(hwnd, IDC_KEY_CTRL) == BST_CHECKED);
}

size_t KeyCustomizeDlg::Category() const {
  LRESULT sel = ItemMessage(hwnd, IDC_KEY_CATEGORIES, LB_GETCURSEL);
  // When nothing is selected or the index is out of range, this falls back to the first category.
  return sel >= 0 && sel < static_cast<LRESULT>(kKeyBlockCount) ? static_cast<size_t>(sel) : 0;
}

int KeyCustomizeDlg::SelectedKey() const {
  LRESULT sel = ItemMessage(hwnd, IDC_KEY_KEYS, LB_GETCURSEL);
  // -1 when no key is selected or the index is past the block.
  return sel >= 0 && sel < GetKeyBlock(Category()).size ? static_cast<int>(sel) : -1;
}

void KeyCustomizeDlg::FillKeys(int select) {
  const KeyBlock& block = GetKeyBlock(Category());
  int plane = Plane();
  // Redraw is off while the list is refilled, then turned back on and the list repainted.
  ItemMessage(hwnd, IDC_KEY_KEYS, WM_SETREDRAW, FALSE);
  ItemMessage(hwnd, IDC_KEY_KEYS, LB_RESETCONTENT);
  for (int k = 0; k < block.size; ++k) {
    char line[256];
    FormatKeyBinding(line, sizeof line, table_, block, plane, k, map_.Command(block.Slot(plane, k)));
    ItemMessage(hwnd, IDC_KEY_KEYS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  // A select of block.size or more falls back to 0. -1 passes through and leaves no key selected.
  ItemMessage(hwnd, IDC_KEY_KEYS, LB_SETCURSEL, select < block.size ? select : 0);
  ItemMessage(hwnd, IDC_KEY_KEYS, WM_SETREDRAW, TRUE);
  InvalidateRect(GetDlgItem(hwnd, IDC_KEY_KEYS), nullptr, TRUE);
  ShowBindingOfSelectedKey();
}

// Points the command picker at the command of the selected key.
void KeyCustomizeDlg::ShowBindingOfSelectedKey() {
  int key = SelectedKey();
  // With no key selected, kCmdNone is looked up.
  CommandId id = key < 0 ? kCmdNone : map_.Command(GetKeyBlock(Category()).Slot(Plane(), key));
  size_t group = 0, entry = 0;
  // A command missing from the table shows the first group, and no entry is selected in it.
  if (!table_.Find(id, &group, &entry)) group = 0;
  ItemMessage(hwnd, IDC_KEY_GROUPS, CB_SETCURSEL, group);
  FillCommands(group, id);
}

void KeyCustomizeDlg::FillCommands(size_t group, CommandId select) {
  const CommandGroup& g = table_.Group(group);
  ItemMessage(hwnd, IDC_KEY_COMMANDS, LB_RESETCONTENT);
  int selected = -1;
  for (size_t e = 0; e < g.count; ++e) {
    ItemMessage(hwnd, IDC_KEY_COMMANDS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g.entries[e].label));
    if (g.entries[e].id == select) selected = static_cast<int>(e);
  }
  // -1 when the command is not in this group, which leaves no entry selected.
  ItemMessage(hwnd, IDC_KEY_COMMANDS, LB_SETCURSEL, selected);
}

void KeyCustomizeDlg::BindSelectedCommand() {
  int key = SelectedKey();
  LRESULT group = ItemMessage(hwnd, IDC_KEY_GROUPS, CB_GETCURSEL);
  LRESULT entry = ItemMessage(hwnd, IDC_KEY_COMMANDS, LB_GETCURSEL);
  // Every index is checked against the table before it is used, so a stale selection binds
  // nothing.
  if (key < 0 || group < 0 || group >= static_cast<LRESULT>(table_.GroupCount()) || entry < 0 ||
      entry >= static_cast<LRESULT>(table_.Group(group).count))
    return;
  map_.Bind(GetKeyBlock(Category()).Slot(Plane(), key), table_.Group(group).entries[entry].id);
  // Refills with the same key selected, so its line shows the new command.
  FillKeys(key);
}

void KeyCustomizeDlg::ShowFileName() { SetDlgItemTextA(hwnd, IDC_KEY_FILE_NAME, fileName_); }

void KeyCustomizeDlg::LoadFile() {
  char path[W_FileDlg::kNameSize];
  sjis::CopyBounded(path, sizeof path, "*.key");
  KeyFileOpenDlg dialog(hwnd, programDir_);
  if (!dialog.Execute(path, sizeof path)) return;
  // fileName_ changes only after the map has loaded.
  if (!LoadKeyMap(&map_, path, true, hwnd)) return;
  sjis::CopyBounded(fileName_, sizeof fileName_, path);
  ShowFileName();
  FillKeys(SelectedKey());
}

void KeyCustomizeDlg::SaveAs() {
  char typed[W_FileDlg::kNameSize] = {};
  KeyFileSaveDlg dialog(hwnd, programDir_);
  // Sized like fileName_ so that the saved path always fits when it is copied there.
  char path[sizeof fileName_];
  // The dialog asked about the name as typed; the completed name ("mykeys" -> "mykeys.key")
  // may be another existing file, asked about here. No offers the dialog again.
  do {
    if (!dialog.Execute(typed, sizeof typed)) return;
    if (!MakeKeyMapSaveName(path, sizeof path, programDir_, typed)) {
      W_MessageBox(hwnd, "キーマップファイルが開けません", "Message!", MB_ICONEXCLAMATION);
      return;
    }
  } while (!sjis::EqualNoCase(path, typed) && !W_ConfirmOverwrite(hwnd, path));
  if (!SaveKeyMap(map_, path, hwnd)) return;
  sjis::CopyBounded(fileName_, sizeof fileName_, path);
  ShowFileName();
}

bool KeyCustomizeDlg::ConfirmOk() {
  // A name other than the shipped map's lets OK close the dialog at once.
  if (!IsShippedKeyMapName(fileName_)) return true;
  char question[1024];
  sjis::FormatBounded(question, sizeof question, kShippedQuestion, "config\\Tovak.key");
  if (W_MessageBox(hwnd, question, "Tovak Key Custmize", MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return true;
  // Yes keeps the dialog open and posts Save As; No lets OK close it.
  PostMessageA(hwnd, WM_COMMAND, IDC_KEY_SAVE_AS, 0);
  return false;
}

int KeyCustomizeDlg::OnCommand(int id, int notifyCode, LRESULT* result) {
  switch (id) {
    case IDC_KEY_CATEGORIES:
      if (notifyCode == LBN_SELCHANGE) FillKeys(0);
      return 1;
    case IDC_KEY_KEYS:
      if (notifyCode == LBN_SELCHANGE) ShowBindingOfSelectedKey();
      return 1;
    case IDC_KEY_SHIFT:
    case IDC_KEY_CTRL:
      if (notifyCode == BN_CLICKED) FillKeys(SelectedKey());
      return 1;
    case IDC_KEY_GROUPS:
      if (notifyCode == CBN_SELCHANGE) {
        LRESULT group = ItemMessage(hwnd, IDC_KEY_GROUPS, CB_GETCURSEL);
        // kCmdNone leaves no entry selected in the newly chosen group.
        if (group >= 0) FillCommands(static_cast<size_t>(group), kCmdNone);
      }
      return 1;
    case IDC_KEY_COMMANDS:
      if (notifyCode == LBN_SELCHANGE) BindSelectedCommand();
      return 1;
    case IDC_KEY_LOAD:
      LoadFile();
      return 1;
    case IDC_KEY_SAVE_AS:
      SaveAs();
      return 1;
    case IDOK:
      // ConfirmOk returns false when Save As was chosen instead, and the dialog then stays open.
      if (!ConfirmOk()) return 1;
      break;
  }
  return W_ModalDlg::OnCommand(id, notifyCode, result);
}

bool CustomizeKeys(W_Win* parent, const char* programDir, char* keyMapFile, size_t size) {
  KeyCustomizeDlg dialog(parent, ActiveKeyMap(), programDir, keyMapFile);
  if (!dialog.Create() || dialog.result != IDOK) return false;
  // The active map is replaced only on OK. It is saved to the name the dialog ended with, and that
  // name is copied back to the caller's buffer, cut to size.
  ActiveKeyMap() = dialog.Map();
  SaveKeyMap(ActiveKeyMap(), dialog.FileName(), parent ? parent->hwnd : nullptr);
  sjis::CopyBounded(keyMapFile, size, dialog.FileName());
  return true;
}
