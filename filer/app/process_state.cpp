/*
 * Holds the one ProcessState object and derives paths and settings from it: file names are joined
 * onto programDir or configDir and copied bounded into the caller's buffer, and settings fall back
 * to table defaults whenever g_process.settings is null.
 */
#include "filer/app/process_state.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "core/config_paths.h"
#include "core/settings_record.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "framework/w_exact.h"

ProcessState g_process;

// Zeroing leaves every directory empty and settings null, so SettingsInForce gives defaults and
// EffectiveTempDirectory returns an empty string until start-up fills them.
void ResetProcessState() { std::memset(&g_process, 0, sizeof g_process); }

void ProgramFile(const char* name, char* out, size_t size) {
  sjis::CopyBounded(out, size, config_paths::Join(g_process.programDir, name));
}

void ConfigFile(const char* name, char* out, size_t size) {
  sjis::CopyBounded(out, size, config_paths::Join(g_process.configDir, name));
}

Settings SettingsInForce() {
  if (g_process.settings) return *g_process.settings;
  Settings defaults{};
  ApplySettingsDefaults(SettingsKeyTable(), &defaults);
  return defaults;
}

std::string EffectiveTempDirectory(const Settings& settings) {
  const DWORD attributes = settings.TempDir[0] ? ExactGetFileAttributes(settings.TempDir) : INVALID_FILE_ATTRIBUTES;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return settings.TempDir;
  if (!g_process.programDir[0]) return std::string();
  return config_paths::Join(g_process.programDir, "TovTemp");
}
