// A file list in a window of its own on a scratch tree, and finding and working the delete
// dialogs the way a user would.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"

#include "core/settings_record.h"
#include "filer/list/file_list_window.h"
#include "tests/support/list_host.h"

namespace delete_test {

// The visible dialog of this thread with the caption, or null.
HWND FindDialogTitled(const char* caption);
bool IsChecked(HWND dialog, int id);
// Adds the steps that wait for the deletion's log window ("情報"), take its text into *text
// and close it.
void TakeLogWindow(test_support::ModalScript& script, std::string* text);
using test_support::WindowText;
DWORD Attributes(const std::string& path);
// The tree of the delete command's tests in a scratch folder of group: a.txt, 表.txt (a trail
// byte 0x5C) and sub\inner.txt.
std::string MakeCommandTree(const char* group, const char* name);

// Settings with the defaults of the settings file for the delete keys.
Settings DeleteSettings(bool chkDelDir = true, bool chkDelSys = true, int delMethod = 0, int delNext = 0,
                        int delDefKey = 0);

class DeleteTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The list over path (a directory or a list file) in the host window.
  FileListControl* Open(const std::string& path, const Settings& settings);
  void PutCursorOn(const std::string& name) { test_support::PutCursorOn(list, name); }
  void Mark(const std::string& name) { test_support::Mark(list, name); }
  HWND Host() const;

  FileListControl* list = nullptr;

 private:
  test_support::ListHost* host_ = nullptr;
};

}  // namespace delete_test
