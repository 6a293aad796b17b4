/*
 * Drives one settings page from its row table: SetupDialog limits edit lengths, TransferIn loads
 * each row's field of the Settings record into its control, OnCommand checks numbers on OK and
 * runs the browse dialogs, and TransferOut stores each control back. Fields are reached by raw
 * byte offset into the record, so a row's offset and size must describe a real field; one-byte
 * flags and 32-bit ints are the only widths the number code handles.
 */
#include "filer/app/settings_binding.h"

#include <cstring>
#include <string>

#include "core/settings_record.h"
#include "core/sjis.h"
#include "filer/app/directory_choice.h"
#include "framework/w_filedlg.h"
#include "framework/w_msgbox.h"

// Shared by radio rows whose buttons stand for their own index; such a row may have at most 10
// buttons, since CheckRadio and Store read values[0] to values[count - 1].
const int kSettingIndexValues[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

namespace {

constexpr char kProgramFilter[] = "プログラム (*.exe)\0*.exe\0すべてのファイル (*.*)\0*.*\0";
constexpr char kRangeMessage[] = "%s には %d から %d までの数を入力して下さい";
// Edit limit for number fields, the length of the longest signed 32-bit text.
constexpr int kNumberLimit = 11;  // "-2147483648"

char* FieldOf(Settings* settings, const SettingBinding& row) {
  return reinterpret_cast<char*>(settings) + row.offset;
}

// Flags are one byte, the other numbers 32-bit.
long LoadValue(const char* field, size_t size) {
  // A flag byte is read unsigned, so 0xFF loads as 255, not -1; wider fields are copied with
  // memcpy, which needs no alignment of the offset.
  if (size == 1) return static_cast<unsigned char>(*field);
  int32_t value;
  std::memcpy(&value, field, sizeof value);
  return value;
}

void StoreValue(char* field, size_t size, long value) {
  if (size == 1) {
    *field = static_cast<char>(value);
    return;
  }
  const int32_t stored = static_cast<int32_t>(value);
  std::memcpy(field, &stored, sizeof stored);
}

std::string WindowText(HWND window) {
  if (!window) return std::string();
  const int length = GetWindowTextLengthA(window);
  // Room for the terminator GetWindowTextA writes; the string is then cut to the count it reports,
  // which may be shorter than the length first asked.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], length + 1)));
  return text;
}

std::string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole decimal number (blanks around it allowed) within [low, high].
bool ParseNumber(const std::string& text, int low, int high, long* value) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative || (i < text.size() && text[i] == '+')) ++i;
  const size_t digits = i;
  long long number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    number = number * 10 + (text[i] - '0');
    // Stops on digit strings too long for 32 bits, before the long long could grow further.
    if (number > 0xFFFFFFFFLL) return false;
  }
  if (i == digits) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i != text.size()) return false;
  if (negative) number = -number;
  // Example with [1, 255]: " -12 " skips the blank, reads the sign and 12, skips the trailing
  // blank, becomes -12 and fails the range; "1 2" fails earlier because text remains after the 1.
  if (number < low || number > high) return false;
  *value = static_cast<long>(number);
  return true;
}

void CheckRadio(HWND dialog, const SettingBinding& row, long value) {
  // Every other button is unchecked, so a value matching none leaves the whole group unchecked.
  for (int i = 0; i < row.low; ++i)
    CheckDlgButton(dialog, row.id + i, row.values[i] == value ? BST_CHECKED : BST_UNCHECKED);
}

void Load(HWND dialog, const SettingBinding& row, const char* field) {
  switch (row.kind) {
    case SettingKind::kCheck:
      CheckDlgButton(dialog, row.id, LoadValue(field, row.size) ? BST_CHECKED : BST_UNCHECKED);
      break;
    case SettingKind::kRadio:
      CheckRadio(dialog, row, LoadValue(field, row.size));
      break;
    case SettingKind::kNumber:
      SetDlgItemInt(dialog, row.id, static_cast<UINT>(LoadValue(field, row.size)), TRUE);
      break;
    case SettingKind::kText: {
      // The field need not be terminated inside its size.
      std::string_view stored(field, strnlen(field, row.size));
      // Cut to size - 1 bytes through sjis::CutLength, the same limit SetupDialog sets on the
      // edit.
      SetDlgItemTextA(dialog, row.id, std::string(stored.substr(0, sjis::CutLength(stored, row.size - 1))).c_str());
      break;
    }
    default:
      break;
  }
}

