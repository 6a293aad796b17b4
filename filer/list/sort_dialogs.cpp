/*
 * Runs one modal dialog class for two jobs: the sort options of a window, and the default sort
 * kept in Settings. Values come in from a SortOptions and the settings' thirteen extension-list
 * fields, are read back by TransferOut, and reach the caller only on OK. The tri-state group boxes
 * pass through SettingsFromGroups and GroupsFromSettings to and from groupFirst and groupLast.
 * Only the default-sort form reads back the directory-top radio and the extension texts.
 */
#include "filer/list/sort_dialogs.h"

#include <string>

#include "core/listing_settings.h"
#include "core/settings_record.h"
#include "core/sjis.h"
#include "filer/list/sort_dialog_ids.h"

namespace {

using TextField = char (Settings::*)[261];
// Index 0 is the executable list and 1 to 12 are the user groups, matching ExtensionControl.
const TextField kExtensionFields[13] = {
    &Settings::SortExecStr, &Settings::SortUserS01, &Settings::SortUserS02, &Settings::SortUserS03,
    &Settings::SortUserS04, &Settings::SortUserS05, &Settings::SortUserS06, &Settings::SortUserS07,
    &Settings::SortUserS08, &Settings::SortUserS09, &Settings::SortUserS10, &Settings::SortUserS11,
    &Settings::SortUserS12};

// Maps a list index to its edit control: 0 gives 259, and 5 gives 260 + 4 = 264.
int ExtensionControl(int list) { return list == 0 ? IDC_SORT_EXT_EXE : IDC_SORT_EXT_USER_FIRST + list - 1; }

// The grouping boxes with where their value lives in SortGroupSettings.
struct GroupBox {
  int id;
  int SortGroupSettings::*field;
};
const GroupBox kGroupBoxes[] = {
    {IDC_SORT_GROUP_DIR, &SortGroupSettings::direc},     {IDC_SORT_GROUP_SYSTEM, &SortGroupSettings::system},
    {IDC_SORT_GROUP_HIDDEN, &SortGroupSettings::hidden}, {IDC_SORT_GROUP_RDONLY, &SortGroupSettings::rdOnly},
    {IDC_SORT_GROUP_PACKED, &SortGroupSettings::packed}, {IDC_SORT_GROUP_LOG, &SortGroupSettings::log},
    {IDC_SORT_GROUP_EXE, &SortGroupSettings::exe},
};

// Group values 1 and 2 become checked and indeterminate, and any other value shows unchecked;
// ValueOf maps back to 0, 1 and 2.
UINT StateOf(int groupValue) {
  return groupValue == 1 ? BST_CHECKED : (groupValue == 2 ? BST_INDETERMINATE : BST_UNCHECKED);
}
int ValueOf(UINT state) { return state == BST_CHECKED ? 1 : (state == BST_INDETERMINATE ? 2 : 0); }

class SortDialog : public W_ModalDlg {
 public:
  SortDialog(const char* templateName, W_Win* parent, const SortOptions& values, const Settings& settings,
             bool editsSettings)
      : W_ModalDlg(templateName, parent), values(values), settings_(settings), editsSettings_(editsSettings) {
    // The texts are copied, so the dialog shows and edits them without touching the settings.
    for (int i = 0; i < 13; ++i) extensions[i] = settings.*kExtensionFields[i];
  }

