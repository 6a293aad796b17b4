// The window status files: one window's start directory, rectangle and show state, kept in
// the key-and-value format of the settings file ("tov_%03x.pos" per instance, and the files
// of the browse, tree and network-resource windows).
#pragma once
#include <cstdint>
#include <string>

#include "core/config_store.h"
#include "core/settings_file.h"

struct StatusRecord {
  char DirName[304];
  int32_t WindowsPosL;
  int32_t WindowsPosR;
  int32_t WindowsPosT;
  int32_t WindowsPosB;
  uint8_t WindowMaximize;
  uint8_t WindowMinimize;
};

const SettingsKey* StatusKeyTable();

// Zero-fills the record, then reads the file into it. False when the file cannot be opened
// (the record stays zero: a right edge of 0 means no saved position). Never creates a file.
bool ReadStatus(StatusRecord* record, const std::string& path, ConfigStore& store);
// False when the file cannot be created or written completely.
bool WriteStatus(const StatusRecord& record, const std::string& path, ConfigStore& store);
