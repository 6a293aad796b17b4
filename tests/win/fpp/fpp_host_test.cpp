/*
 * Tests the host that loads plug-in libraries named in the FPP.ini slot table, and the dialogs
 * that run and set up those slots. Each test gets its own scratch program folder with the probe
 * plug-in copied into its fpp subfolder, and an environment variable that tells the probe which
 * file to log its calls to. Calls reads that log and deletes it, so each check sees only the calls
 * made since the previous look. HostWith writes FPP.ini with the header and the given slot lines,
 * then builds a host and reads the file. ModalScript steps act on a dialog while the call under
 * test waits inside it, and BoxRecorder records the message boxes shown and answers them with the
 * listed results.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sjis.h"
#include "filer/fpp/fpp_dialog_ids.h"
#include "filer/fpp/fpp_dialogs.h"
#include "filer/fpp/fpp_host.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// The probe plug-in built beside the test programs.
std::string ProbeLibrary() { return test_support::BuildOutput("tests\\FppProbe.fpp"); }

// Splits at each '\n' and drops a last piece that has no newline after it. "a\nb" gives {"a"}, and
// an empty log gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // end is the next newline at or after start; start then moves just past it.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class FppHostTest : public ::testing::Test {
 protected:
  // The folder is named after the test, so no two tests share a log or an FPP.ini.
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    programDir_ = test_support::ScratchDir("fpp", name);
    CreateDirectoryA((programDir_ + "\\fpp").c_str(), nullptr);
    // FALSE lets the copy overwrite a Probe.fpp already in the folder.
    CopyFileA(ProbeLibrary().c_str(), (programDir_ + "\\fpp\\Probe.fpp").c_str(), FALSE);
    log_ = programDir_ + "\\calls.log";
    // This is set before any host is built, so the init of the first load is logged too.
    SetEnvironmentVariableA("TOVAK_FPP_PROBE_LOG", log_.c_str());
  }
  void TearDown() override {
    // This also clears the variables that single tests set, so none carries over into the next
    // test.
    for (const char* name : {"TOVAK_FPP_PROBE_LOG", "TOVAK_FPP_PROBE_NAME", "TOVAK_FPP_PROBE_CONFIG"})
      SetEnvironmentVariableA(name, nullptr);
  }
  // The calls logged since the last look.
  std::vector<std::string> Calls() {
    std::vector<std::string> lines = Lines(ReadFileBytes(log_));
    // Removing the log makes the next Calls start empty.
    DeleteFileA(log_.c_str());
    return lines;
  }
  // A host whose slots come from an FPP.ini with the given slot lines.
  std::unique_ptr<FppHost> HostWith(const std::string& slotLines) {
    // The header must match exactly: a test below shows that one differing only in case empties
    // every slot.
    WriteFileBytes(programDir_ + "\\fpp\\FPP.ini", "[TovakFpp 1.0]\r\n" + slotLines);
    auto host = std::make_unique<FppHost>(programDir_, FilerFppServices());
    // EXPECT rather than ASSERT, so a failed read marks the test but still hands back the host.
    EXPECT_TRUE(host->ReadConfig());
    return host;
  }
  std::string programDir_, log_;
};

TEST_F(FppHostTest, DefaultsNameTheDeliveredPlugInsAndMissingFilesStayEmpty) {
  FppHost host(programDir_, FilerFppServices());
  // With no FPP.ini, the table starts with default paths in the program's fpp folder.
  EXPECT_EQ(programDir_ + "\\fpp\\Difrex.fpp", host.Slots().slots[0].path);
  EXPECT_EQ(programDir_ + "\\fpp\\Talvex.fpp", host.Slots().slots[1].path);
  EXPECT_EQ(programDir_ + "\\fpp\\Rename.fpp", host.Slots().slots[2].path);
  for (int i = 0; i < kFppSlots; ++i) EXPECT_EQ(nullptr, host.Library(i)) << "none of them is in this folder";
  // A missing FPP.ini reads as false and leaves the default table in place.
  EXPECT_FALSE(host.ReadConfig()) << "no FPP.ini yet";
  EXPECT_EQ(programDir_ + "\\fpp\\Difrex.fpp", host.Slots().slots[0].path) << "the table stays as it was";
}

TEST_F(FppHostTest, OneLibraryForTwoSlotsWithOneInitAndUninitPerLoad) {
  std::unique_ptr<FppHost> host =
      HostWith("[1]=fpp\\Probe.fpp|one\r\n[2]=" + programDir_ + "\\FPP\\PROBE.FPP|two\r\n[3]=fpp\\missing.fpp|\r\n");
  EXPECT_EQ(1u, host->Libraries().size());
  ASSERT_NE(nullptr, host->Library(0));
  EXPECT_EQ(host->Library(0), host->Library(1));
  EXPECT_EQ(nullptr, host->Library(2));
  // The defaults were loaded first (nothing there), then FPP.ini: one load.
  EXPECT_EQ((std::vector<std::string>{"init 0 2"}), Calls());
  // Reload unloads the shared library once, then loads it again once.
  host->Reload();
  EXPECT_EQ((std::vector<std::string>{"uninit", "init 0 2"}), Calls());
  // Destroying the host unloads the library.
  host.reset();
  EXPECT_EQ((std::vector<std::string>{"uninit"}), Calls());
}

TEST_F(FppHostTest, RunHandsTheDirectoryCursorMarkedBlockAndOptions) {
  std::unique_ptr<FppHost> host = HostWith("[1]=fpp\\Probe.fpp|-v\r\n");
  // This drops the init line so that only the run calls are checked.
  Calls();
  FppRunTarget target;
  target.directory = "T:\\work";
  target.cursorName = "cur.txt";
  ASSERT_TRUE(host->RunSlot(0, nullptr, target, "-v"));
  target.markedNames = {"a.txt", "表.txt"};
  ASSERT_TRUE(host->RunSlot(0, nullptr, target, ""));
  EXPECT_FALSE(host->RunSlot(1, nullptr, target, "")) << "an empty slot runs nothing";
  // The probe logs a run as directory|cursor|marked names each followed by '/'|options.
  EXPECT_EQ((std::vector<std::string>{"run T:\\work|cur.txt||-v", "run T:\\work|cur.txt|a.txt/表.txt/|"}), Calls());
  // Each name is followed by a NUL, with one more NUL at the end. Taking 表 as two bytes: 5+1 + 6+1
  // + 1 = 14 bytes. An empty list is that final NUL alone.
  EXPECT_EQ(std::string("a.txt\0表.txt\0\0", 14), FppMarkedBlock({"a.txt", "表.txt"}));
  EXPECT_EQ(std::string("\0", 1), FppMarkedBlock({}));
}

TEST_F(FppHostTest, WrongHeaderEmptiesEverySlotAndWritingGivesNineLines) {
  std::unique_ptr<FppHost> host = HostWith("[1]=fpp\\Probe.fpp|\r\n");
  ASSERT_NE(nullptr, host->Library(0));
  // The header differs from the expected one only in case.
  WriteFileBytes(host->ConfigPath(), "[TOVAKFPP 1.0]\r\n[1]=fpp\\Probe.fpp|\r\n");
  // The read still succeeds, but it unloads slot 1 and leaves the table equal to a default-built
  // one.
  EXPECT_TRUE(host->ReadConfig());
  EXPECT_EQ(nullptr, host->Library(0));
  EXPECT_TRUE(host->Slots() == FppSlotTable());
  // Index 3 is written as line [4]. The option keeps its own '|', because it comes after the first
  // one.
  host->Slots().slots[3] = FppSlot{"fpp\\Probe.fpp", "x|y"};
  ASSERT_TRUE(host->WriteConfig());
  // The header and eight slot lines, with empty slots written as "|".
  EXPECT_EQ("[TovakFpp 1.0]\r\n[1]=|\r\n[2]=|\r\n[3]=|\r\n[4]=fpp\\Probe.fpp|x|y\r\n[5]=|\r\n[6]=|\r\n[7]=|\r\n[8]=|\r\n",
            ReadFileBytes(host->ConfigPath()));
}

// The run dialog: rows without a usable plug-in are disabled; OK gives the chosen row and its
// option text.
TEST_F(FppHostTest, RunDialogOffersTheLoadedPlugInsWithTheirOptions) {
  // Slot 1 is empty and slot 2 holds the probe with a preset option.
  std::unique_ptr<FppHost> host = HostWith("[1]=|\r\n[2]=fpp\\Probe.fpp|preset\r\n");
  bool firstEnabled = true, secondEnabled = false;
  std::string name, option;
  int slot = -1;
  std::string options;
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    // Row controls are numbered from the base id plus the zero-based row.
    firstEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_RUNFPP_SLOT));
    secondEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_RUNFPP_SLOT + 1));
    // The name shown is the one the loaded plug-in gives.
    name = test_support::ItemText(dialog, IDC_RUNFPP_NAME + 1);
    option = test_support::ItemText(dialog, IDC_RUNFPP_OPTIONS + 1);
    test_support::Click(dialog, IDC_RUNFPP_SLOT + 1);
    // Seventy characters are typed, and the field keeps only 64 of them.
    SetDlgItemTextA(dialog, IDC_RUNFPP_OPTIONS + 1, std::string(70, 'o').c_str());
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  // With a null owner the dialog still runs modal, and OK returns true.
  ASSERT_TRUE(script.Run([&] { ASSERT_TRUE(ChooseFppSlot(nullptr, *host, &slot, &options)); }));
  EXPECT_FALSE(firstEnabled);
  EXPECT_TRUE(secondEnabled);
  EXPECT_EQ("Probe plug-in", name);
  EXPECT_EQ("preset", option);
  // The slot is zero-based: the second row is 1.
  EXPECT_EQ(1, slot);
  EXPECT_EQ(std::string(64, 'o'), options) << "the field takes 64 characters";
}

TEST_F(FppHostTest, RunDialogWithEveryRowEmptyGivesTheFirstSlot) {
  // With every slot empty, no row offers a plug-in.
  std::unique_ptr<FppHost> host = HostWith("");
  int slot = -1;
  std::string options;
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    return dialog && PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  ASSERT_TRUE(script.Run([&] { ASSERT_TRUE(ChooseFppSlot(nullptr, *host, &slot, &options)); }));
  EXPECT_EQ(0, slot);
  // Slot 0 has no library, so a caller that runs the chosen slot gets nothing.
  EXPECT_EQ(nullptr, host->Library(slot)) << "so nothing runs";
}

// The settings dialog: "説明..." and "設定..." take the fields first and load again; OK keeps the
// edits, any other end keeps only what those buttons took.
TEST_F(FppHostTest, SettingsDialogDescribesConfiguresAndKeepsEditsOnOk) {
  std::unique_ptr<FppHost> host = HostWith("");
  // This clears the log, leaving only the calls the dialog's buttons cause.
  Calls();
  BoxRecorder boxes;
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    SetDlgItemTextA(dialog, IDC_SETFPP_PATH + 2, "fpp\\Probe.fpp");
    SetDlgItemTextA(dialog, IDC_SETFPP_OPTIONS + 2, "-q");
    // Row 2 is the third slot. Each button press takes the fields into the table and loads the
    // slots again before it acts.
    test_support::Click(dialog, IDC_SETFPP_INFO + 2);
    test_support::Click(dialog, IDC_SETFPP_CONFIG + 2);
    // Row 4 is still empty: the settings button finds no library and shows a box, and so does the
    // info button after it.
    test_support::Click(dialog, IDC_SETFPP_CONFIG + 4);
    test_support::Click(dialog, IDC_SETFPP_INFO + 4);
    // This field is only typed, not taken by a button; the table gets it because OK keeps the
    // edits.
    SetDlgItemTextA(dialog, IDC_SETFPP_PATH + 5, "typed.fpp");
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] { ok = EditFppSlots(nullptr, host.get()); }));
  EXPECT_TRUE(ok);
  ASSERT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ("FPP ﾗｲﾌﾞﾗﾘ情報", boxes.boxes[0].caption);
  EXPECT_EQ("ファイル   : fpp\\Probe.fpp\r\nオプション : -q\r\n名前       : Probe plug-in\r\n", boxes.boxes[0].text);
  EXPECT_EQ("環境設定できません", boxes.boxes[1].text) << "slot 5 has no library";
  EXPECT_EQ("", boxes.boxes[1].caption) << "the system's caption";
  EXPECT_EQ("ライブラリを使用できません", boxes.boxes[2].text);
  EXPECT_EQ("typed.fpp", host->Slots().slots[5].path);
  // Each press loaded the plug-in afresh; "設定..." reached it with the dialog as owner.
  EXPECT_EQ((std::vector<std::string>{"init 0 2", "uninit", "init 0 2", "config owned", "uninit", "init 0 2", "uninit",
                                      "init 0 2"}),
            Calls());
}

TEST_F(FppHostTest, SettingsDialogClosedWithoutOkKeepsWhatWasNotTaken) {
  std::unique_ptr<FppHost> host = HostWith("[1]=old.fpp|\r\n");
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    // The new path is left untaken by any button, so Cancel drops it.
    SetDlgItemTextA(dialog, IDC_SETFPP_PATH, "new.fpp");
    return PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0) != 0;
  });
  bool ok = true;
  ASSERT_TRUE(script.Run([&] { ok = EditFppSlots(nullptr, host.get()); }));
  EXPECT_FALSE(ok);
  EXPECT_EQ("old.fpp", host->Slots().slots[0].path);
}

// The directory service opens the filer's prompt; its answer reaches the plug-in, a cancel
// leaves the plug-in's buffer alone.
TEST_F(FppHostTest, DirectoryServiceAnswersThePlugIn) {
  std::unique_ptr<FppHost> host = HostWith("[1]=fpp\\Probe.fpp|\r\n");
  Calls();
  FppRunTarget target;
  target.directory = programDir_;
  // The first pass confirms the prompt and the second cancels it.
  for (bool confirm : {true, false}) {
    test_support::ModalScript script;
    script.Then([&] {
      HWND prompt = FindDialog();
      if (!prompt) return false;
      // The relative answer "fpp" comes back to the plug-in joined to the run's directory.
      SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, "fpp");
      return PostMessageA(prompt, WM_COMMAND, confirm ? IDOK : IDCANCEL, 0) != 0;
    });
    ASSERT_TRUE(script.Run([&] { host->RunSlot(0, nullptr, target, "browse-dir"); }));
  }
  // Both runs have an empty cursor and no marked names. A cancel logs 0 and the probe's buffer
  // stays unchanged.
  EXPECT_EQ((std::vector<std::string>{"run " + programDir_ + "||" + "|browse-dir", "browse-dir 1 " + programDir_ + "\\fpp",
                                      "run " + programDir_ + "||" + "|browse-dir", "browse-dir 0 unchanged"}),
            Calls());
}

// A plug-in's result buffer holds what the interface gives (260 bytes with the terminator): a
// directory of 259 characters fills it exactly; one of 260 is refused and the buffer stays
// as it was, not written one byte past its end.
TEST_F(FppHostTest, DirectoryServiceHandsOnlyWhatFitsThePlugInsBuffer) {
  std::unique_ptr<FppHost> host = HostWith("[1]=fpp\\Probe.fpp|\r\n");
  Calls();
  FppRunTarget target;
  target.directory = programDir_;
  const struct {
    size_t length;
    bool fits;
  } cases[] = {{kFppBrowseResultSize - 1, true}, {kFppBrowseResultSize, false}};
  for (const auto& c : cases) {
    // The chosen path is exactly c.length characters long. With a 40-character programDir_ and a
    // length of 259, that is 40 + 1 + 218 = 259.
    const std::string chosen = programDir_ + "\\" + std::string(c.length - programDir_.size() - 1, 'd');
    test_support::ModalScript script;
    script.Then([&] {
      HWND prompt = FindDialog();
      if (!prompt) return false;
      SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, chosen.c_str());
      return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
    });
    ASSERT_TRUE(script.Run([&] { host->RunSlot(0, nullptr, target, "browse-dir"); }));
    const std::vector<std::string> calls = Calls();
    // The run line, then the probe's report of the directory service.
    ASSERT_EQ(2u, calls.size()) << c.length;
    // A path of the full buffer size leaves no room for the terminator, so it is refused and
    // logged as unchanged.
    EXPECT_EQ(c.fits ? "browse-dir 1 " + chosen : std::string("browse-dir 0 unchanged"), calls[1]) << c.length;
  }
}

// Another instance's request to load FPP.ini again (what the 0xB12C handler does: unload all,
// read the file) arriving while a plug-in call is inside a dialog: the library stays loaded
// until the call has returned, then the file's slots are loaded.
TEST_F(FppHostTest, ReloadDuringAPlugInCallWaitsUntilTheCallReturns) {
  const struct {
    const char* name;
    bool configure;
  } cases[] = {{"run", false}, {"configure", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FppHost> host = HostWith("[1]=fpp\\Probe.fpp|\r\n");
    // For the configure case, the probe's settings entry opens the directory prompt; nullptr
    // clears the variable for the run case.
    SetEnvironmentVariableA("TOVAK_FPP_PROBE_CONFIG", c.configure ? "browse" : nullptr);
    Calls();
    const std::string probe = programDir_ + "\\fpp\\Probe.fpp";
    bool loadedAfterRequest = false;
    std::vector<std::string> callsDuring;
    test_support::ModalScript script;
    script.Then([&] {
      HWND prompt = FindDialog();
      if (!prompt) return false;
      // While the prompt is open, FPP.ini is rewritten to move the probe from slot 1 to slot 2,
      // and then it is unloaded and read again.
      WriteFileBytes(host->ConfigPath(), "[TovakFpp 1.0]\r\n[1]=|\r\n[2]=fpp\\Probe.fpp|\r\n");
      host->UnloadAll();
      host->ReadConfig();
      // GetModuleHandleA finds the module by its path only while it is loaded in the process.
      loadedAfterRequest = GetModuleHandleA(probe.c_str()) != nullptr;
      callsDuring = Calls();
      return PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0) != 0;
    });
    FppRunTarget target;
    target.directory = programDir_;
    ASSERT_TRUE(script.Run([&] {
      if (c.configure)
        host->ConfigureSlot(0, nullptr);
      else
        host->RunSlot(0, nullptr, target, "browse-dir");
    }));
    EXPECT_TRUE(loadedAfterRequest);
    EXPECT_EQ(1u, callsDuring.size()) << "only the call itself, no uninit";
    // Once the cancelled call returns, the deferred unload and the load of the rewritten file
    // follow, in that order.
    EXPECT_EQ((std::vector<std::string>{"browse-dir 0 unchanged", "uninit", "init 0 2"}), Calls());
    EXPECT_EQ(nullptr, host->Library(0));
    EXPECT_NE(nullptr, host->Library(1)) << "FPP.ini as it was written meanwhile";
    EXPECT_FALSE(host->CallActive());
  }
}

}  // namespace
