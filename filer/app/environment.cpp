/*
 * Owns the config store, the settings, the settings file and one history list per kind, all built
 * from g_process directories. Complete must be true before the other methods are used, since they
 * dereference these members without checks.
 */
#include "filer/app/environment.h"

#include <string>

#include "core/config_paths.h"
#include "filer/app/config_file_store.h"
#include "filer/app/process_state.h"

namespace {

std::string InConfig(const char* name) { return config_paths::Join(g_process.configDir, name); }

}  // namespace

// If the store or the settings cannot be made, construction stops with the later members null.
// Defaults are filled in before the settings file object is made over them.
Environment::Environment() : store_(W_New<ConfigFileStore>()), settings_(W_New<Settings>()) {
  if (!store_ || !settings_) return;
  settings_io::FillSettingsDefaults(settings_.get(), g_process.programDir);
  settingsFile_.reset(
      W_New<SettingsFile>(settings_io::OpenSettingsFile(g_process.programDir, settings_.get(), *store_)));
  for (int k = 0; k < settings_io::kHistoryCount; ++k)
    histories_[k].reset(W_New<HistoryList>(settings_io::MakeHistory(g_process.programDir, static_cast<HistoryKind>(k))));
}

// False if any member, including any history list, is null.
bool Environment::Complete() const {
  if (!store_ || !settings_ || !settingsFile_) return false;
  for (const auto& history : histories_)
    if (!history) return false;
  return true;
}

Environment::~Environment() = default;

// Rereads the settings and then each history in kind order, ignoring their results.
void Environment::Reload() {
  ReadSettings();
  for (int k = 0; k < settings_io::kHistoryCount; ++k) ReloadHistory(static_cast<HistoryKind>(k));
}

bool Environment::ReadSettings() { return settingsFile_->Read(); }

bool Environment::SaveSettings(HWND owner) { return settings_io::SaveSettings(*settingsFile_, owner); }

void Environment::ReloadHistory(HistoryKind kind) { histories_[kind]->Load(*store_); }

bool Environment::SaveHistory(HistoryKind kind, HWND owner) {
  return settings_io::SaveHistory(*histories_[kind], kind, *store_, owner);
}

// Status file names resolve inside the config directory, both for reading here and for writing
// below.
bool Environment::ReadStatusFile(const char* name, StatusRecord* record) {
  return ReadStatus(record, InConfig(name), *store_);
}

bool Environment::WriteStatusFile(const char* name, const StatusRecord& record) {
  return WriteStatus(record, InConfig(name), *store_);
}
