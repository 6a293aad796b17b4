// A key map saved by one process and reloaded by another on 0xB126.
#include <gtest/gtest.h>

#include "core/key_layout.h"
#include "filer/app/keymap.h"
#include "instance_process.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace {

using namespace keys_test;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WaitFor;
using test_support::WriteFileBytes;

// Starting a second program under Wine takes a while; its answers come quickly.
constexpr DWORD kStartLimitMs = 20000;
constexpr DWORD kReplyLimitMs = 5000;

// The second process, ended again when the test ends.
class Instance {
 public:
  explicit Instance(const std::string& programDir) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string commandLine = "\"" + std::string(exe) + "\" \"--keys-instance=" + programDir + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    started_ = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &si, &process_);
    if (started_) {
      // The instance makes its list window just after its main window: wait for both.
      WaitFor([&] {
        main_ = FindWindowOfProcess();
        list_ = main_ ? FindWindowExA(main_, nullptr, kInstanceListClass, nullptr) : nullptr;
        return list_ != nullptr;
      }, kStartLimitMs);
    }
  }
  ~Instance() {
    if (!started_) return;
    if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Ready() const { return list_ != nullptr; }
  HWND Main() const { return main_; }

  // Presses a key in the instance's list; the command that reached the list, or -1.
  int Press(UINT vk) {
    SendMessageA(main_, kResetLastCommand, 0, 0);
    PostMessageA(list_, WM_KEYDOWN, vk, 1);
    LRESULT last = -1;
    WaitFor([&] { return (last = SendMessageA(main_, kQueryLastCommand, 0, 0)) != -1; }, kReplyLimitMs);
    return static_cast<int>(last);
  }
  int Boxes() { return static_cast<int>(SendMessageA(main_, kQueryBoxCount, 0, 0)); }

 private:
  HWND FindWindowOfProcess() {
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, kInstanceClass, nullptr)) != nullptr) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (pid == process_.dwProcessId) return w;
    }
    return nullptr;
  }
  bool started_ = false;
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
  HWND list_ = nullptr;
};

std::string Image(const KeyMap& map) {
  return std::string(reinterpret_cast<const char*>(map.image), kKeyMapSize);
}

TEST(TwoProcesses, AMapSavedByOneIsReloadedByTheOtherOnlyWhenWhole) {
  std::string dir = ScratchDir("keys", "instances");
  CreateDirectoryA((dir + "\\config").c_str(), nullptr);
  std::string file = dir + "\\config\\Tovak.key";
  ASSERT_TRUE(SaveKeyMap(DefaultKeyMap(), file.c_str()));
  Instance other(dir);
  ASSERT_TRUE(other.Ready());
  EXPECT_EQ(kCmdNone, other.Press(VK_F12)) << "posted, does nothing";
  EXPECT_EQ(0xB400, other.Press('C'));

  KeyMap changed = DefaultKeyMap();
  changed.Bind(SlotOfKey(kVkF12, kPlanePlain), 0xBD02);
  ASSERT_TRUE(SaveKeyMap(changed, file.c_str()));
  PostMessageA(other.Main(), WM_COMMAND, kCmdReloadKeyMap, 0);
  EXPECT_EQ(0xBD02, other.Press(VK_F12)) << "reloaded";
  EXPECT_EQ(0, other.Boxes());

  // A broken file is not taken: the other process asks (answered No) and keeps its map.
  WriteFileBytes(file, Image(DefaultKeyMap()).substr(0, 700));
  PostMessageA(other.Main(), WM_COMMAND, kCmdReloadKeyMap, 0);
  EXPECT_EQ(0xBD02, other.Press(VK_F12));
  EXPECT_EQ(1, other.Boxes());
  EXPECT_EQ(700u, ReadFileBytes(file).size()) << "No does not write";
}

}  // namespace
