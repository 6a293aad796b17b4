#include "filer/app/environment.h"

#include <string>

#include "core/config_paths.h"
#include "core/settings_table.h"
#include "filer/app/process_state.h"
#include "framework/w_msgbox.h"

namespace {

// Whole files through the Win32 file API.
class FileStore : public ConfigStore {
 public:
  bool Exists(const std::string& path) override {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool ReadAll(const std::string& path, std::string* bytes) override {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bytes->clear();
    char block[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(h, block, sizeof block, &got, nullptr) != 0) && got > 0) bytes->append(block, got);
    CloseHandle(h);
    return ok;
  }

  bool WriteAll(const std::string& path, std::string_view bytes) override {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = bytes.empty() ||
              (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size());
    return CloseHandle(h) && ok;
  }
};

struct HistoryFile {
  const char* name;
  const char* saveFailure;
};

const HistoryFile kHistoryFiles[kHistoryCount] = {
    {"PathHist.ini", "パス履歴が保存できません"},
    {"ExeHist.ini", "実行履歴が保存できません"},
    {"FindHist.ini", "検索履歴が保存できません"},
    {"WildCard.ini", "ワイルドカード履歴が保存できません"},
    {"PackHist.ini", "圧縮ファイル名履歴が保存できません"},
};

std::string InConfig(const char* name) { return config_paths::Join(g_process.configDir, name); }

}  // namespace

Environment::Environment() : store_(new FileStore), settings_(new Settings) {
  RECT desktop = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &desktop, 0);
  if (desktop.right <= desktop.left) GetWindowRect(GetDesktopWindow(), &desktop);
  SetSettingsDefaults(settings_.get(), g_process.programDir,
                      ScreenRect{desktop.left, desktop.top, desktop.right, desktop.bottom});
  settingsFile_.reset(
      new SettingsFile(InConfig("Tovak.ini"), SettingsKeyTable(), settings_.get(), *store_));
  for (int k = 0; k < kHistoryCount; ++k) histories_[k].reset(new HistoryList(InConfig(kHistoryFiles[k].name)));
}

Environment::~Environment() = default;

void Environment::Reload() {
  ReadSettings();
  for (int k = 0; k < kHistoryCount; ++k) ReloadHistory(static_cast<HistoryKind>(k));
}

bool Environment::ReadSettings() { return settingsFile_->Read(); }

bool Environment::SaveSettings(HWND owner) {
  if (settingsFile_->Write()) return true;
  W_MessageBox(owner, "環境ﾌｧｲﾙ が保存できません", "Error!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void Environment::ReloadHistory(HistoryKind kind) { histories_[kind]->Load(*store_); }

bool Environment::SaveHistory(HistoryKind kind, HWND owner) {
  if (histories_[kind]->Save(*store_)) return true;
  W_MessageBox(owner, kHistoryFiles[kind].saveFailure, "", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool Environment::ReadStatusFile(const char* name, StatusRecord* record) {
  return ReadStatus(record, InConfig(name), *store_);
}

bool Environment::WriteStatusFile(const char* name, const StatusRecord& record) {
  return WriteStatus(record, InConfig(name), *store_);
}
