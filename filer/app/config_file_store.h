// The configuration files on disk: whole-file reads and writes through the Win32 file API
// (Shift-JIS paths). No boxes; callers report failures in their own words.
#pragma once
#include "core/config_store.h"

class ConfigFileStore : public ConfigStore {
 public:
  bool Exists(const std::string& path) override;
  bool ReadAll(const std::string& path, std::string* bytes) override;
  // Through a temporary file beside it: false, the old file as it was, when any of it failed.
  bool WriteAll(const std::string& path, std::string_view bytes) override;
};
