// The filer's main window built in this process, the whole start-up included, on a program
// directory of its own on the test drive, for the tests of what it does after commands.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/keymap_file.h"
#include "filer/app/main_window.h"
#include "framework/w_app.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace mainwin_test {

using test_support::MakeDir;
using test_support::MakeFile;
using test_support::Pump;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

class MainWindowInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    dir_ = ScratchDir("mainwin", "program");
    MakeFile(dir_, "Tovak.exe", 1);
    MakeDir(dir_, "config");
    KeyMap map = DefaultKeyMap();
    ASSERT_TRUE(WriteFileBytes(Config("Tovak.key"), std::string(reinterpret_cast<const char*>(map.image), sizeof map.image)));
    // A launcher file of its own, so that the start-up asks nothing.
    ASSERT_TRUE(WriteFileBytes(Config("Launch.ini"), kEmptyLauncher));
    for (const char* name : {"AutoExt.ini", "Jump.ini", "NumLaunc.ini"}) DeleteFileA(Config(name).c_str());
  }
  static constexpr char kEmptyLauncher[] = "[TovakLauncherFile 5.0]\r\n";
  // Runs the start-up with "/H=<program directory>" and the further arguments.
  void Start(const std::string& arguments = std::string()) {
    commandLine_ = "/H=" + dir_ + (arguments.empty() ? "" : " " + arguments);
    W_TheApp.commandLine = commandLine_.c_str();
    window_ = new TovakMainWin;
    ASSERT_NE(nullptr, window_->hwnd);
    window_->doNotQuit = 1;
    Pump();
  }
  void TearDown() override {
    if (window_ && window_->hwnd) DestroyWindow(window_->hwnd);
    delete window_;
    W_TheApp.commandLine = "";
  }
  std::string Config(const char* name) const { return dir_ + "\\config\\" + name; }
  bool Checked(HMENU menu, int id) const { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  int ButtonBarHeight() const {
    RECT rc = {};
    GetWindowRect(GetDlgItem(window_->hwnd, 513), &rc);
    return rc.bottom - rc.top;
  }

  std::string dir_, commandLine_;
  TovakMainWin* window_ = nullptr;
};

}  // namespace mainwin_test
