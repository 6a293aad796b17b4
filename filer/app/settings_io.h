// The filer's configuration files on the Win32 side: where each one lies below the program
// directory, the desktop the default window rectangle comes from, and saving with the
// system's failure texts (MB_ICONEXCLAMATION, no caption text, owner the given window).
#pragma once
#include <windows.h>

#include <string>

#include "core/config_store.h"
#include "core/history.h"
#include "core/settings_file.h"
#include "core/settings_record.h"

namespace settings_io {

// The five histories, in the order of their reload and save commands.
enum History { kPathHistory, kExeHistory, kFindHistory, kWildcardHistory, kPackHistory, kHistoryCount };

// "PathHist.ini", ... (in the configuration directory).
const char* HistoryFileName(History kind);
// "パス履歴が保存できません", ...
const char* HistorySaveFailureText(History kind);

// Status files of the browse, tree and network-resource windows (configuration directory).
extern const char kBrowseStatusFile[];   // "TovBrows.pos"
extern const char kTreeStatusFile[];     // "TovTree.pos"
extern const char kNetResStatusFile[];   // "NetRes.pos"

// The desktop window's rectangle.
ScreenRect DesktopRect();

// Defaults of the settings for a program directory on this desktop.
void FillSettingsDefaults(Settings* settings, const char* programDir);

// The settings file of a program directory (config\Tovak.ini), created empty when missing.
SettingsFile OpenSettingsFile(const char* programDir, Settings* settings, ConfigStore& store);

// Writes the settings file; when that fails shows "環境ﾌｧｲﾙ が保存できません" and returns false.
bool SaveSettings(SettingsFile& file, HWND owner);

// "環境ﾌｧｲﾙ が保存できません" (caption "Error!") for a launcher, association, jump or plug-in
// file the user asked to save that could not be written (the old file is still there).
void ReportUnsaved(HWND owner);

// A history list bound to its file in the configuration directory.
HistoryList MakeHistory(const char* programDir, History kind);
// Saves the list; when that fails shows the history's failure text and returns false.
bool SaveHistory(const HistoryList& list, History kind, ConfigStore& store, HWND owner);

}  // namespace settings_io
