/*
 * Swaps the copy command's engine and path-history hooks for recorders around each test, hosts a
 * file list in its own window, and drives the modal directory prompt from scripted steps while the
 * command's message is being handled. SetUp installs the hooks before any Open, and TearDown puts
 * back the hooks found. LookAtPrompt reads the prompt's texts, history, running list and control
 * states; FakeInstances creates top-level windows of the main class to be listed as other
 * instances.
 */
#include "copy_command_fixture.h"

#include <cstdio>

#include "filer/app/instances.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/dialog_input.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace copycmd_test {

using test_support::FindDialog;
using test_support::ItemText;
using test_support::WindowText;
using test_support::MakeDir;
using test_support::MakeFile;
using test_support::ModalScript;
using test_support::Pump;
using test_support::ScratchDir;

// Static so the plain engine and history hook functions can reach them; they outlive a test, so
// each SetUp empties both.
std::vector<EngineCall> CopyCommandTest::calls;
HistoryList CopyCommandTest::history;

namespace {

int RecordEngine(HWND, const FileEntryList& entries, const char* sourceDir, const char* targetDir, unsigned flags,
                 int fixedMethod) {
  EngineCall call{{}, sourceDir, targetDir, flags, fixedMethod};
  // Only the entries' names are kept, in the order the command passed them, which tests compare
  // with marking order.
  for (const FileEntry& e : entries.Entries()) call.names.emplace_back(e.Name());
  CopyCommandTest::calls.push_back(call);
  return 1;
}

HistoryList* TestHistory() { return &CopyCommandTest::history; }

}  // namespace

void CopyCommandTest::SetUp() {
  calls.clear();
  history.Clear();
  CopyCommandHooks hooks;
  hooks.engine = RecordEngine;
  hooks.pathHistory = TestHistory;
  // The hooks in force before are kept so TearDown can restore them; a test that sets its own
  // hooks later is undone there too.
  previous_ = SetCopyCommandHooks(hooks);
  host_ = new test_support::ListHost();
}

void CopyCommandTest::TearDown() {
  delete host_;
  SetCopyCommandHooks(previous_);
}

std::string CopyCommandTest::MakeTree(const char* name) {
  const std::string dir = ScratchDir("copycmd", name);
  MakeFile(dir, "a.txt", 1);
  MakeFile(dir, "b.txt", 2);
  MakeFile(dir, "c.txt", 3);
  MakeDir(dir, "sub");
  MakeFile(dir, "sub\\inner.txt", 4);
  MakeDir(dir, "sub2");
  MakeDir(dir, "dest");
  return dir;
}

FileListControl* CopyCommandTest::Open(const std::string& dir, const Settings* settings) {
  return list = host_->Open(dir, settings);
}


bool CopyCommandTest::RunWithSteps(int id, const std::vector<ModalScript::Step>& steps) {
  ModalScript script;
  // The first step stores the first dialog found in prompt, so later steps act on whichever dialog
  // the command opened first.
  script.Then([this] { return (prompt = FindDialog()) != nullptr; });
  for (const ModalScript::Step& step : steps) script.Then(step);
  // The command is sent synchronously; the script's steps act on the dialogs while the send has
  // not returned.
  return script.Run([this, id] { SendMessageA(list->hwnd, WM_COMMAND, id, 0); });
}

bool CopyCommandTest::Run(int id, const std::string* answer, PromptView* view) {
  prompt = nullptr;
  if (!answer) {
    // No prompt may open: a script without steps ends as soon as the command returns.
    ModalScript script;
    // With no steps, success means the command returned within the limit of 3000 passed to Run and
    // left no dialog open.
    const bool ran = script.Run([this, id] { SendMessageA(list->hwnd, WM_COMMAND, id, 0); }, 3000);
    return ran && !FindDialog();
  }
  return RunWithSteps(id, {[this, answer, view] {
                             if (view) *view = LookAtPrompt(prompt);
                             SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, answer->c_str());
                             // Posting rather than sending lets the step return before the prompt
                             // acts on OK.
                             return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
                           }});
}

PromptView LookAtPrompt(HWND prompt) {
  PromptView v;
  v.title = WindowText(prompt);
  v.message = ItemText(prompt, IDC_DIRPROMPT_MESSAGE);
  v.label = ItemText(prompt, IDC_DIRPROMPT_LABEL);
  v.field = ItemText(prompt, IDC_DIRPROMPT_PATH);
  // The path field is a combo box whose items are the path history in the order shown.
  const LRESULT items = SendDlgItemMessageA(prompt, IDC_DIRPROMPT_PATH, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < items; ++i) {
    char text[512] = {};
    SendDlgItemMessageA(prompt, IDC_DIRPROMPT_PATH, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    v.history.emplace_back(text);
  }
  const LRESULT lines = SendDlgItemMessageA(prompt, IDC_DIRPROMPT_RUNNING, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < lines; ++i) v.running.push_back(test_support::ListLine(prompt, IDC_DIRPROMPT_RUNNING, static_cast<int>(i)));
  v.browseEnabled = IsWindowEnabled(GetDlgItem(prompt, IDC_DIRPROMPT_BROWSE));
  v.treeEnabled = IsWindowEnabled(GetDlgItem(prompt, IDC_DIRPROMPT_TREE));
  v.jumpEnabled = IsWindowEnabled(GetDlgItem(prompt, IDC_DIRPROMPT_JUMP));
  v.subdirBoxVisible = IsWindowVisible(GetDlgItem(prompt, IDC_DIRPROMPT_WITH_SUBDIRS));
  v.focus = GetFocus();
  return v;
}

FakeInstances::FakeInstances(const std::vector<std::string>& captions) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kMainWindowClass;
  RegisterClassA(&wc);  // fails harmlessly when already registered
  // One window per caption; a failed creation leaves a null handle, which the destructor skips.
  for (const std::string& caption : captions)
    windows_.push_back(CreateWindowA(kMainWindowClass, caption.c_str(), WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr));
}

FakeInstances::~FakeInstances() {
  for (HWND w : windows_)
    if (w) DestroyWindow(w);
}

}  // namespace copycmd_test
