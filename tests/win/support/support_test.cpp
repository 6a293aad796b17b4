// The shared helpers of the Windows tests must themselves be right, or every test built on them
// proves nothing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/w_msgbox.h"
#include "tests/support/box_recorder.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/support/unexpected_box.h"

namespace {

using test_support::BoxRecorder;
using test_support::ModalScript;

// The first two boxes take the scripted answers in order and the third, with the script used up,
// gets the IDCANCEL fallback; onBox runs once per box, so three boxes give a count of 3.
TEST(BoxRecorder, AnswersFromTheScriptThenTheFallbackAndRecordsEverything) {
  BoxRecorder boxes({IDRETRY, IDNO}, IDCANCEL);
  int repairsBeforeAnswer = 0;
  boxes.onBox = [&] { ++repairsBeforeAnswer; };
  HWND owner = GetDesktopWindow();
  EXPECT_EQ(IDRETRY, W_MessageBox(owner, "一つ目", "Error!", MB_RETRYCANCEL));
  EXPECT_EQ(IDNO, W_MessageBox(nullptr, "二つ目", "Message!", MB_YESNO));
  EXPECT_EQ(IDCANCEL, W_MessageBox(nullptr, "三つ目", "Error!", MB_OKCANCEL));
  // The recorder keeps the exit code in exitCodes instead of ending the process, so the checks
  // below still run.
  W_ExitProcess(-1);
  EXPECT_EQ(3, repairsBeforeAnswer);
  ASSERT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ(owner, boxes.boxes[0].owner);
  EXPECT_EQ("二つ目", boxes.boxes[1].text);
  EXPECT_EQ(UINT(MB_YESNO), boxes.boxes[1].flags);
  // TextsWithCaption keeps the order of the boxes, so the first and third texts match and the
  // second, captioned "Message!", is left out.
  EXPECT_EQ((std::vector<std::string>{"一つ目", "三つ目"}), boxes.TextsWithCaption("Error!"));
  EXPECT_EQ(std::vector<int>{-1}, boxes.exitCodes) << "the process goes on";
}

// While the inner recorder lives it takes every box and exit request; once it is destroyed they go
// to the outer one again.
TEST(BoxRecorder, NestedRecordersHandBackToTheOuterOne) {
  BoxRecorder outer;
  {
    BoxRecorder inner({IDYES});
    EXPECT_EQ(IDYES, W_MessageBox(nullptr, "inner", "c", MB_YESNO));
    W_ExitProcess(3);
    EXPECT_EQ(1u, inner.boxes.size());
    EXPECT_EQ(std::vector<int>{3}, inner.exitCodes);
  }
  // The outer recorder was built without a script, and the test expects it to answer IDOK to this
  // MB_OK box.
  EXPECT_EQ(IDOK, W_MessageBox(nullptr, "outer", "c", MB_OK));
  W_ExitProcess(4);
  ASSERT_EQ(1u, outer.boxes.size());
  EXPECT_EQ("outer", outer.boxes[0].text);
  EXPECT_EQ(std::vector<int>{4}, outer.exitCodes);
}

TEST(UnexpectedBox, AnswerNeitherGoesAheadNorEndsTheProgram) {
  const struct {
    UINT flags;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_ICONSTOP, IDOK},  // Cancel of the assertion box ends the program
      {MB_YESNO | MB_ICONEXCLAMATION, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDIGNORE},
  };
  // The flags are streamed on failure so the failing row of the table can be told apart.
  for (const auto& c : cases) EXPECT_EQ(c.answer, test_support::HarmlessAnswer(c.flags)) << c.flags;
}

// Kept global because the statement given to EXPECT_NONFATAL_FAILURE may not refer to local
// non-static variables.
int g_unexpectedAnswer = 0;

// The program's main installed the guard; no recorder is active here.
TEST(UnexpectedBox, FailsTheTestAnswersHarmlesslyAndRefusesToEndTheProgram) {
  // With no recorder, the guard reports a nonfatal failure mentioning "unexpected box" and still
  // answers; for MB_YESNO that is IDNO, as in the table above.
  EXPECT_NONFATAL_FAILURE(g_unexpectedAnswer = W_MessageBox(nullptr, "消しますか", "確認", MB_YESNO),
                          "unexpected box");
  EXPECT_EQ(IDNO, g_unexpectedAnswer);
  EXPECT_NONFATAL_FAILURE(W_ExitProcess(-1), "unexpected request to end the process with code -1");
}

