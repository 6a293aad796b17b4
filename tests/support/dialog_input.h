// Working the controls of a dialog as a user would, from a test.
#pragma once
#include <windows.h>

#include <string>

namespace test_support {

// Presses a button (BM_CLICK, so the dialog gets the same notification as from a click).
void Click(HWND dialog, int id);
std::string ItemText(HWND dialog, int id);
// A window's caption (or a control's text).
std::string WindowText(HWND window);
// Selects an item of a list or combo box and notifies the dialog as a user's choice would.
void ChooseListItem(HWND dialog, int id, int index);
void ChooseComboItem(HWND dialog, int id, int index);
// The index of the first list line starting with prefix, or -1.
int FindListLine(HWND dialog, int id, const std::string& prefix);
std::string ListLine(HWND dialog, int id, int index);
// Types a name into the file-name field of a common file dialog; false when it has none.
bool SetFileDialogName(HWND fileDialog, const std::string& name);
// Types the name and presses the dialog's OK.
bool AcceptFileDialog(HWND fileDialog, const std::string& name);

}  // namespace test_support
