// The sort and display-item commands of the file list: they change how the same entries are
// ordered and shown, so marks and the cursor entry stay.
#include "filer/list/file_list_options.h"
#include "filer/list/file_list_window.h"

namespace {

// "表示項目" presets: the bits cleared and the bits set; creation and access bits stay.
struct ShowPreset {
  int id;
  uint32_t clear, set;
};
constexpr ShowPreset kShowPresets[] = {
    {0xB511, 0x1036, 0x1}, {0xB512, 0x1034, 0x3},  {0xB513, 0x1024, 0x13},
    {0xB514, 0x1004, 0x33}, {0xB515, 0x1000, 0x37}, {0xB516, 0, 0x1000},
};

}  // namespace

void FileListControl::CmdSort(int id, int) {
  if (!nav_) return;
  SortOptions& sort = nav_->Sort();
  if (id >= 0xB540 && id <= 0xB545) {
    sort.sortType = id - 0xB540;
  } else if (id == 0xB548) {
    sort.descending = !sort.descending;
  } else if (id == 0xB550) {
    // Directories go before the others; a directory bit in both groups counts as before.
    if (sort.groupFirst.attributes & AttrDirectory) sort.groupLast.attributes |= AttrDirectory;
    sort.groupFirst.attributes |= AttrDirectory;
  } else if (id == 0xB551) {
    sort.groupByAttributes = !sort.groupByAttributes;
  } else {
    return;
  }
  SyncCursorToNavigator();
  nav_->Resort(true);
  OnListingSorted();
}

void FileListControl::CmdShowItems(int id, int) {
  if (id == 0xB510) {
    // From the settings, with all items in several columns for the one-per-line switch.
    uint32_t items = ShowItemsFromSettings(settings_);
    if (items & list_layout::kShowOnePerLine) items = (items & ~list_layout::kShowOnePerLine) | 0x3F7;
    SetShowItems(items);
    return;
  }
  for (const ShowPreset& p : kShowPresets) {
    if (p.id == id) {
      SetShowItems((showItems_ & ~p.clear) | p.set);
      return;
    }
  }
}
