/*
 * Helpers shared by the delete tests: finding a visible standard dialog of the test thread by its
 * caption, scripting the reading and closing of the deletion's log window, building the command
 * tree and the delete settings, and giving each test its own list host. FindDialogTitled walks
 * only the top-level windows of the calling thread through MatchDialog, so the dialogs must be
 * opened on the test thread. SetUp makes the host that Host and Open work on, and TearDown frees
 * it.
 */
#include "delete_fixture.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/settings_record.h"
#include "filer/ops/copy_dialog_ids.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace delete_test {

namespace {

// Carries the caption into the enumeration callback and the matched window back out, passed
// through the LPARAM.
struct Search {
  const char* caption;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  // Sixteen bytes hold "#32770", the standard dialog class; GetClassNameA cuts longer class names
  // short, and those never compare equal to it.
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && std::strcmp(className, "#32770") == 0 && WindowText(window) == search->caption) {
    search->found = window;
    // FALSE stops the enumeration at the first match; with no match found stays null.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindDialogTitled(const char* caption) {
  Search search{caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void TakeLogWindow(test_support::ModalScript& script, std::string* text) {
  // Shared so that both steps, which live in the script after this function returns, see the
  // window the first step found.
  auto window = std::make_shared<HWND>(nullptr);
  script.Then([window] { return (*window = FindDialogTitled("情報")) != nullptr; }).Then([window, text] {
    *text = test_support::ItemText(*window, IDC_EDITBOX_TEXT);
    // The post closes the dialog asynchronously; the step counts as done only if the message could
    // be posted.
    return PostMessageA(*window, WM_COMMAND, IDOK, 0) != 0;
  });
}

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

std::string MakeCommandTree(const char* group, const char* name) {
  const std::string dir = test_support::ScratchDir(group, name);
  test_support::MakeFile(dir, "a.txt", 1);
  test_support::MakeFile(dir, "表.txt", 2);
  test_support::MakeDir(dir, "sub");
  test_support::MakeFile(dir, "sub\\inner.txt", 1);
  return dir;
}

Settings DeleteSettings(bool chkDelDir, bool chkDelSys, int delMethod, int delNext, int delDefKey) {
  Settings settings;
  // The defaults are filled in first so that only the five delete keys differ; delMethod and
  // delNext are cut to uint8_t, so values above 255 wrap.
  SetSettingsDefaults(&settings, "T:\\", ScreenRect{0, 0, 1024, 768});
  settings.ChkDelDir = chkDelDir;
  settings.ChkDelSys = chkDelSys;
  settings.DelMethod = static_cast<uint8_t>(delMethod);
  settings.DelNext = static_cast<uint8_t>(delNext);
  settings.DelDefKey = delDefKey;
  return settings;
}

// The host is owned here by a raw pointer and freed in TearDown.
void DeleteTest::SetUp() { host_ = new test_support::ListHost(); }

void DeleteTest::TearDown() {
  delete host_;
  // The scratch trees must not stay the process's current directory.
  SetCurrentDirectoryA("C:\\");
}

HWND DeleteTest::Host() const { return host_->hwnd; }

FileListControl* DeleteTest::Open(const std::string& path, const Settings& settings) {
  // Also kept in list so that PutCursorOn and Mark act on the list opened last.
  return list = host_->Open(path, &settings);
}

}  // namespace delete_test
