/*
 * Moves ViewerSettings in and out of the dialog controls through tables of member pointers: kFlags
 * pairs check boxes with byte flags, and kTexts pairs edit boxes with 304-char fields. SetupDialog
 * fills the controls from the copy. OK runs TakeFields, which validates the kanji-check length
 * before it writes anything, then reads every control, clamps the numbers and calls
 * LimitViewerSettings. The colour and font buttons write to the copy at once. The editor buttons
 * only fill an edit box, which is read on OK.
 */
#include "viewer/settings_dialog.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/editor_command.h"
#include "core/sjis.h"
#include "framework/w_filedlg.h"
#include "framework/w_msgbox.h"
#include "viewer/viewer_commands.h"

namespace {

// Binds a check box to the byte flag it stores, so setup and reading both loop over one table.
struct FlagControl {
  int id;
  uint8_t ViewerSettings::*field;
};

const FlagControl kFlags[] = {
    {IDC_V_CFG_SAVEPOS, &ViewerSettings::SavePosition},   {IDC_V_CFG_CLOSEEDIT, &ViewerSettings::CloseAndEdit},
    {IDC_V_CFG_LINENUM, &ViewerSettings::LineNum},        {IDC_V_CFG_SHOWCTRL, &ViewerSettings::ShowCtrl},
    {IDC_V_CFG_SCROLLHALF, &ViewerSettings::ScrollHalf},  {IDC_V_CFG_SCROLLBARH, &ViewerSettings::ScrollBarH},
    {IDC_V_CFG_SCROLLBARV, &ViewerSettings::ScrollBarV},  {IDC_V_CFG_AUTOKANJI, &ViewerSettings::AutoKanji},
    {IDC_V_CFG_AUTOGRAPH, &ViewerSettings::AutoGraph},
};

// The array size is part of the member-pointer type, so kTexts accepts only char[304] fields.
// sizeof(settings.*field) is therefore 304 for both the edit limit and the read.
template <size_t N>
struct TextControl {
  int id;
  char (ViewerSettings::*field)[N];
};

const TextControl<304> kTexts[] = {
    {IDC_V_CFG_SPIDIR, &ViewerSettings::SpiDir},
    {IDC_V_CFG_TEXTED, &ViewerSettings::TextEditor},
    {IDC_V_CFG_BINED, &ViewerSettings::BinaryEditor},
    {IDC_V_CFG_GRAPHED, &ViewerSettings::GraphicEditor},
};

// A whole field as a number: blanks around it are allowed, nothing else.
bool FieldNumber(HWND dialog, int id, long* value) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  char rest = 0;
  // The trailing %c must stay unmatched. "12" gives 1, "12x" gives 2, "x" gives 0 and "" gives
  // EOF, so only a lone number passes.
  return sscanf(text, " %ld %c", value, &rest) == 1;
}

void SetNumber(HWND dialog, int id, long value) {
  char text[32];
  snprintf(text, sizeof text, "%ld", value);
  SetDlgItemTextA(dialog, id, text);
}

}  // namespace

ViewerSettingsDialog::ViewerSettingsDialog(W_Win* parent, const ViewerSettings& current)
    : W_ModalDlg("DialogSetConfig", parent), settings(current) {}

void ViewerSettingsDialog::SetupDialog() {
  for (const FlagControl& f : kFlags) CheckDlgButton(hwnd, f.id, settings.*f.field ? BST_CHECKED : BST_UNCHECKED);
  for (const auto& t : kTexts) {
    // The limit is one less than the field, so the text and its terminating null always fit.
    SendDlgItemMessageA(hwnd, t.id, EM_LIMITTEXT, sizeof(settings.*t.field) - 1, 0);
    SetDlgItemTextA(hwnd, t.id, settings.*t.field);
  }
  // AutoRet wins when both flags are set; when neither is set, the "none" button is selected.
  int ret = settings.AutoRet ? IDC_V_CFG_RET_AUTO : settings.ManuRet ? IDC_V_CFG_RET_MANU : IDC_V_CFG_RET_NONE;
  CheckRadioButton(hwnd, IDC_V_CFG_RET_NONE, IDC_V_CFG_RET_MANU, ret);
  // Only the low two bits pick among the four buttons; for example, UseSpi 6 checks SPI0 + 2.
  CheckRadioButton(hwnd, IDC_V_CFG_SPI0, IDC_V_CFG_SPI3, IDC_V_CFG_SPI0 + (settings.UseSpi & 3));
  SetNumber(hwnd, IDC_V_CFG_RETLEN, settings.RetLen);
  SetNumber(hwnd, IDC_V_CFG_SCROLLLINE, long(settings.ScrollLine));
  SetNumber(hwnd, IDC_V_CFG_TAB1, settings.TabSize1);
  SetNumber(hwnd, IDC_V_CFG_TAB2, settings.TabSize2);
  SetNumber(hwnd, IDC_V_CFG_CHKKNJLEN, settings.ChkKnjLen);
}

