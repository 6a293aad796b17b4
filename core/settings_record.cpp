/*
 * Builds the default Settings record. It clears the record, applies the key table's defaults, and
 * then sets the values that depend on the desktop rectangle and the program directory.
 */
#include "core/settings_record.h"

#include "core/config_paths.h"
#include "core/settings_table.h"
#include "core/sjis.h"

void SetSettingsDefaults(Settings* settings, std::string_view programDir, const ScreenRect& desktop) {
  *settings = Settings{};
  ApplySettingsDefaults(SettingsKeyTable(), settings);

  // Each window edge is inset by a sixteenth of the desktop span. For example, a desktop running
  // from 0 to 1600 wide gives WindowsPosL 100 and WindowsPosR 1500.
  int32_t width = desktop.right - desktop.left, height = desktop.bottom - desktop.top;
  settings->WindowsPosL = desktop.left + width / 16;
  settings->WindowsPosR = desktop.right - width / 16;
  settings->WindowsPosT = desktop.top + height / 16;
  settings->WindowsPosB = desktop.bottom - height / 16;

  sjis::CopyBounded(settings->ViewerFile, sizeof settings->ViewerFile, config_paths::Join(programDir, "TovView.exe"));
  sjis::CopyBounded(settings->TflExclDir, sizeof settings->TflExclDir, programDir);
  sjis::CopyBounded(settings->KeyMapFile, sizeof settings->KeyMapFile,
                    config_paths::ConfigFile(programDir, "Tovak.key"));
}
