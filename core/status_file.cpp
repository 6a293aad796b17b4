/*
 * Maps each status-file line to a StatusRecord field through one key table that both reading and
 * writing use. ReadStatus loads the bytes through the ConfigStore and fills the record with the
 * settings-text reader. WriteStatus formats the record with the same table and stores it in one
 * write.
 */
#include "core/status_file.h"

#include "core/settings_key_rows.h"

namespace {

const SettingsKey kStatusKeys[] = {
    TOV_ROW_LINE(kKeyHeader, "[Tovak - Multi Status File]"),
    TOV_ROW_TEXT(StatusRecord, "DirName =", DirName, nullptr),
    TOV_ROW_INT(StatusRecord, "WindowsPosL=", WindowsPosL, nullptr),
    TOV_ROW_INT(StatusRecord, "WindowsPosR=", WindowsPosR, nullptr),
    TOV_ROW_INT(StatusRecord, "WindowsPosT=", WindowsPosT, nullptr),
    TOV_ROW_INT(StatusRecord, "WindowsPosB=", WindowsPosB, nullptr),
    TOV_ROW_FLAG(StatusRecord, "WindowMaximize=", WindowMaximize, nullptr),
    TOV_ROW_FLAG(StatusRecord, "WindowMinimize=", WindowMinimize, nullptr),
    TOV_ROW_LINE(kKeyEndLine, "--  end of status file --"),
    TOV_ROW_TABLE_END,
};

}  // namespace

const SettingsKey* StatusKeyTable() { return kStatusKeys; }

bool ReadStatus(StatusRecord* record, const std::string& path, ConfigStore& store) {
  *record = StatusRecord{};
  std::string bytes;
  if (!store.ReadAll(path, &bytes)) return false;
  // Success depends only on the file opening; what ReadSettingsText makes of the text is not
  // checked.
  ReadSettingsText(bytes, kStatusKeys, record);
  return true;
}

bool WriteStatus(const StatusRecord& record, const std::string& path, ConfigStore& store) {
  return store.WriteAll(path, WriteSettingsText(kStatusKeys, &record));
}