bool ViewerSettingsDialog::TakeFields() {
  long chk = 0;
  // This check runs before any field is taken, so a rejected OK leaves the copy unchanged and the
  // dialog open.
  if (!FieldNumber(hwnd, IDC_V_CFG_CHKKNJLEN, &chk)) {
    W_MessageBox(hwnd, "漢字コード判定字数を入力してください", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (chk < 5120) {
    W_MessageBox(hwnd, "漢字コード判定字数は 5120 文字以上にしてください", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Values above 0x7FFFFFFF, which are possible where long is 64-bit, are cut to the int32_t
  // maximum.
  settings.ChkKnjLen = int32_t(std::min(chk, 0x7FFFFFFFL));
  for (const FlagControl& f : kFlags) settings.*f.field = IsDlgButtonChecked(hwnd, f.id) == BST_CHECKED;
  for (const auto& t : kTexts) GetDlgItemTextA(hwnd, t.id, settings.*t.field, sizeof(settings.*t.field));
  settings.AutoRet = IsDlgButtonChecked(hwnd, IDC_V_CFG_RET_AUTO) == BST_CHECKED;
  settings.ManuRet = IsDlgButtonChecked(hwnd, IDC_V_CFG_RET_MANU) == BST_CHECKED;
  // If no button is checked, UseSpi keeps its previous value.
  for (int k = 0; k < 4; ++k)
    if (IsDlgButtonChecked(hwnd, IDC_V_CFG_SPI0 + k) == BST_CHECKED) settings.UseSpi = k;
  long value = 0;
  // Fields that do not read as numbers keep their values; the limits apply to all.
  if (FieldNumber(hwnd, IDC_V_CFG_RETLEN, &value)) settings.RetLen = int32_t(std::clamp(value, -1L, 70000L));
  if (FieldNumber(hwnd, IDC_V_CFG_SCROLLLINE, &value)) settings.ScrollLine = uint32_t(std::clamp(value, 0L, 100L));
  if (FieldNumber(hwnd, IDC_V_CFG_TAB1, &value)) settings.TabSize1 = int32_t(std::clamp(value, -1L, 10000L));
  if (FieldNumber(hwnd, IDC_V_CFG_TAB2, &value)) settings.TabSize2 = int32_t(std::clamp(value, -1L, 10000L));
  LimitViewerSettings(&settings);
  return true;
}

void ViewerSettingsDialog::ChooseColour(uint32_t* colour) {
  // Static, so the custom colours persist across calls and across dialogs.
  static COLORREF custom[16];
  CHOOSECOLORA choice = {};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = hwnd;
  choice.rgbResult = *colour;
  choice.lpCustColors = custom;
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  // Keeps only the low 24 bits, the RGB part of the COLORREF.
  if (ChooseColorA(&choice)) *colour = choice.rgbResult & 0xFFFFFF;
}

void ViewerSettingsDialog::ChooseFontFace() {
  LOGFONTA font = {};
  font.lfHeight = settings.FontSize;
  font.lfCharSet = SHIFTJIS_CHARSET;
  sjis::CopyBounded(font.lfFaceName, sizeof font.lfFaceName, settings.FontName);
  CHOOSEFONTA choice = {};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = hwnd;
  choice.lpLogFont = &font;
  choice.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontA(&choice)) return;
  // Reached only when the user confirmed a font; its face name and height replace the settings.
  sjis::CopyBounded(settings.FontName, sizeof settings.FontName, font.lfFaceName);
  settings.FontSize = font.lfHeight;
}

void ViewerSettingsDialog::ChooseEditor(int field, const char* title) {
  char path[W_FileDlg::kNameSize] = {};
  W_OpenDlg dialog(hwnd, "実行ファイル\0*.exe\0", title);
  if (!dialog.Execute(path, sizeof path)) return;
  std::string command = editor_command::ForProgram(path);
  // A command that would not fit the setting is not put in cut.
  if (command.size() < sizeof settings.TextEditor) SetDlgItemTextA(hwnd, field, command.c_str());
  else MessageBeep(0);
}

int ViewerSettingsDialog::OnCommand(int id, int notifyCode, LRESULT* messageResult) {
  switch (id) {
    case IDOK:
      // When the check fails, the dialog stays open with its fields as typed.
      if (!TakeFields()) return 1;
      result = IDOK;
      Destroy();
      return 1;
    case IDC_V_CFG_COLOR_TEXT: ChooseColour(&settings.ColorText); return 1;
    case IDC_V_CFG_COLOR_CTRL: ChooseColour(&settings.ColorCtrl); return 1;
    case IDC_V_CFG_COLOR_BACK: ChooseColour(&settings.ColorBack); return 1;
    case IDC_V_CFG_COLOR_LINE: ChooseColour(&settings.ColorLine); return 1;
    case IDC_V_CFG_FONT: ChooseFontFace(); return 1;
    case IDC_V_CFG_TEXTED_REF: ChooseEditor(IDC_V_CFG_TEXTED, "ﾃｷｽﾄｴﾃﾞｨﾀｰの選択"); return 1;
    case IDC_V_CFG_BINED_REF: ChooseEditor(IDC_V_CFG_BINED, "ﾊﾞｲﾅﾘｴﾃﾞｨﾀｰの選択"); return 1;
    case IDC_V_CFG_GRAPHED_REF: ChooseEditor(IDC_V_CFG_GRAPHED, "画像ｴﾃﾞｨﾀｰの選択"); return 1;
    default: return W_ModalDlg::OnCommand(id, notifyCode, messageResult);
  }
}