// Calling ScratchDir a second time with the same names must empty the folder again, even when it
// holds a read-only file inside a subfolder.
TEST(Scratch, FolderIsMadeEmptyAgainEvenWithReadOnlyContent) {
  std::string dir = test_support::ScratchDir("support", "fresh表");
  EXPECT_EQ(test_support::ScratchPath("support\\fresh表"), dir);
  ASSERT_TRUE(test_support::IsDirectory(dir));
  test_support::MakeDir(dir, "sub");
  // A size of 3 gives the content "xxx" read back below.
  test_support::MakeFile(dir + "\\sub", "ro.txt", 3, FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(test_support::IsFile(dir + "\\sub\\ro.txt"));
  EXPECT_TRUE(GetFileAttributesA((dir + "\\sub\\ro.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ("xxx", test_support::ReadFileBytes(dir + "\\sub\\ro.txt"));

  dir = test_support::ScratchDir("support", "fresh表");
  EXPECT_TRUE(test_support::IsDirectory(dir));
  EXPECT_FALSE(test_support::IsDirectory(dir + "\\sub"));
}

TEST(Scratch, BytesRoundTripAndAMissingFileIsTold) {
  std::string dir = test_support::ScratchDir("support", "bytes");
  // The explicit length of 6 keeps the embedded NUL, where the char* constructor would stop.
  const std::string bytes("a\0\r\n\x81\x5C", 6);
  ASSERT_TRUE(test_support::WriteFileBytes(dir + "\\f.bin", bytes));
  bool exists = false;
  EXPECT_EQ(bytes, test_support::ReadFileBytes(dir + "\\f.bin", &exists));
  EXPECT_TRUE(exists);
  // A missing file reads as an empty string, and the flag tells it apart from an empty file.
  EXPECT_EQ("", test_support::ReadFileBytes(dir + "\\none", &exists));
  EXPECT_FALSE(exists);
  EXPECT_FALSE(test_support::IsFile(dir + "\\none"));
  EXPECT_FALSE(test_support::IsFile(dir)) << "a folder is not a file";
  // The parent folder "missing" is not made, so the write fails.
  EXPECT_FALSE(test_support::WriteFileBytes(dir + "\\missing\\f.bin", bytes));
}

int g_timerCalls = 0;
void CALLBACK CountTimer(HWND, UINT, UINT_PTR, DWORD) { ++g_timerCalls; }

TEST(WaitFor, DispatchesMessagesUntilTheConditionHoldsOrTheLimitPasses) {
  g_timerCalls = 0;
  // A thread timer with no window posts WM_TIMER to this thread, and CountTimer runs only when
  // that message is dispatched, so two calls show that WaitFor dispatches.
  UINT_PTR timer = SetTimer(nullptr, 0, 10, CountTimer);
  EXPECT_TRUE(test_support::WaitFor([] { return g_timerCalls >= 2; })) << "timer messages are dispatched";
  KillTimer(nullptr, timer);
  DWORD start = GetTickCount();
  EXPECT_FALSE(test_support::WaitFor([] { return false; }, 100));
  // Unsigned subtraction of tick counts stays right across a wrap of GetTickCount.
  EXPECT_GE(GetTickCount() - start, 100u);
}

INT_PTR CALLBACK EmptyDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A dialog made from an in-memory template, so that the driver is tested on a real modal loop.
INT_PTR RunEmptyDialog() {
  // alignas(4) gives the DWORD alignment DLGTEMPLATE needs; the three zero WORDs after the header
  // mean no menu, the standard dialog class and an empty title.
  struct alignas(4) {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
  } dialog = {};
  dialog.header.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
  dialog.header.cx = 100;
  dialog.header.cy = 50;
  // Returns the value passed to EndDialog, so the script's EndDialog(dialog, 7) comes back as 7.
  return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &dialog.header, nullptr, EmptyDialogProc, 0);
}

TEST(ModalScript, RunsItsStepsInOrderInsideTheModalLoop) {
  std::vector<std::string> done;
  HWND dialog = nullptr;
  INT_PTR result = 0;
  ModalScript script;
  script
      .Then([&] {
        dialog = test_support::FindDialog();
        if (!dialog) return false;
        done.push_back("found");
        return true;
      })
      .Then([&] {
        done.push_back("ended");
        EndDialog(dialog, 7);
        return true;
      });
  EXPECT_TRUE(script.Run([&] { result = RunEmptyDialog(); }));
  EXPECT_EQ(7, result);
  EXPECT_EQ((std::vector<std::string>{"found", "ended"}), done);
  EXPECT_FALSE(script.TimedOut());
}

TEST(ModalScript, CancelsWhatIsStillOpenWhenTheLimitPasses) {
  INT_PTR result = 0;
  ModalScript script;
  // This step never succeeds, so the 300 limit passes, Run returns false and the dialog is closed
  // with IDCANCEL.
  script.Then([] { return false; });
  EXPECT_FALSE(script.Run([&] { result = RunEmptyDialog(); }, 300));
  EXPECT_TRUE(script.TimedOut());
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ(nullptr, test_support::FindDialog());
}

}  // namespace
