/*
 * Provides three modal dialogs, for a new name, for attribute bits and for three time stamps. Each
 * is opened by an Ask function that returns true only on OK. Each dialog fills its controls from
 * the caller's value in SetupDialog. It writes back in TransferOut, or for the time stamps in
 * Accept when OK is pressed, so the caller's variable is both input and output.
 */
#include "filer/ops/entry_edit_dialogs.h"

#include "core/entry_edit_rules.h"
#include "core/sjis.h"
#include "filer/ops/entry_edit_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"

namespace {

constexpr size_t kNameField = 262;

std::string ItemText(HWND dialog, int id, size_t size) {
  std::string text(size, '\0');
  // GetDlgItemTextA returns the copied length without the NUL, so size must leave room for it: a
  // size of 262 holds at most 261 characters.
  text.resize(GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(size)));
  return text;
}

// ---- DialogGetFileRename

class RenameDialog : public W_ModalDlg {
 public:
  RenameDialog(W_Win* owner, const std::string& fullPath, bool keepExtension, std::string* name)
      : W_ModalDlg("DialogGetFileRename", owner), fullPath_(fullPath), keepExtension_(keepExtension), name_(name) {}

  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_RENAME_LABEL, ("変更ファイル : " + fullPath_).c_str());
    // The edit holds one character less than kNameField, so ItemText reads it back whole.
    SendDlgItemMessageA(hwnd, IDC_RENAME_NAME, EM_LIMITTEXT, kNameField - 1, 0);
    SetDlgItemTextA(hwnd, IDC_RENAME_NAME, name_->c_str());
    startFocusId = IDC_RENAME_NAME;
  }
  // After the system has set the focus: select the base name (or all of it).
  int OnOtherMessage(W_Msg& m) override {
    if (m.message == WM_APP) {
      // SelectionEnd decides, from keepExtension_, how far from the start the selection reaches.
      const size_t end = entry_edit::SelectionEnd(*name_, keepExtension_);
      SendDlgItemMessageA(hwnd, IDC_RENAME_NAME, EM_SETSEL, 0, static_cast<LPARAM>(end));
      return 1;
    }
    return W_ModalDlg::OnOtherMessage(m);
  }
  void TransferIn() override {
    W_ModalDlg::TransferIn();
    PostMessageA(hwnd, WM_APP, 0, 0);
  }
  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == IDC_RENAME_UPPER || id == IDC_RENAME_LOWER) {
      // The buttons change the field's current text in place, and the dialog stays open.
      const std::string text = ItemText(hwnd, IDC_RENAME_NAME, kNameField);
      const std::string changed = id == IDC_RENAME_UPPER ? entry_edit::UpperName(text) : entry_edit::LowerName(text);
      SetDlgItemTextA(hwnd, IDC_RENAME_NAME, changed.c_str());
      return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    *name_ = ItemText(hwnd, IDC_RENAME_NAME, kNameField);
  }

 private:
  std::string fullPath_;
  bool keepExtension_;
  std::string* name_;
};

// ---- DialogGetAttr

constexpr struct {
  // Each row pairs a check box with its attribute bit. Setup and TransferOut both walk the table,
  // so a row added here appears in both.
  int id;
  DWORD bit;
} kAttributeBoxes[] = {
    {IDC_ATTR_READONLY, FILE_ATTRIBUTE_READONLY},
    {IDC_ATTR_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
    {IDC_ATTR_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
    {IDC_ATTR_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
};

class AttributeDialog : public W_ModalDlg {
 public:
  AttributeDialog(W_Win* owner, const char* name, DWORD* attributes)
      : W_ModalDlg("DialogGetAttr", owner), name_(name), attributes_(attributes) {}
  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_ATTR_NAME, name_ ? name_ : "");
    for (const auto& b : kAttributeBoxes) CheckDlgButton(hwnd, b.id, (*attributes_ & b.bit) ? BST_CHECKED : BST_UNCHECKED);
    startFocusId = IDC_ATTR_READONLY;
  }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    // The answer holds only the four table bits; any other bits in the caller's value are dropped.
    DWORD chosen = 0;
    for (const auto& b : kAttributeBoxes)
      if (IsDlgButtonChecked(hwnd, b.id) == BST_CHECKED) chosen |= b.bit;
    *attributes_ = chosen;
  }

 private:
  const char* name_;
  DWORD* attributes_;
};

// ---- DialogSetTimeStamp

int FieldId(int row, int field) { return IDC_STAMP_FIELD + row * 10 + field; }

