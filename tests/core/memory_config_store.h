// An in-memory stand-in for the configuration files, with switches that make reading or
// writing a path fail.
#pragma once
#include <map>
#include <set>
#include <string>

#include "core/config_store.h"

class MemoryConfigStore : public ConfigStore {
 public:
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  bool ReadAll(const std::string& path, std::string* bytes) override {
    auto file = files.find(path);
    if (file == files.end() || unreadable.count(path)) return false;
    *bytes = file->second;
    return true;
  }
  bool WriteAll(const std::string& path, std::string_view bytes) override {
    if (unwritable.count(path)) return false;
    files[path] = std::string(bytes);
    return true;
  }

  std::map<std::string, std::string> files;
  std::set<std::string> unreadable, unwritable;
};