// Numbers have been checked before this is called.
void Store(HWND dialog, const SettingBinding& row, char* field) {
  switch (row.kind) {
    case SettingKind::kCheck:
      StoreValue(field, row.size, IsDlgButtonChecked(dialog, row.id) == BST_CHECKED ? 1 : 0);
      break;
    case SettingKind::kRadio:
      // With no button checked the field keeps its value; if several are, the last one in the
      // group wins.
      for (int i = 0; i < row.low; ++i)
        if (IsDlgButtonChecked(dialog, row.id + i) == BST_CHECKED) StoreValue(field, row.size, row.values[i]);
      break;
    case SettingKind::kNumber: {
      long value;
      // Text that does not parse leaves the field as it was.
      if (ParseNumber(ItemText(dialog, row.id), row.low, row.high, &value)) StoreValue(field, row.size, value);
      break;
    }
    case SettingKind::kText:
      sjis::CopyBounded(field, row.size, ItemText(dialog, row.id));
      break;
    default:
      break;
  }
}

}  // namespace

SettingsPageDlg::SettingsPageDlg(W_Win* parent, const SettingsPage& page, Settings* settings)
    : W_ModalDlg(page.templateName, parent), page_(page), settings_(settings) {}

void SettingsPageDlg::SetupDialog() {
  for (size_t i = 0; i < page_.count; ++i) {
    const SettingBinding& row = page_.bindings[i];
    if (row.kind == SettingKind::kText)
      SendDlgItemMessageA(hwnd, row.id, EM_LIMITTEXT, row.size - 1, 0);
    else if (row.kind == SettingKind::kNumber)
      SendDlgItemMessageA(hwnd, row.id, EM_LIMITTEXT, kNumberLimit, 0);
  }
}

void SettingsPageDlg::TransferIn() {
  W_ModalDlg::TransferIn();
  for (size_t i = 0; i < page_.count; ++i) Load(hwnd, page_.bindings[i], FieldOf(settings_, page_.bindings[i]));
}

void SettingsPageDlg::TransferOut() {
  W_ModalDlg::TransferOut();
  for (size_t i = 0; i < page_.count; ++i) Store(hwnd, page_.bindings[i], FieldOf(settings_, page_.bindings[i]));
}

const SettingBinding* SettingsPageDlg::RejectBadNumber() {
  for (size_t i = 0; i < page_.count; ++i) {
    const SettingBinding& row = page_.bindings[i];
    long value;
    if (row.kind != SettingKind::kNumber || ParseNumber(ItemText(hwnd, row.id), row.low, row.high, &value))
      continue;
    char message[256];
    sjis::FormatBounded(message, sizeof message, kRangeMessage, row.name, row.low, row.high);
    W_MessageBox(hwnd, message, WindowText(hwnd).c_str(), MB_OK | MB_ICONEXCLAMATION);
    // WM_NEXTDLGCTL also selects the edit's text, ready to be typed over.
    SendMessageA(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hwnd, row.id)), TRUE);
    return &row;
  }
  return nullptr;
}

void SettingsPageDlg::Browse(const SettingBinding& row) {
  char path[MAX_PATH + 1];
  // The chooser starts from the edit's current text, and the edit changes only when a choice is
  // made.
  sjis::CopyBounded(path, sizeof path, ItemText(hwnd, row.target));
  bool chosen;
  if (row.kind == SettingKind::kBrowseFile) {
    W_OpenDlg dialog(hwnd, kProgramFilter, "プログラムの選択");
    chosen = dialog.Execute(path, sizeof path);
  } else {
    chosen = ChooseDirectory(hwnd, "ディレクトリを選択して下さい", path, sizeof path);
  }
  if (chosen) SetDlgItemTextA(hwnd, row.target, path);
}

int SettingsPageDlg::OnCommand(int id, int notifyCode, LRESULT* result) {
  // A bad number returns before the base class sees IDOK, so the dialog stays open and TransferOut
  // never runs.
  if (id == IDOK && RejectBadNumber()) return 1;
  for (size_t i = 0; i < page_.count; ++i) {
    const SettingBinding& row = page_.bindings[i];
    if (row.id != id || (row.kind != SettingKind::kBrowseFile && row.kind != SettingKind::kBrowseDir)) continue;
    // Any other notification from a browse button is swallowed as well, since the return below is
    // reached either way.
    if (notifyCode == BN_CLICKED) Browse(row);
    return 1;
  }
  return W_ModalDlg::OnCommand(id, notifyCode, result);
}
