// The main window's configuration: the settings record with its file, the five histories and
// the window status files, all below the configuration directory. Reloading here is what the
// environment reload command does; saving shows the system's failure texts.
#pragma once
#include <windows.h>

#include <memory>

#include "core/config_store.h"
#include "core/history.h"
#include "core/settings_file.h"
#include "core/settings_record.h"
#include "core/status_file.h"
#include "filer/app/settings_io.h"
#include "framework/w_app.h"

using HistoryKind = settings_io::History;

class Environment {
 public:
  // Binds every file to the directories of g_process and fills the settings with defaults.
  // Every part comes from the accounted allocator; Complete() is false when one could not.
  Environment();
  bool Complete() const;
  ~Environment();

  Settings& settings() { return *settings_; }
  HistoryList& History(HistoryKind kind) { return *histories_[kind]; }
  ConfigStore& Store() { return *store_; }

  // Settings file first, then the histories.
  void Reload();
  bool ReadSettings();
  // On failure shows "環境ﾌｧｲﾙ が保存できません" and returns false.
  bool SaveSettings(HWND owner);
  void ReloadHistory(HistoryKind kind);
  // On failure shows that history's failure text and returns false.
  bool SaveHistory(HistoryKind kind, HWND owner);

  // A status file of the configuration directory; ReadStatusFile zero-fills on failure.
  bool ReadStatusFile(const char* name, StatusRecord* record);
  bool WriteStatusFile(const char* name, const StatusRecord& record);

 private:
  W_Owned<ConfigStore> store_;
  W_Owned<Settings> settings_;
  W_Owned<SettingsFile> settingsFile_;
  W_Owned<HistoryList> histories_[settings_io::kHistoryCount];
};
