// A settings dialog described by a table: each row binds a control of the template to a field
// of the Settings record. One dialog class serves every such table.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "framework/w_dlg.h"

struct Settings;

enum class SettingKind : uint8_t {
  kCheck,       // check box on a flag byte or an int (checked = 1)
  kRadio,       // consecutive radio buttons; button i stands for values[i]
  kNumber,      // edit holding an int in [low, high]
  kText,        // edit holding a text field (at most size - 1 bytes)
  kBrowseFile,  // "参照..." button choosing a program for the edit `target`
  kBrowseDir,   // "参照..." button choosing a directory for the edit `target`
};

struct SettingBinding {
  SettingKind kind;
  int id;         // the control; a radio group's first button
  size_t offset;  // the field in Settings (not used by browse buttons)
  size_t size;
  int low = 0, high = 0;       // number range; radio: low = the button count
  const int* values = nullptr; // radio: the value of each button
  const char* name = nullptr;  // number: how the range message names the field
  int target = 0;              // browse: the edit that receives the choice
};

// The offset and size of a Settings field, for the table rows.
#define SETTING_FIELD(field) offsetof(Settings, field), sizeof(Settings::field)

constexpr SettingBinding BindCheck(int id, size_t offset, size_t size) {
  return {SettingKind::kCheck, id, offset, size};
}
constexpr SettingBinding BindRadio(int firstId, size_t offset, size_t size, int count, const int* values) {
  return {SettingKind::kRadio, firstId, offset, size, count, 0, values};
}
constexpr SettingBinding BindNumber(int id, size_t offset, size_t size, int low, int high, const char* name) {
  return {SettingKind::kNumber, id, offset, size, low, high, nullptr, name};
}
constexpr SettingBinding BindText(int id, size_t offset, size_t size) {
  return {SettingKind::kText, id, offset, size};
}
constexpr SettingBinding BindBrowseFile(int buttonId, int editId) {
  return {SettingKind::kBrowseFile, buttonId, 0, 0, 0, 0, nullptr, nullptr, editId};
}
constexpr SettingBinding BindBrowseDir(int buttonId, int editId) {
  return {SettingKind::kBrowseDir, buttonId, 0, 0, 0, 0, nullptr, nullptr, editId};
}

// The values 0, 1, 2, ... for radio groups whose buttons stand for their own index.
extern const int kSettingIndexValues[10];

struct SettingsPage {
  const char* templateName;
  const SettingBinding* bindings;
  size_t count;
};

// The dialog of one page. It fills the controls from the record at start; OK first checks every
// number (a bad one keeps the dialog open with a message and the focus on the field), then
// stores every control into the record. Cancel leaves the record untouched.
class SettingsPageDlg : public W_ModalDlg {
 public:
  SettingsPageDlg(W_Win* parent, const SettingsPage& page, Settings* settings);
  void SetupDialog() override;
  void TransferIn() override;
  void TransferOut() override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;

 private:
  // The first number row whose text is not a number in range, after telling the user; null
  // when all are good.
  const SettingBinding* RejectBadNumber();
  void Browse(const SettingBinding& row);

  const SettingsPage& page_;
  Settings* settings_;
};
