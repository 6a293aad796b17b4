// A file list in a window of its own with the copy engine and the path history replaced, and
// the prompt driven as a user drives it.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history.h"
#include "core/settings_record.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/copy_commands.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"

namespace copycmd_test {

// One call of the engine as the commands made it.
struct EngineCall {
  std::vector<std::string> names;
  std::string sourceDir, targetDir;
  unsigned flags;
  int fixedMethod;
};

// What the prompt showed when the script looked at it.
struct PromptView {
  std::string title, message, label, field;
  std::vector<std::string> history, running;
  bool browseEnabled = true, treeEnabled = true, jumpEnabled = true;
  bool subdirBoxVisible = false;
  HWND focus = nullptr;
};

class CopyCommandTest : public ::testing::Test {
 public:
  // What the replaced engine was given, and the path history the prompt uses.
  static std::vector<EngineCall> calls;
  static HistoryList history;

 protected:
  void SetUp() override;
  void TearDown() override;

  // A tree on the test drive: a.txt, b.txt, c.txt, sub\inner.txt, sub2, dest.
  std::string MakeTree(const char* name);
  // The list over dir in a window of its own (settings: defaults unless given).
  FileListControl* Open(const std::string& dir, const Settings* settings = nullptr);
  void Mark(const std::string& name) { test_support::Mark(list, name); }
  void PutCursorOn(const std::string& name) { test_support::PutCursorOn(list, name); }

  // Runs the command; when answer is given the prompt is looked at (into view) and answered
  // with that text and OK; without one the command must end without a prompt.
  bool Run(int id, const std::string* answer = nullptr, PromptView* view = nullptr);
  // Runs the command with extra steps acting on the prompt (its handle in prompt).
  bool RunWithSteps(int id, const std::vector<test_support::ModalScript::Step>& steps);

  HWND prompt = nullptr;
  FileListControl* list = nullptr;

 private:
  test_support::ListHost* host_ = nullptr;
  CopyCommandHooks previous_;
};

PromptView LookAtPrompt(HWND prompt);

// Top-level windows of the filer's main window class with a caption, standing in for other
// instances.
class FakeInstances {
 public:
  explicit FakeInstances(const std::vector<std::string>& captions);
  ~FakeInstances();

 private:
  std::vector<HWND> windows_;
};

}  // namespace copycmd_test
