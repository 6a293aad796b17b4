/*
 * Describes the viewer's settings file as a table of rows, each tying a key text to a
 * ViewerSettings field and its default text. It also supplies the defaults, the range limits and
 * the file's path. SetViewerDefaults zeroes the struct, applies the table's defaults, then sets
 * the window rectangle from the desktop. LimitViewerSettings pulls out-of-range fields back within
 * bounds.
 */
#include "core/viewer_settings.h"

#include <algorithm>
#include <cstring>

#include "core/settings_key_rows.h"
#include "core/sjis.h"

namespace {

// These bind each row to ViewerSettings, so a row gives only its key text, field and default. The
// key texts keep their blanks before '=' exactly as listed.
#define V_INT(key, name, def) TOV_ROW_INT(ViewerSettings, key, name, def)
#define V_UNSIGNED(key, name, def) TOV_ROW_UNSIGNED(ViewerSettings, key, name, def)
#define V_COLOR(key, name, def) TOV_ROW_COLOR(ViewerSettings, key, name, def)
#define V_FLAG(key, name, def) TOV_ROW_FLAG(ViewerSettings, key, name, def)
#define V_TEXT(key, name, def) TOV_ROW_TEXT(ViewerSettings, key, name, def)

// The window rectangle depends on the desktop and is set in code.
const SettingsKey kViewerKeys[] = {
    TOV_ROW_LINE(kKeyHeader, "[TovView.ini]"),
    V_INT("WindowsPosL=", WindowsPosL, nullptr),
    V_INT("WindowsPosR=", WindowsPosR, nullptr),
    V_INT("WindowsPosT=", WindowsPosT, nullptr),
    V_INT("WindowsPosB=", WindowsPosB, nullptr),
    V_FLAG("WindowMaximize=", WindowMaximize, "0"),
    V_FLAG("SavePosition=", SavePosition, "1"),
    V_FLAG("CloseAndEdit =", CloseAndEdit, "1"),
    V_FLAG("AutoRet =", AutoRet, "1"),
    V_FLAG("ManuRet =", ManuRet, "0"),
    V_INT("RetLen =", RetLen, "80"),
    V_FLAG("LineNum =", LineNum, "1"),
    V_FLAG("ShowCtrl =", ShowCtrl, "0"),
    V_UNSIGNED("ScrollLine =", ScrollLine, "2"),
    V_FLAG("ScrollHalf =", ScrollHalf, "0"),
    V_FLAG("ScrollBarH =", ScrollBarH, "1"),
    V_FLAG("ScrollBarV =", ScrollBarV, "1"),
    V_COLOR("ColorText  =", ColorText, "ffffff"),
    V_COLOR("ColorCtrl  =", ColorCtrl, "007f00"),
    V_COLOR("ColorBack  =", ColorBack, "000000"),
    V_COLOR("ColorLine  =", ColorLine, "ffff00"),
    V_FLAG("AutoKanji  =", AutoKanji, "1"),
    V_INT("ChkKnjLen  =", ChkKnjLen, "5120"),
    V_FLAG("AutoGraph  =", AutoGraph, "1"),
    V_INT("UseSpi =", UseSpi, "0"),
    V_TEXT("SpiDir =", SpiDir, nullptr),
    V_TEXT("TextEditor =", TextEditor, "notepad.exe $F"),
    V_TEXT("BinaryEditor =", BinaryEditor, nullptr),
    V_TEXT("GraphicEditor =", GraphicEditor, nullptr),
    V_TEXT("FontName =", FontName, "ＭＳ ゴシック"),
    V_INT("FontSize =", FontSize, "-16"),
    V_INT("TabSize1 =", TabSize1, "8"),
    V_INT("TabSize2 =", TabSize2, "4"),
    V_TEXT("FindStr  =", FindStr, nullptr),
    TOV_ROW_LINE(kKeyEndLine, "-- end of TovView.ini --"),
    TOV_ROW_TABLE_END,
};

}  // namespace

const SettingsKey* ViewerKeyTable() { return kViewerKeys; }

void SetViewerDefaults(ViewerSettings* settings, const ScreenRect& desktop) {
  // Every field starts at zero before the table's defaults go in, including fields whose row gives
  // no default.
  memset(settings, 0, sizeof *settings);
  ApplySettingsDefaults(kViewerKeys, settings);
  // For a desktop of 0,0,1920,1080: L = 160, R = 1760, T = 33 and B = 1047, using integer
  // division.
  int32_t width = desktop.right - desktop.left, height = desktop.bottom - desktop.top;
  settings->WindowsPosL = desktop.left + width / 12;
  settings->WindowsPosR = desktop.right - width / 12;
  settings->WindowsPosT = desktop.top + height / 32;
  settings->WindowsPosB = desktop.bottom - height / 32;
}

void LimitViewerSettings(ViewerSettings* s) {
  s->RetLen = std::clamp(s->RetLen, 1, 65536);
  // ScrollLine is unsigned, so the bounds are unsigned too.
  s->ScrollLine = std::clamp(s->ScrollLine, 1u, 20u);
  s->TabSize1 = std::max(s->TabSize1, 1);
  s->TabSize2 = std::max(s->TabSize2, 1);
  // Only a lower bound applies, the table's default of 5120; larger values stay.
  s->ChkKnjLen = std::max(s->ChkKnjLen, 5120);
  // An out-of-range UseSpi is reset to 0 rather than clamped to the nearer end.
  if (s->UseSpi < 0 || s->UseSpi > 3) s->UseSpi = 0;
}

std::string ViewerSettingsPath(const std::string& programDir) {
  std::string path = programDir;
  // The last byte may be the trail byte 0x5C of a double-byte character ("表").
  if (!path.empty() && sjis::FindLastSeparator(path) != path.size() - 1) path += '\\';
  return path + "Config\\TovView.ini";
}
