// One run of a settings dialog on a copy of the default settings, with the steps of a test
// acting inside its modal loop.
#pragma once
#include <windows.h>

#include <cstring>
#include <string>

#include "core/settings_record.h"
#include "filer/app/settings_dialogs.h"
#include "framework/w_app.h"
#include "tests/support/modal_script.h"

namespace setdlg_test {

inline Settings Defaults() {
  Settings s;
  SetSettingsDefaults(&s, "T:\\prog\\", ScreenRect{0, 0, 1024, 768});
  return s;
}

inline bool SameBytes(const Settings& a, const Settings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a user does to one control: a click (text null) or typing a text over the field.
struct Input {
  int id;
  const char* text;
};

struct DialogRun {
  explicit DialogRun(int commandId) : command(commandId) {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    script.Then([this] { return (dialog = test_support::FindDialog()) != nullptr; });
  }
  DialogRun& Do(const Input& input) {
    script.Then([this, input] {
      if (input.text)
        SetDlgItemTextA(dialog, input.id, input.text);
      else
        SendMessageA(GetDlgItem(dialog, input.id), BM_CLICK, 0, 0);
      return true;
    });
    return *this;
  }
  DialogRun& Then(test_support::ModalScript::Step step) {
    script.Then(std::move(step));
    return *this;
  }
  // Posts the button to the dialog and runs everything; false when the script got stuck.
  bool Close(int button) {
    script.Then([this, button] { return PostMessageA(dialog, WM_COMMAND, button, 0) != 0; });
    return Run();
  }
  // Runs the steps as they are (the last one must end the dialog).
  bool Run() {
    return script.Run([this] { ok = RunSettingsDialog(nullptr, command, &settings); });
  }
  std::string Text(int id) const {
    char text[1024] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }

  int command;
  Settings before = Defaults();
  Settings settings = before;
  HWND dialog = nullptr;
  test_support::ModalScript script;
  bool ok = false;
};

}  // namespace setdlg_test
