/*
 * Holds the viewer's modal dialogs. Each fills its controls in SetupDialog. On its ending command
 * it copies the controls into public fields (text, matchCase, row, chosen) and into result, then
 * calls Destroy, so the caller reads those fields once the dialog has ended. Any other command
 * goes on to W_ModalDlg::OnCommand.
 */
#include "viewer/viewer_dialogs.h"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "framework/w_msgbox.h"
#include "viewer/viewer_commands.h"

namespace {

// Same bound of 1020 that TextView::SetFindText cuts the search text to.
constexpr int kFindTextLimit = 1020;
// Eight characters hold any 32-bit hexadecimal address, such as ffffffff.
constexpr int kJumpTextLimit = 8;

std::string ItemText(HWND dialog, int id) {
  // Four more than the find limit and zero-filled, so the longest text the field allows still ends
  // in a terminator; the jump field shares this buffer.
  char text[kFindTextLimit + 4] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The whole text must be the number: blanks around it are allowed, nothing else.
bool ParseNumber(const std::string& text, bool hex, unsigned long* value) {
  // A character after the number makes sscanf return 2, so "12a" fails while " 12 " returns 1;
  // empty or blank text returns EOF, which is not 1 either.
  char rest = 0;
  return sscanf(text.c_str(), hex ? " %lx %c" : " %lu %c", value, &rest) == 1;
}

}  // namespace

FindDialog::FindDialog(W_Win* parent, const std::string& initial, bool initialCase)
    : W_ModalDlg("DialogFind", parent), text(initial), matchCase(initialCase) {}

void FindDialog::SetupDialog() {
  SendDlgItemMessageA(hwnd, IDC_V_FIND_TEXT, EM_LIMITTEXT, kFindTextLimit, 0);
  SetDlgItemTextA(hwnd, IDC_V_FIND_TEXT, text.c_str());
  CheckDlgButton(hwnd, IDC_V_FIND_CASE, matchCase ? BST_CHECKED : BST_UNCHECKED);
}

int FindDialog::OnCommand(int id, int notifyCode, LRESULT* messageResult) {
  if (id == IDOK) id = IDC_V_FIND_DOWN;  // Enter in the field searches down
  // Cancel and every other control go on to the base class.
  if (id != IDC_V_FIND_DOWN && id != IDC_V_FIND_UP) return W_ModalDlg::OnCommand(id, notifyCode, messageResult);
  text = ItemText(hwnd, IDC_V_FIND_TEXT);
  matchCase = IsDlgButtonChecked(hwnd, IDC_V_FIND_CASE) == BST_CHECKED;
  // The button id is the result, so the caller tells the search direction from it.
  result = id;
  Destroy();
  return 1;
}

JumpDialog::JumpDialog(W_Win* parent, bool hexAddress) : W_ModalDlg("DialogJump", parent), hexAddress_(hexAddress) {}

void JumpDialog::SetupDialog() {
  SendDlgItemMessageA(hwnd, IDC_V_JUMP_TEXT, EM_LIMITTEXT, kJumpTextLimit, 0);
  // Only binary data replaces the label; decimal keeps the one in the template.
  if (hexAddress_) SetDlgItemTextA(hwnd, IDC_V_JUMP_LABEL, "16進数ｱﾄﾞﾚｽ(L)");
}

int JumpDialog::OnCommand(int id, int notifyCode, LRESULT* messageResult) {
  if (id != IDOK) return W_ModalDlg::OnCommand(id, notifyCode, messageResult);
  unsigned long value = 0;
  if (!ParseNumber(ItemText(hwnd, IDC_V_JUMP_TEXT), hexAddress_, &value)) {
    W_MessageBox(hwnd, "入力が不適切です", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  // Address 0x35 (53) gives 53 / 16 + 1 = 4, the hex dump row of bytes 48 to 63, the same rule
  // Search uses for a hit. A decimal 0 stays 0 here, and JumpTo clamps it to row 1.
  row = hexAddress_ ? uint32_t(value / 16 + 1) : uint32_t(value);
  result = IDOK;
  Destroy();
  return 1;
}

SelectFileDialog::SelectFileDialog(W_Win* parent, std::vector<std::string> names, size_t current)
    : W_ModalDlg("DialogSelectFile", parent), names_(std::move(names)), current_(current) {}

void SelectFileDialog::SetupDialog() {
  for (const std::string& name : names_) SendDlgItemMessageA(hwnd, IDC_V_SELECT_LIST, LB_ADDSTRING, 0, LPARAM(name.c_str()));
  // current_ counts from 1 and 0 selects nothing, while LB_SETCURSEL counts from 0.
  if (current_ >= 1) SendDlgItemMessageA(hwnd, IDC_V_SELECT_LIST, LB_SETCURSEL, current_ - 1, 0);
}

int SelectFileDialog::OnCommand(int id, int notifyCode, LRESULT* messageResult) {
  bool doubleClick = id == IDC_V_SELECT_LIST && notifyCode == LBN_DBLCLK;
  if (id != IDOK && !doubleClick) return W_ModalDlg::OnCommand(id, notifyCode, messageResult);
  LRESULT index = SendDlgItemMessageA(hwnd, IDC_V_SELECT_LIST, LB_GETCURSEL, 0, 0);
  // With no item selected, LB_ERR gives 0.
  chosen = index == LB_ERR ? 0 : size_t(index) + 1;
  result = IDOK;
  Destroy();
  return 1;
}

AboutDialog::AboutDialog(W_Win* parent, int unkanjVersion) : W_ModalDlg("DialogAbout", parent), unkanjVersion_(unkanjVersion) {}

void AboutDialog::SetupDialog() {
  char text[64];
  // Hundredths become a version: 152 shows as "Ver.1.52".
  if (unkanjVersion_ > 0) snprintf(text, sizeof text, "UNKANJ.DLL  Ver.%.2lf", unkanjVersion_ / 100.0);
  else snprintf(text, sizeof text, "UNKANJ.DLL  不使用");
  SetDlgItemTextA(hwnd, IDC_V_ABOUT_UNKANJ, text);
}

void KeyHelpDialog::SetupDialog() {
  static const char kKeys[] =
      "↑ / Ctrl+E\t\t上へｽｸﾛｰﾙ\r\n"
      "↓ / Ctrl+X / Space\t下へｽｸﾛｰﾙ\r\n"
      "← / Ctrl+S\t\t左へｽｸﾛｰﾙ\r\n"
      "→ / Ctrl+D\t\t右へｽｸﾛｰﾙ\r\n"
      "Ctrl+↑ / Ctrl+W / PageUp\t1画面上へ\r\n"
      "Ctrl+↓ / Ctrl+Z / PageDown\t1画面下へ\r\n"
      "T / Ctrl+← / Home\t先頭行へ\r\n"
      "B / Ctrl+→ / End\t最終行へ\r\n"
      "Shift+移動ｷｰ\t\tｺﾋﾟｰﾓｰﾄﾞで選択範囲を広げる\r\n"
      "Ctrl+PageUp / Ctrl+Shift+↑\t前のﾌｧｲﾙ\r\n"
      "Ctrl+PageDown / Ctrl+Shift+↓\t次のﾌｧｲﾙ\r\n"
      "S\t\t一覧でﾌｧｲﾙを選ぶ\r\n"
      "A\t\tﾀﾌﾞ文字数を切替\r\n"
      "R\t\t画面右で折り返し\r\n"
      "Ctrl+R\t\t指定字数で折り返し\r\n"
      "Ctrl+T / Ctrl+B / Ctrl+G\tﾃｷｽﾄ / ﾊﾞｲﾅﾘ / 画像ﾓｰﾄﾞ\r\n"
      "Ctrl+K\t\t漢字ｺｰﾄﾞ変換\r\n"
      "F / N / P\t\t検索 / 次検索 / 前検索\r\n"
      "J\t\tｼﾞｬﾝﾌﾟ\r\n"
      "L\t\t末尾を追跡 (入/切)\r\n"
      "C / Ctrl+C\t\tｺﾋﾟｰﾓｰﾄﾞ / ｺﾋﾟｰ\r\n"
      "Shift+Enter\t\tｴﾃﾞｨﾀｰを起動\r\n"
      "Enter / Esc\t\t終了\r\n"
      "F1\t\tﾍﾙﾌﾟ\r\n";
  SetDlgItemTextA(hwnd, IDC_V_KEYHELP_TEXT, kKeys);
}

SpiInfoDialog::SpiInfoDialog(W_Win* parent, std::string text)
    : W_ModalDlg("DialogSpiInfo", parent), text_(std::move(text)) {
  // The focus starts in the text field.
  startFocusId = IDC_V_SPIINFO_TEXT;
}

void SpiInfoDialog::SetupDialog() {
  SetDlgItemTextA(hwnd, IDC_V_SPIINFO_TEXT, text_.c_str());
  // Places the caret at the start with nothing selected.
  SendDlgItemMessageA(hwnd, IDC_V_SPIINFO_TEXT, EM_SETSEL, 0, 0);
}
