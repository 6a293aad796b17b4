// Driving the dialogs a command opens one after another.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/support/modal_script.h"

namespace test_support {

// Adds one step per act to the script: each act gets the next dialog that opens.
inline void ActOnEachDialog(ModalScript& script, const std::vector<std::function<void(HWND)>>& acts) {
  auto previous = std::make_shared<HWND>(nullptr);
  for (const auto& act : acts)
    script.Then([previous, act] {
      HWND dialog = FindDialog();
      if (!dialog || dialog == *previous) return false;
      *previous = dialog;
      act(dialog);
      return true;
    });
}

}  // namespace test_support
