// Number jump and the path history in a real Tovak.exe: "ナンバージャンプ -1" goes to the
// directory of NumDir1, and "カレントをパス履歴へ登録" writes the current one into PathHist.ini.
#include <gtest/gtest.h>

#include <string>

#include "core/sjis.h"
#include "tests/support/scratch.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

class JumpE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }
};

TEST_F(JumpE2e, NumberJumpAndPathHistory) {
  ProgramDir program("jump");
  const std::string target = program.MakeDir("目的地");
  Settings settings = program.DefaultSettings();
  sjis::CopyBounded(settings.NumDir1, sizeof settings.NumDir1, target);
  program.WriteSettings(settings);
  ASSERT_TRUE(program.Start("\"" + program.Path() + "\"") && WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + program.Path(); })) << Caption(main);
  PostMessageA(main, WM_COMMAND, 0xB651, 0);
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + target; })) << Caption(main);
  PostMessageA(main, WM_COMMAND, 0xB607, 0);
  EXPECT_TRUE(WaitFor([&] {
    return test_support::ReadFileBytes(program.Config("PathHist.ini")).find(target + "\r\n") != std::string::npos;
  })) << test_support::ReadFileBytes(program.Config("PathHist.ini"));
}

}  // namespace
