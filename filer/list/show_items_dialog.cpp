/*
 * Edits a copy of a ShowItemsChoice in a modal dialog and hands it back only on OK. The column
 * checkboxes map one-to-one to layout bits through a table. The archive forms are a run of
 * consecutive radio buttons, and list files have a single full-path box.
 */
#include "filer/list/show_items_dialog.h"

#include <windows.h>

#include "core/list_layout.h"
#include "filer/list/show_items_ids.h"
#include "framework/w_dlg.h"

namespace {

// Each checkbox with the list-layout bit it controls; TransferIn and TransferOut both walk this
// table.
const struct {
  int id;
  uint32_t bit;
} kItemBoxes[] = {
    {IDC_SHOWITEM_SIZE, list_layout::kShowSize},          {IDC_SHOWITEM_ATTR, list_layout::kShowAttributes},
    {IDC_SHOWITEM_DATE, list_layout::kShowDate},          {IDC_SHOWITEM_TIME, list_layout::kShowTime},
    {IDC_SHOWITEM_DATE_C, list_layout::kShowCreateDate},  {IDC_SHOWITEM_TIME_C, list_layout::kShowCreateTime},
    {IDC_SHOWITEM_DATE_A, list_layout::kShowAccessDate},  {IDC_SHOWITEM_TIME_A, list_layout::kShowAccessTime},
    {IDC_SHOWITEM_ONE_LINE, list_layout::kShowOnePerLine},
};
// The archive radio ids run from IDC_SHOWITEM_ARCHIVE to two above it.
constexpr int kArchiveForms = 3;

class ShowItemsDialog : public W_ModalDlg {
 public:
  ShowItemsDialog(W_Win* parent, const ShowItemsChoice& choice)
      : W_ModalDlg("DialogSetShowItems", parent), choice(choice) {}

  void TransferIn() override {
    for (const auto& box : kItemBoxes)
      CheckDlgButton(hwnd, box.id, (choice.showItems & box.bit) ? BST_CHECKED : BST_UNCHECKED);
    // An out-of-range mode such as 5 or -1 is shown as form 0.
    const int form = choice.archivePathMode >= 0 && choice.archivePathMode < kArchiveForms ? choice.archivePathMode : 0;
    CheckRadioButton(hwnd, IDC_SHOWITEM_ARCHIVE, IDC_SHOWITEM_ARCHIVE + kArchiveForms - 1, IDC_SHOWITEM_ARCHIVE + form);
    CheckDlgButton(hwnd, IDC_SHOWITEM_LIST_FULL, choice.listPathMode ? BST_CHECKED : BST_UNCHECKED);
  }

  void TransferOut() override {
    for (const auto& box : kItemBoxes) {
      // Bits that are not in the table are left as they were.
      if (IsDlgButtonChecked(hwnd, box.id) == BST_CHECKED) choice.showItems |= box.bit;
      else choice.showItems &= ~box.bit;
    }
    // The name column is set whatever the boxes say.
    choice.showItems |= list_layout::kShowName;
    // If no archive radio is checked, the previous mode is kept.
    for (int form = 0; form < kArchiveForms; ++form)
      if (IsDlgButtonChecked(hwnd, IDC_SHOWITEM_ARCHIVE + form) == BST_CHECKED) choice.archivePathMode = form;
    choice.listPathMode = IsDlgButtonChecked(hwnd, IDC_SHOWITEM_LIST_FULL) == BST_CHECKED ? 1 : 0;
    W_ModalDlg::TransferOut();
  }

  ShowItemsChoice choice;
};

}  // namespace

bool RunShowItemsDialog(W_Win* parent, ShowItemsChoice* choice) {
  ShowItemsDialog dialog(parent, *choice);
  if (!dialog.Create() || dialog.result != IDOK) return false;
  *choice = dialog.choice;
  return true;
}
