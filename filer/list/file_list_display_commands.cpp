// The sort and display-item commands of the file list: they change how the same entries are
// ordered and shown, so marks and the cursor entry stay.
#include "core/listing_settings.h"
#include "core/sort_commands.h"
#include "filer/list/file_list_window.h"
#include "filer/list/show_items_dialog.h"
#include "filer/list/sort_dialogs.h"

namespace {

constexpr int kShowItemsDialog = 0xB503;

}  // namespace

void FileListControl::CmdSort(int id, int) {
  if (!nav_ || !ApplySortCommand(static_cast<uint16_t>(id), &nav_->Sort())) return;
  SyncCursorToNavigator();
  nav_->Resort(true);
  OnListingSorted();
}

void FileListControl::CmdSortDialog(int, int) {
  if (!nav_ || !RunSortDialog(this, &nav_->Sort(), settings_)) return;
  SyncCursorToNavigator();
  nav_->Resort(true);
  OnListingSorted();
}

void FileListControl::CmdShowItems(int id, int) {
  uint32_t items = showItems_;
  if (id == kShowItemsDialog) {
    ShowItemsChoice choice{showItems_, archivePathMode_, listPathMode_};
    if (!RunShowItemsDialog(this, &choice)) return;
    SetDisplayForms(choice.archivePathMode, choice.listPathMode);
    SetShowItems(choice.showItems);
  } else if (id == CmdShowItemsUser) {
    SetShowItems(ShowItemsFromSettings(settings_, true));
  } else if (ApplyShowItemsPreset(static_cast<uint16_t>(id), &items)) {
    SetShowItems(items);
  }
}
