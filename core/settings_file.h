// The table-driven key-and-value format of the settings file and the window status files.
// A key table names, row by row, the exact beginning of a line (the key text with its blanks
// and "="), the value's conversion and the field of a plain record that receives it. Reading
// and writing walk the same table, so a file written from a record reads back into it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/config_store.h"

enum SettingsKeyKind : int32_t {
  kKeyValue = 0,     // key text, one blank, the value
  kKeyHeader = 1,    // the key text alone (the bracketed first line)
  kKeyBlank = 2,     // an empty line
  kKeyEndLine = 3,   // the key text alone (the closing line); means nothing on reading
  kKeyTableEnd = 4,  // ends the table; no line
};

// One row of a key table. format is a scanf/printf conversion: "%d", "%u", "%06lx" and the
// like; a leading 'c' ("c%hd", "c%d") marks a flag, scanned with the rest of the format and
// stored as one byte; "%S" marks a text field of `size` bytes. Rows without a value have no
// format. defaultText is the value as it would appear in the file (null leaves zero).
struct SettingsKey {
  int32_t kind;
  const char* keyText;
  const char* format;
  uint32_t offset;
  uint32_t size;
  const char* defaultText;
};

// Sets every field that has a default; other fields keep what they hold.
void ApplySettingsDefaults(const SettingsKey* table, void* record);

// Applies every line of bytes that begins with a key text of the table (the first matching
// row in table order); other lines are ignored, and a key that occurs twice keeps the value
// of its last line. Lines may be of any length: text values are cut to their field only.
void ReadSettingsText(std::string_view bytes, const SettingsKey* table, void* record);

// The whole file: one line per row, CR LF ended.
std::string WriteSettingsText(const SettingsKey* table, const void* record);

// Whether two records hold the same value in every field of the table.
bool SameSettingsValues(const SettingsKey* table, const void* a, const void* b);

// A settings or status file bound to its path, key table and record.
class SettingsFile {
 public:
  // Creates an empty file at path when none exists yet.
  SettingsFile(std::string path, const SettingsKey* table, void* record, ConfigStore& store);

  // False when the file cannot be opened; the record is then unchanged.
  bool Read();
  // False when the file cannot be created or written completely.
  bool Write();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  const SettingsKey* table_;
  void* record_;
  ConfigStore& store_;
};
