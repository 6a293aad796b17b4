// Viewing from a real Tovak.exe: the view command starts the default viewer, TovView.exe of the
// program directory, on the cursor file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

HWND FindViewerShowing(const std::string& name) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "TovViewMainWin", nullptr); w;
       w = FindWindowExA(nullptr, w, "TovViewMainWin", nullptr))
    if (Caption(w).find(name) != std::string::npos) return w;
  return nullptr;
}

class LaunchE2e : public ::testing::Test {
 protected:
  void TearDown() override { CloseAll(); }
  void CloseAll() {
    if (viewer_ && IsWindow(viewer_)) {
      PostMessageA(viewer_, WM_CLOSE, 0, 0);
      WaitFor([&] { return !IsWindow(viewer_); }, 10000);
    }
    EndAllInstances();
  }
  HWND viewer_ = nullptr;
};

// The file's whole path reaches the viewer, also from a folder whose name holds a blank.
TEST_F(LaunchE2e, DefaultViewerShowsTheCursorFile) {
  for (const char* folder : {"work", "My Files"}) {
    SCOPED_TRACE(folder);
    ProgramDir program("launch_view");
    ASSERT_TRUE(CopyFileA(test_support::BuildOutput("dist\\TovView.exe").c_str(), program.Sub("TovView.exe").c_str(), FALSE));
    const std::string dir = program.MakeDir(folder);
    ASSERT_TRUE(test_support::WriteFileBytes(dir + "\\note.zzq", "一行目\r\n二行目\r\n"));
    ASSERT_TRUE(program.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
    const HWND main = MainWindows()[0];
    const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
    PostMessageA(list, WM_COMMAND, 0xB211, 0);  // the last entry: note.zzq
    PostMessageA(list, WM_COMMAND, 0xB452, 0);  // "デフォルトビュワーで閲覧"
    EXPECT_TRUE(WaitFor([&] { return (viewer_ = FindViewerShowing(dir + "\\note.zzq")) != nullptr; }, 20000))
        << ScreenReport();
    CloseAll();
  }
}

}  // namespace