  void TransferIn() override {
    // The method radios run from name to none, so sortType is used as an offset from the first id.
    CheckRadioButton(hwnd, IDC_SORT_METHOD_FIRST, IDC_SORT_METHOD_FIRST + SortNone,
                     IDC_SORT_METHOD_FIRST + values.sortType);
    CheckRadioButton(hwnd, IDC_SORT_ASCENDING, IDC_SORT_DESCENDING,
                     values.descending ? IDC_SORT_DESCENDING : IDC_SORT_ASCENDING);
    CheckRadioButton(hwnd, IDC_SORT_LIST_NAME, IDC_SORT_LIST_FULL,
                     values.sortListFull ? IDC_SORT_LIST_FULL : IDC_SORT_LIST_NAME);
    CheckDlgButton(hwnd, IDC_SORT_BY_ATTRIBUTES, values.groupByAttributes ? BST_CHECKED : BST_UNCHECKED);
    const SortGroupSettings groups = SettingsFromGroups(values.groupFirst, values.groupLast);
    for (const GroupBox& box : kGroupBoxes) CheckDlgButton(hwnd, box.id, StateOf(groups.*box.field));
    for (int k = 0; k < 12; ++k) CheckDlgButton(hwnd, IDC_SORT_GROUP_USER_FIRST + k, StateOf(groups.user[k]));
    for (int i = 0; i < 13; ++i) SetDlgItemTextA(hwnd, ExtensionControl(i), extensions[i].c_str());
    // The directory-top radios are set only in the default-sort form.
    if (editsSettings_)
      CheckRadioButton(hwnd, IDC_SORT_SYSTEM_TOP, IDC_SORT_DIR_TOP, values.dirTop ? IDC_SORT_DIR_TOP : IDC_SORT_SYSTEM_TOP);
  }

  void TransferOut() override {
    // With no method checked, the previous sortType is kept.
    for (int t = SortByName; t <= SortNone; ++t)
      if (IsDlgButtonChecked(hwnd, IDC_SORT_METHOD_FIRST + t) == BST_CHECKED) values.sortType = t;
    values.descending = IsDlgButtonChecked(hwnd, IDC_SORT_DESCENDING) == BST_CHECKED;
    values.sortListFull = IsDlgButtonChecked(hwnd, IDC_SORT_LIST_FULL) == BST_CHECKED;
    values.groupByAttributes = IsDlgButtonChecked(hwnd, IDC_SORT_BY_ATTRIBUTES) == BST_CHECKED;
    SortGroupSettings groups;
    for (const GroupBox& box : kGroupBoxes) groups.*box.field = ValueOf(IsDlgButtonChecked(hwnd, box.id));
    for (int k = 0; k < 12; ++k) groups.user[k] = ValueOf(IsDlgButtonChecked(hwnd, IDC_SORT_GROUP_USER_FIRST + k));
    // The per-box values are folded back into groupFirst and groupLast.
    GroupsFromSettings(groups, &values.groupFirst, &values.groupLast);
    // The per-window form stops here, so its extension texts and dirTop are never read back.
    if (!editsSettings_) return;
    values.dirTop = IsDlgButtonChecked(hwnd, IDC_SORT_DIR_TOP) == BST_CHECKED;
    for (int i = 0; i < 13; ++i) {
      char text[261];
      GetDlgItemTextA(hwnd, ExtensionControl(i), text, sizeof text);
      extensions[i] = text;
    }
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == IDC_SORT_RESET) {
      // Reset reloads the stored sort options but keeps dirTop. The extension boxes also return to
      // the stored texts, because extensions changes only in TransferOut.
      const bool dirTop = values.dirTop;
      values = SortOptionsOf(settings_);
      values.dirTop = dirTop;
      TransferIn();
      return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  SortOptions values;
  std::string extensions[13];

 private:
  // A reference, so the settings must outlive the dialog.
  const Settings& settings_;
  bool editsSettings_;
};

}  // namespace

bool RunSortDialog(W_Win* parent, SortOptions* options, const Settings& settings) {
  SortDialog dialog("DialogSetSortType", parent, *options, settings, false);
  if (!dialog.Create() || dialog.result != IDOK) return false;
  *options = dialog.values;
  return true;
}

bool RunDefaultSortDialog(W_Win* parent, Settings* settings) {
  // The dialog starts from the options stored in the settings.
  SortDialog dialog("DialogSetDefSort", parent, SortOptionsOf(*settings), *settings, true);
  if (!dialog.Create() || dialog.result != IDOK) return false;
  StoreSortOptions(settings, dialog.values);
  // Each text is copied with a bound of its own 261-byte field.
  for (int i = 0; i < 13; ++i)
    sjis::CopyBounded(settings->*kExtensionFields[i], sizeof(settings->*kExtensionFields[i]), dialog.extensions[i]);
  return true;
}
