/*
 * Maps each history kind to its file name and save-failure text through one table indexed by the
 * History enum. It also wraps the writing of settings and histories so that a failed write shows a
 * message box owned by the given window and returns false. The settings file and the history files
 * are all located with config_paths::ConfigFile under the program directory, and the settings
 * defaults take the desktop window's rectangle.
 */
#include "filer/app/settings_io.h"

#include "core/config_paths.h"
#include "core/settings_table.h"
#include "framework/w_msgbox.h"

namespace settings_io {

namespace {

struct HistoryFile {
  const char* name;
  const char* saveFailure;
};

// Indexed directly by a History value with no bounds check, so its rows must follow the enum's
// order and kind must be below kHistoryCount.
const HistoryFile kHistoryFiles[kHistoryCount] = {
    {"PathHist.ini", "パス履歴が保存できません"},
    {"ExeHist.ini", "実行履歴が保存できません"},
    {"FindHist.ini", "検索履歴が保存できません"},
    {"WildCard.ini", "ワイルドカード履歴が保存できません"},
    {"PackHist.ini", "圧縮ファイル名履歴が保存できません"},
};

// OK-only box with an exclamation icon and an empty caption.
void ReportSaveFailure(HWND owner, const char* text) { W_MessageBox(owner, text, "", MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

const char kBrowseStatusFile[] = "TovBrows.pos";
const char kTreeStatusFile[] = "TovTree.pos";
const char kNetResStatusFile[] = "NetRes.pos";

const char* HistoryFileName(History kind) { return kHistoryFiles[kind].name; }
const char* HistorySaveFailureText(History kind) { return kHistoryFiles[kind].saveFailure; }

ScreenRect DesktopRect() {
  RECT r = {};
  GetWindowRect(GetDesktopWindow(), &r);
  return ScreenRect{r.left, r.top, r.right, r.bottom};
}

void FillSettingsDefaults(Settings* settings, const char* programDir) {
  SetSettingsDefaults(settings, programDir, DesktopRect());
}

SettingsFile OpenSettingsFile(const char* programDir, Settings* settings, ConfigStore& store) {
  return SettingsFile(config_paths::ConfigFile(programDir, "Tovak.ini"), SettingsKeyTable(), settings, store);
}

bool SaveSettings(SettingsFile& file, HWND owner) {
  if (file.Write()) return true;
  ReportSaveFailure(owner, "環境ﾌｧｲﾙ が保存できません");
  return false;
}

// Same text as SaveSettings' failure box but with the caption "Error!".
void ReportUnsaved(HWND owner) { W_MessageBox(owner, "環境ﾌｧｲﾙ が保存できません", "Error!", MB_OK | MB_ICONEXCLAMATION); }

HistoryList MakeHistory(const char* programDir, History kind) {
  return HistoryList(config_paths::ConfigFile(programDir, kHistoryFiles[kind].name));
}

// The store is handed to the list's Save; on failure the text comes from the same table row as the
// file name.
bool SaveHistory(const HistoryList& list, History kind, ConfigStore& store, HWND owner) {
  if (list.Save(store)) return true;
  ReportSaveFailure(owner, kHistoryFiles[kind].saveFailure);
  return false;
}

}  // namespace settings_io