class TimeStampDialog : public W_ModalDlg {
 public:
  TimeStampDialog(W_Win* owner, TimeStampAnswer* answer) : W_ModalDlg("DialogSetTimeStamp", owner), answer_(answer) {}

  void SetupDialog() override {
    for (int row = 0; row < 3; ++row) {
      ShowTime(row, answer_->times[row]);
      CheckDlgButton(hwnd, IDC_STAMP_CHECK + row, answer_->set[row] ? BST_CHECKED : BST_UNCHECKED);
    }
    startFocusId = IDC_STAMP_CHECK;
  }
  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    // Each of the three Now buttons fills its own row with the local time and leaves that row's
    // check box alone.
    if (id >= IDC_STAMP_NOW && id < IDC_STAMP_NOW + 3) {
      SYSTEMTIME now;
      GetLocalTime(&now);
      ShowTime(id - IDC_STAMP_NOW, now);
      return 1;
    }
    if (id == IDOK && !Accept()) return 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  // Fields 0-5 take year through second and field 6 milliseconds, at IDC_STAMP_FIELD + row*10 +
  // field; row 1's milliseconds is IDC_STAMP_FIELD + 16.
  void ShowTime(int row, const SYSTEMTIME& t) {
    const WORD values[6] = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
    char text[16];
    for (int f = 0; f < 6; ++f) {
      sjis::FormatBounded(text, sizeof text, "%d", values[f]);
      SetDlgItemTextA(hwnd, FieldId(row, f), text);
    }
    // Milliseconds are padded to three digits, so 5 shows as "005".
    sjis::FormatBounded(text, sizeof text, "%03d", t.wMilliseconds);
    SetDlgItemTextA(hwnd, FieldId(row, 6), text);
  }

  // Every ticked row must hold a time that can be set; otherwise the dialog stays.
  bool Accept() {
    // Working on a copy means a rejected row leaves the caller's answer unchanged; unticked rows
    // keep their earlier times.
    TimeStampAnswer read = *answer_;
    for (int row = 0; row < 3; ++row) {
      read.set[row] = IsDlgButtonChecked(hwnd, IDC_STAMP_CHECK + row) == BST_CHECKED;
      if (!read.set[row]) continue;
      std::string texts[7];
      for (int f = 0; f < 7; ++f) texts[f] = ItemText(hwnd, FieldId(row, f), 16);
      entry_edit::TimeRow values;
      const entry_edit::TimeRowCheck check = entry_edit::ReadTimeRow(texts, &values);
      // A year that is too early gets this box and then the general one below, since the check is
      // then not kOk.
      if (check == entry_edit::TimeRowCheck::kYearTooEarly)
        W_MessageBox(hwnd, "1981以前には設定できません", nullptr, MB_OK | MB_ICONEXCLAMATION);
      SYSTEMTIME t = {};
      t.wYear = WORD(values.field[0]);
      t.wMonth = WORD(values.field[1]);
      t.wDay = WORD(values.field[2]);
      t.wHour = WORD(values.field[3]);
      t.wMinute = WORD(values.field[4]);
      t.wSecond = WORD(values.field[5]);
      t.wMilliseconds = WORD(values.field[6]);
      FILETIME probe;
      // The year is held to the largest WORD and milliseconds to 999 before the WORD fields are
      // trusted. SystemTimeToFileTime then rejects impossible dates such as 30 February.
      const bool fits = check == entry_edit::TimeRowCheck::kOk && values.field[0] <= 0xFFFF &&
                        values.field[6] <= 999 && SystemTimeToFileTime(&t, &probe);
      if (!fits) {
        W_MessageBox(hwnd, "入力時間が不適切です", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return false;
      }
      read.times[row] = t;
    }
    *answer_ = read;
    return true;
  }

  TimeStampAnswer* answer_;
};

}  // namespace

bool AskNewName(HWND owner, const std::string& fullPath, bool keepExtension, std::string* name) {
  RenameDialog dialog(W_Win::GetWin(owner), fullPath, keepExtension, name);
  return dialog.Create() && dialog.result == IDOK;
}

bool AskAttributes(HWND owner, const char* name, DWORD* attributes) {
  AttributeDialog dialog(W_Win::GetWin(owner), name, attributes);
  return dialog.Create() && dialog.result == IDOK;
}

bool AskTimeStamps(HWND owner, TimeStampAnswer* answer) {
  TimeStampDialog dialog(W_Win::GetWin(owner), answer);
  return dialog.Create() && dialog.result == IDOK;
}
