// Plug-ins in a real Tovak.exe: a probe plug-in configured in fpp\FPP.ini is loaded at start,
// run by its slot command and by the run dialog on the marked files of the list, and unloaded
// when the filer ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "filer/fpp/fpp_dialog_ids.h"
#include "tests/support/scratch.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

std::string ReadText(const std::string& path) { return test_support::ReadFileBytes(path); }
bool WriteText(const std::string& path, const std::string& text) { return test_support::WriteFileBytes(path, text); }
std::string DistPlugin(const char* name) { return test_support::BuildOutput(std::string("dist\\fpp\\") + name); }
std::string ProbeLibrary() { return test_support::BuildOutput("tests\\FppProbe.fpp"); }

class PluginE2e : public ::testing::Test {
 protected:
  // Instances end before the variable is cleared; the probe log path is set in this test process's
  // environment, and clearing it keeps one test's path from staying set for tests that run after
  // it.
  void TearDown() override {
    EndAllInstances();
    SetEnvironmentVariableA("TOVAK_FPP_PROBE_LOG", nullptr);
  }
};

TEST_F(PluginE2e, SlotCommandAndRunDialogReachThePlugInWithTheMarkedFiles) {
  ProgramDir program("plugin");
  const std::string fpp = program.MakeDir("fpp");
  ASSERT_TRUE(CopyFileA(ProbeLibrary().c_str(), (fpp + "\\Probe.fpp").c_str(), FALSE)) << ProbeLibrary();
  // Slot 1 is left empty and slot 2 names the copied probe with the option -opt, which is why both
  // slot-run expectations below end in "|-opt".
  ASSERT_TRUE(WriteText(fpp + "\\FPP.ini", "[TovakFpp 1.0]\r\n[1]=|\r\n[2]=fpp\\Probe.fpp|-opt\r\n"));
  const std::string dir = program.MakeDir("work");
  for (const char* name : {"a.txt", "b.txt", "表.txt"}) ASSERT_TRUE(WriteText(dir + "\\" + name, "x"));
  const std::string log = program.Sub("calls.log");
  // The log path must be set before the filer starts, because the probe writes its init line at
  // load time and the next check expects that line to be the whole log.
  SetEnvironmentVariableA("TOVAK_FPP_PROBE_LOG", log.c_str());

  ASSERT_TRUE(program.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  ASSERT_NE(nullptr, list);
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
  // Exact equality: the log holds nothing but the init line, so the plug-in was loaded once and
  // nothing has run it yet.
  EXPECT_EQ("init 0 2\n", ReadText(log)) << "loaded once at start";

  // "..", a.txt, b.txt, 表.txt: mark b.txt and 表.txt.
  for (int command : {0xB210, 0xB201, 0xB201, 0xB301, 0xB301}) PostMessageA(list, WM_COMMAND, command, 0);
  PostMessageA(main, WM_COMMAND, 0xB752, 0);
  // The expected record is the directory, then 表.txt, then every marked name followed by '/', then
  // the slot's options; the non-ASCII name must reach the plug-in unchanged.
  const std::string slotRun = "run " + dir + "|表.txt|b.txt/表.txt/|-opt\n";
  // The log is searched rather than compared, since the init line comes before the run; it is
  // polled because the filer runs the plug-in after the posted command returns.
  EXPECT_TRUE(WaitFor([&] { return ReadText(log).find(slotRun) != std::string::npos; })) << ReadText(log);

  // The run refreshed the list, which ends the marks: mark the two again.
  for (int command : {0xB210, 0xB201, 0xB201, 0xB301, 0xB301}) PostMessageA(list, WM_COMMAND, command, 0);
  PostMessageA(main, WM_COMMAND, 0xB750, 0);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "FPP ﾌﾟﾗｸﾞｲﾝ実行")) != nullptr; })) << ScreenReport();
  // BM_CLICK goes through the button's own click handling, so the dialog reacts as it would to a
  // user's click.
  SendMessageA(GetDlgItem(dialog, IDC_RUNFPP_SLOT + 1), BM_CLICK, 0, 0);
  // The options typed here replace the slot's -opt, so the record this run writes ends in
  // "chosen".
  SetDlgItemTextA(dialog, IDC_RUNFPP_OPTIONS + 1, "chosen");
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  const std::string dialogRun = "run " + dir + "|表.txt|b.txt/表.txt/|chosen\n";
  EXPECT_TRUE(WaitFor([&] { return ReadText(log).find(dialogRun) != std::string::npos; })) << ReadText(log);

  EndAllInstances();
  const std::string calls = ReadText(log);
  // Seven is the length of "uninit\n"; comparing the tail shows that unloading was the last call
  // the probe logged.
  EXPECT_EQ("uninit\n", calls.substr(calls.size() - 7)) << calls;
}

// Without FPP.ini the default slots name the delivered plug-ins: FPP-2 counts the lines of
// the cursor file with Talvex.fpp.
TEST_F(PluginE2e, DeliveredLineCounterRunsFromItsDefaultSlot) {
  ProgramDir program("plugin_default");
  const std::string fpp = program.MakeDir("fpp");
  // Only the delivered plug-ins are copied and no FPP.ini is written, so the filer has to fall
  // back on its default slots.
  for (const char* name : {"Difrex.fpp", "Talvex.fpp", "Rename.fpp"})
    ASSERT_TRUE(CopyFileA(DistPlugin(name).c_str(), (fpp + "\\" + name).c_str(), FALSE)) << name;
  const std::string dir = program.MakeDir("work");
  // Three CRLF-terminated lines, so the report has to count 3.
  ASSERT_TRUE(WriteText(dir + "\\lines.txt", "one\r\ntwo\r\nthree\r\n"));
  ASSERT_TRUE(program.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
  const HWND main = MainWindows()[0];
  const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  ASSERT_NE(nullptr, list);
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
  PostMessageA(list, WM_COMMAND, 0xB211, 0);  // the last entry: lines.txt
  PostMessageA(main, WM_COMMAND, 0xB752, 0);
  HWND report = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (report = ProcessDialog(main, "ファイルの行数をカウント")) != nullptr; })) << ScreenReport();
  char text[256] = {};
  GetDlgItemTextA(report, 101, text, sizeof text);
  // Expected layout: "lines.txt" padded with 11 spaces to a 20-character field, four more spaces,
  // the count right-aligned in six columns ("     3"), then " Lines" and CRLF.
  EXPECT_EQ("lines.txt" + std::string(11, ' ') + "    " + "     3 Lines\r\n", std::string(text));
  PostMessageA(report, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(report); }));
}

}  // namespace
