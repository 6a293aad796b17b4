/*
 * Opens the system font dialog on one of three font settings, reached through a table of member
 * pointers indexed by FontSetting, and writes the chosen face, height and weight back into the
 * settings. For the list font the choice is measured in a DC of the owner window; when it fails
 * fonts::IsFixedPitch the user may keep it, reopen the dialog or cancel.
 */
#include "filer/app/font_settings.h"

#include <windows.h>
#include <commdlg.h>

#include "core/fixed_pitch.h"
#include "core/settings_record.h"
#include "core/sjis.h"
#include "framework/w_gdi.h"
#include "framework/w_msgbox.h"

const char kFontQuestion[] =
    "指定したフォントは、固定幅フォントでない可能性があります。\n"
    "（名前が固定幅フォントでも、フォントサイズによっては\n"
    "  全角フォント幅にバラツキがある場合があります。）\n\n"
    "このため、Tovak では表示が乱れる可能性があります\n\n"
    "選択したフォントを利用しますか？";
const char kFontQuestionCaption[] = "Tovak フォント設定";

namespace {

// Where each font's settings live, and whether it must lay out as fixed pitch.
struct FontFields {
  char (Settings::*name)[32];
  int32_t Settings::*height;
  uint8_t Settings::*bold;
  bool fixedPitch;
};

// Indexed by static_cast<int>(FontSetting), so the rows must stay in the enum's order: Info, List,
// Tree.
const FontFields kFontFields[] = {
    {&Settings::InfoFontName, &Settings::InfoFontSize, &Settings::InfoFontBold, false},
    {&Settings::ListFontName, &Settings::ListFontSize, &Settings::ListFontBold, true},
    {&Settings::TreeFontName, &Settings::TreeFontSize, &Settings::TreeFontBold, false},
};

// Whether the font lays out as fixed pitch in a DC of the window.
bool FontIsFixedPitch(HWND window, const LOGFONTA& font) {
  W_WinDc dc(window);
  dc.Select(W_Dc::kFont, CreateFontIndirectA(&font), true);
  SIZE w = {}, i = {}, kana = {};
  GetTextExtentPoint32A(dc.Handle(), "W", 1, &w);
  GetTextExtentPoint32A(dc.Handle(), "I", 1, &i);
  // The length is a byte count, and the kana takes two bytes as a double-byte character.
  GetTextExtentPoint32A(dc.Handle(), "あ", 2, &kana);
  return fonts::IsFixedPitch(w.cx, i.cx, kana.cx);
}

}  // namespace

bool ChooseFontSetting(W_Win* owner, FontSetting which, Settings* settings) {
  const FontFields& f = kFontFields[static_cast<int>(which)];
  HWND window = owner ? owner->hwnd : nullptr;
  LOGFONTA font = {};
  sjis::CopyBounded(font.lfFaceName, sizeof font.lfFaceName, settings->*f.name);
  font.lfHeight = settings->*f.height;
  font.lfWeight = settings->*f.bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  for (;;) {
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = window;
    cf.lpLogFont = &font;
    // Vertical-writing faces ("@...") would turn every name of the list on its side.
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS;
    if (!ChooseFontA(&cf)) return false;
    if (f.fixedPitch && !FontIsFixedPitch(window, font)) {
      const int answer = W_MessageBox(window, kFontQuestion, kFontQuestionCaption, MB_YESNOCANCEL | MB_ICONINFORMATION);
      // CF_INITTOLOGFONTSTRUCT makes the reopened dialog start on the font just rejected, since
      // ChooseFontA left that choice in font.
      if (answer == IDNO) continue;
      if (answer != IDYES) return false;
    }
    sjis::CopyBounded(settings->*f.name, sizeof(settings->*f.name), font.lfFaceName);
    settings->*f.height = font.lfHeight;
    // Any weight above FW_MEDIUM counts as bold, so FW_SEMIBOLD (600) is stored as 1 and FW_MEDIUM
    // (500) itself as 0.
    settings->*f.bold = font.lfWeight > FW_MEDIUM ? 1 : 0;
    return true;
  }
}
