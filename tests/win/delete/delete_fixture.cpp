#include "delete_fixture.h"

#include <cstdio>
#include <cstring>

#include "core/settings_record.h"
#include "tests/support/pump.h"

namespace delete_test {

namespace {

struct Search {
  const char* caption;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && std::strcmp(className, "#32770") == 0 && WindowText(window) == search->caption) {
    search->found = window;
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

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::string WindowText(HWND window) {
  char text[2048] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

Settings DeleteSettings(bool chkDelDir, bool chkDelSys, int delMethod, int delNext, int delDefKey) {
  Settings settings;
  SetSettingsDefaults(&settings, "T:\\", ScreenRect{0, 0, 1024, 768});
  settings.ChkDelDir = chkDelDir;
  settings.ChkDelSys = chkDelSys;
  settings.DelMethod = static_cast<uint8_t>(delMethod);
  settings.DelNext = static_cast<uint8_t>(delNext);
  settings.DelDefKey = delDefKey;
  return settings;
}

class DeleteTest::HostWindow : public W_Win {
 public:
  HostWindow() : W_Win("DeleteTestHost") {
    W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    W_CreateBlock.title = "delete test host";
    W_CreateBlock.left = 20;
    W_CreateBlock.top = 20;
    W_CreateBlock.right = 660;
    W_CreateBlock.bottom = 420;
    if (!Create()) std::fprintf(stderr, "test host not created: error %lu\n", GetLastError());
  }
  ~HostWindow() override {
    DropList();
    HWND window = hwnd;
    Detach();
    if (window) DestroyWindow(window);
  }
  void DropList() {
    const HWND listWindow = list ? list->hwnd : nullptr;
    delete list;
    list = nullptr;
    if (listWindow) DestroyWindow(listWindow);
  }
  int OnCommand(int, int, LRESULT*) override { return 1; }
  FileListControl* list = nullptr;
};

void DeleteTest::SetUp() { host_ = new HostWindow(); }

void DeleteTest::TearDown() {
  delete host_;
  // The scratch trees must not stay the process's current directory.
  SetCurrentDirectoryA("C:\\");
}

HWND DeleteTest::Host() const { return host_->hwnd; }

FileListControl* DeleteTest::Open(const std::string& path, const Settings& settings) {
  host_->DropList();
  list = host_->list = new FileListControl(host_, path.c_str(), &settings);
  RECT client;
  GetClientRect(host_->hwnd, &client);
  W_CreateBlock.right = client.right;
  W_CreateBlock.bottom = client.bottom;
  if (!list->Create()) std::fprintf(stderr, "list window not created: error %lu\n", GetLastError());
  SetFocus(list->hwnd);
  test_support::Pump();
  return list;
}

void DeleteTest::PutCursorOn(const std::string& name) {
  SendMessageA(list->hwnd, WM_COMMAND, 0xB210, 0);
  for (int i = 1; i <= list->Count(); ++i) {
    const std::string_view shown = list->CursorEntry()->Name();
    if (list->CursorEntry()->NamePart() == name || shown == name) return;
    SendMessageA(list->hwnd, WM_COMMAND, 0xB201, 0);
  }
  ADD_FAILURE() << "no entry " << name;
}

void DeleteTest::Mark(const std::string& name) {
  PutCursorOn(name);
  SendMessageA(list->hwnd, WM_COMMAND, 0xB301, 0);
  test_support::Pump();
}

}  // namespace delete_test
