// Rename.fpp: renames the marked files (or the cursor file) by a wildcard pattern pair, by a
// numbered mask or by a new extension; the way comes from the slot's options or a dialog.
#include <windows.h>

#include <string>

#include "core/rename_rules.h"
#include "core/sjis.h"
#include "fpp/fpp_plugin.h"
#include "plugins/rename/rename_ids.h"

const FppPluginInfo kFppPluginInfo = {90, "ファイルのリネームを３種の方法で行う", "リネーム用 FPP ライブラリ"};

namespace {

enum Mode { kNoMode = 0, kWildcard = IDC_RENAME_WILD, kNumbering = IDC_RENAME_NUMBER, kExtension = IDC_RENAME_EXT };
constexpr size_t kTextSize = 260;  // 259 characters and the terminator
constexpr size_t kNewNameMax = 520;

// The texts last entered, offered again.
std::string g_extension, g_mask, g_before, g_after;

// One text field of a parameter dialog and where its text is kept.
struct Field {
  int id;
  std::string* text;
};
struct ParameterDialog {
  const char* templateName;
  Field fields[2];
};

INT_PTR CALLBACK ModeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_RENAME_WILD:
    case IDC_RENAME_NUMBER:
    case IDC_RENAME_EXT: EndDialog(dialog, LOWORD(wParam)); return TRUE;
    case IDCANCEL: EndDialog(dialog, kNoMode); return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK ParameterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const ParameterDialog* p = reinterpret_cast<const ParameterDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    p = reinterpret_cast<const ParameterDialog*>(lParam);
    for (const Field& f : p->fields) {
      if (!f.text) continue;
      SendDlgItemMessageA(dialog, f.id, EM_LIMITTEXT, kTextSize - 1, 0);
      SetDlgItemTextA(dialog, f.id, f.text->c_str());
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    for (const Field& f : p->fields)
      if (f.text) *f.text = FppItemText(dialog, f.id, kTextSize);
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK ReportProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetDlgItemTextA(dialog, IDC_RENAME_REPORT, reinterpret_cast<const std::string*>(lParam)->c_str());
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  return FALSE;
}

// The way from the options: -1 for an option that names none.
int ModeOfOptions(const char* options) {
  if (!options || options[0] != '-' || options[1] == '\0') return kNoMode;
  switch (sjis::ToUpperAscii(options[1])) {
    case 'W': return kWildcard;
    case 'N': return kNumbering;
    case 'E': return kExtension;
    default: return -1;
  }
}

bool AskParameters(HWND owner, int mode) {
  ParameterDialog p{};
  if (mode == kWildcard) p = {"DialogGetWild", {{IDC_RENAME_BEFORE, &g_before}, {IDC_RENAME_AFTER, &g_after}}};
  if (mode == kNumbering) p = {"DialogGetMask", {{IDC_RENAME_MASK, &g_mask}, {0, nullptr}}};
  if (mode == kExtension) p = {"DialogGetExt", {{IDC_RENAME_NEW_EXT, &g_extension}, {0, nullptr}}};
  return FppDialog(p.templateName, owner, ParameterProc, reinterpret_cast<LPARAM>(&p)) == IDOK;
}

// The new name of one file; false when the way gives none.
bool NewName(int mode, const std::string& name, uint32_t counter, const rename_rules::WildcardPattern& pattern,
             std::string* renamed) {
  switch (mode) {
    case kExtension: *renamed = rename_rules::WithNewExtension(name, g_extension); return true;
    case kNumbering: return rename_rules::NumberedName(name, g_mask, counter, renamed);
    case kWildcard: return rename_rules::WildcardRename(name, pattern, renamed) && renamed->size() <= kNewNameMax;
  }
  return false;
}

}  // namespace

extern "C" int WINAPI FppRun(HWND owner, const char* directory, const char* cursorName, const char* markedNames,
                             const char* options) {
  int mode = ModeOfOptions(options);
  if (mode < 0) {
    FppMessageBox(owner,
                  "オプションの指定にエラーがあります\n\n 「-w」= ワイルドカードリネーム\n 「-n」= 連番付けリネーム\n 「-e」= 拡張子一括変換\n",
                  "オプションエラー", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  if (mode == kNoMode) {
    const INT_PTR chosen = FppDialog("DialogSelectMode", owner, ModeProc, 0);
    if (chosen != kWildcard && chosen != kNumbering && chosen != kExtension) return 1;
    mode = static_cast<int>(chosen);
  }
  if (!AskParameters(owner, mode)) return 0;

  std::string report;
  bool lastDone = false;
  if (!directory || !SetCurrentDirectoryA(directory)) {
    report = "Directory Error\r\n" + std::string(directory ? directory : "") + "\r\n";
  } else {
    const rename_rules::WildcardPattern pattern = rename_rules::ParseWildcardPattern(g_before, g_after);
    uint32_t counter = 0;
    auto renameOne = [&](const std::string& name) {
      std::string renamed;
      lastDone = NewName(mode, name, counter++, pattern, &renamed) && MoveFileA(name.c_str(), renamed.c_str());
      if (!lastDone) report += "Can't rename : " + name + "\r\n";
    };
    if (markedNames && *markedNames) {
      for (const char* name = markedNames; *name; name += lstrlenA(name) + 1) renameOne(name);
    } else {
      renameOne(cursorName ? cursorName : "");
    }
  }
  if (!report.empty()) FppDialog("DialogShowInfo", owner, ReportProc, reinterpret_cast<LPARAM>(&report));
  return lastDone ? 1 : 0;
}
