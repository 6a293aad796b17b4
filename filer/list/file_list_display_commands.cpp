// The sort and display-item commands of the file list: they change how the same entries are
// ordered and shown, so marks and the cursor entry stay.
#include "core/listing_settings.h"
#include "core/sort_commands.h"
#include "filer/list/file_list_window.h"

void FileListControl::CmdSort(int id, int) {
  if (!nav_ || !ApplySortCommand(static_cast<uint16_t>(id), &nav_->Sort())) return;
  SyncCursorToNavigator();
  nav_->Resort(true);
  OnListingSorted();
}

void FileListControl::CmdShowItems(int id, int) {
  uint32_t items = showItems_;
  if (id == CmdShowItemsUser) {
    SetShowItems(ShowItemsFromSettings(settings_, true));
  } else if (ApplyShowItemsPreset(static_cast<uint16_t>(id), &items)) {
    SetShowItems(items);
  }
}
