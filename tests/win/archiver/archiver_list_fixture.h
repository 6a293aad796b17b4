// The archiver fixture with a file list in a window of its own, and commands sent to the list
// with their dialogs driven by a script.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "filer/list/tree_dialog_ids.h"
#include "tests/support/archiver_support.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"

namespace archiver_test {

class ArchiverListFixture : public ArchiverFixture {
 protected:
  explicit ArchiverListFixture(const char* group) : ArchiverFixture(group) {}
  void SetUp() override {
    ArchiverFixture::SetUp();
    host_ = new test_support::ListHost();
  }
  void TearDown() override {
    delete host_;
    host_ = nullptr;
    ArchiverFixture::TearDown();
  }
  FileListControl* Open(const std::string& location) { return list_ = host_->Open(location, &settings); }

  // Sends the command with the steps of script (none: the command must open no dialog).
  bool Run(int id, test_support::ModalScript& script) {
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, id, 0); });
  }
  // Sends the command with a dialog step that acts on the first dialog it opens.
  bool Run(int id, const std::function<void(HWND)>& act) {
    test_support::ModalScript script;
    script.Then([&] {
      HWND dialog = test_support::FindDialog();
      if (!dialog) return false;
      act(dialog);
      return true;
    });
    return Run(id, script);
  }
  // Runs a command that must open no dialog.
  bool RunQuietly(int id) {
    test_support::ModalScript script;
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, id, 0); }, 3000) && !test_support::FindDialog();
  }

  // The steps that choose directory in the tree dialog: a search for its name moves the tree's
  // cursor there, and OK is pressed once the dialog's path shows it.
  static void ChooseInTree(test_support::ModalScript& script, const std::string& directory, const std::string& name) {
    script
        .Then([name] {
          HWND dialog = test_support::FindDialog();
          HWND tree = dialog ? GetDlgItem(dialog, IDC_TREE_LIST) : nullptr;
          if (!tree) return false;
          SetFocus(tree);
          for (char c : "@" + name) PostMessageA(tree, WM_CHAR, c, 0);
          return true;
        })
        .Then([directory] {
          HWND dialog = test_support::FindDialog();
          if (!dialog || test_support::ItemText(dialog, IDC_TREE_PATH) != directory) return false;
          return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
        });
  }

  test_support::ListHost* host_ = nullptr;
  FileListControl* list_ = nullptr;
};

}  // namespace archiver_test
