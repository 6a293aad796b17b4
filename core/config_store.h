// Whole-file access for the configuration formats. The core reads and writes bytes through
// this interface; the Win32 side implements it with the file API, tests with memory.
#pragma once
#include <string>
#include <string_view>

class ConfigStore {
 public:
  virtual ~ConfigStore() = default;
  // True when path names an existing file (not a directory).
  virtual bool Exists(const std::string& path) = 0;
  // Replaces *bytes with the whole file; false when the file cannot be opened or read.
  virtual bool ReadAll(const std::string& path, std::string* bytes) = 0;
  // Makes bytes the file's whole content; false unless every byte was written. A failed write
  // leaves the old file as it was.
  virtual bool WriteAll(const std::string& path, std::string_view bytes) = 0;
};
