// The copy engine's own dialogs, driven the way a user works them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/copy_engine.h"
#include "filer/ops/copy_log_dialog.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/copy_overwrite_dialog.h"
#include "filer/ops/copy_status_dialog.h"
#include "framework/w_app.h"
#include "tests/shared/screenshot.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/win/copy/copy_fakes.h"

namespace {

using test_support::Click;
using test_support::ItemText;
using test_support::ModalScript;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WaitFor;
using test_support::WriteFileBytes;

struct Search {
  std::string caption;
  HWND found;
};

BOOL CALLBACK MatchCaption(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<Search*>(p);
  char text[256] = {}, cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, text, sizeof text);
  if (IsWindowVisible(w) && std::string(cls) == "#32770" && s->caption == text) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

// The visible dialog of this thread with the caption, or null (the progress dialog stands
// beside the modal ones, so the first dialog found is not enough).
HWND DialogTitled(const std::string& caption) {
  Search search{caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

class CopyDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
  }
};

// Runs a whole copy through the real dialog asker: a.txt exists on both sides, so the overwrite
// dialog comes up inside the job, is read while still untouched, gets METHOD+8 and is confirmed,
// and the new content must land under the numbered name.
TEST_F(CopyDialogs, OverwriteDialogInARealCopyChoosesTheNumberedName) {
  const std::string src = ScratchDir("copydlg", "src_表示"), dst = ScratchDir("copydlg", "dst_ソフト能力");
  ASSERT_TRUE(WriteFileBytes(src + "\\a.txt", "newer!"));
  ASSERT_TRUE(WriteFileBytes(dst + "\\a.txt", "old"));
  // The source info is later expected to begin with 2020/ 5/15, the date this offset of 0 gives
  // the source file.
  copy_test::SetWriteTime(src + "\\a.txt", 0);
  HWND dialog = nullptr;
  std::string sourceInfo, targetInfo, candidate, candidateOld, shot;
  bool preselected = false, eachFile = false;
  int result = -1;
  ModalScript script;
  // Each step reports success by returning true; the first succeeds only once the dialog is up,
  // and the second posts IDOK so the dialog's modal loop ends and the job can go on.
  script
      .Then([&] {
        dialog = DialogTitled("上書き確認");
        return dialog != nullptr;
      })
      .Then([&] {
        sourceInfo = ItemText(dialog, IDC_CPYOW_SOURCE_INFO);
        targetInfo = ItemText(dialog, IDC_CPYOW_TARGET_INFO);
        candidate = ItemText(dialog, IDC_CPYOW_CANDIDATE_NEW);
        candidateOld = ItemText(dialog, IDC_CPYOW_CANDIDATE_OLD);
        // In this job (Options(true), method 0) the test expects METHOD+5 to be the option already
        // checked when the dialog opens.
        preselected = Checked(dialog, IDC_CPYOW_METHOD + 5);
        eachFile = Checked(dialog, IDC_CPYOW_EACH_FILE);
        shot = test_screenshot::Save(dialog, "copy_overwrite_dialog");
        // The click comes before IDOK so that the choice is in place when the dialog closes;
        // PostMessage lets this step return before the dialog handles the command.
        Click(dialog, IDC_CPYOW_METHOD + 8);
        return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
      });
  // Created before the run so that any message box the job raises is caught; none is expected.
  test_support::BoxRecorder boxes;
  ASSERT_TRUE(script.Run([&] {
    result = CopyMarkedFilesWith(DialogCopyAsker(), copy_test::Options(true), nullptr,
                                 copy_test::Entries(src, {"a.txt"}), src.c_str(), dst.c_str(), kCopyDescend, 0);
  }));
  EXPECT_EQ(1, result);
  // rfind with position 0 is a prefix test: 0 means the source line starts with the date and two
  // spaces.
  EXPECT_EQ(0, sourceInfo.rfind("2020/ 5/15  ", 0)) << sourceInfo;
  // The last 14 characters hold the size right-aligned in a 9-wide field followed by " byte":
  // "newer!" is 6 bytes and "old" is 3.
  EXPECT_EQ("        6 byte", sourceInfo.substr(sourceInfo.size() - 14)) << sourceInfo;
  EXPECT_EQ("        3 byte", targetInfo.substr(targetInfo.size() - 14)) << targetInfo;
  // Both candidate fields show the first free numbered name, a(1).txt, since only a.txt is taken.
  EXPECT_EQ("a(1).txt", candidate);
  EXPECT_EQ("a(1).txt", candidateOld);
  EXPECT_TRUE(preselected);
  EXPECT_TRUE(eachFile);
  EXPECT_EQ("newer!", ReadFileBytes(dst + "\\a(1).txt"));
  EXPECT_EQ("old", ReadFileBytes(dst + "\\a.txt"));
  EXPECT_TRUE(boxes.boxes.empty());
  // The progress dialog must be gone once the job has returned.
  EXPECT_EQ(nullptr, DialogTitled("コピー中"));
  // Only when TOVAK_BUILD_DIR is set must Save have produced a non-empty result.
  if (getenv("TOVAK_BUILD_DIR")) {
    EXPECT_FALSE(shot.empty());
  }
}

// Calls the dialog directly with a source that does not exist and no candidate name, asking for
// method 8, which cannot be offered here.
TEST_F(CopyDialogs, OverwriteDialogWithoutACandidateOffersNoNumberedNames) {
  const std::string dir = ScratchDir("copydlg", "nocand");
  ASSERT_TRUE(WriteFileBytes(dir + "\\a.txt", "a"));
  const std::string missing = dir + "\\gone.txt";
  const std::string target = dir + "\\a.txt";
  // Fields in order: missing source, existing target, no candidate, requested method 8,
  // apply-to-rest off.
  OverwriteQuestion q{missing.c_str(), target.c_str(), nullptr, 8, false};
  bool numberedEnabled = true, keepChecked = false;
  std::string sourceInfo;
  bool ok = false;
  ModalScript script;
  HWND dialog = nullptr;
  script.Then([&] { return (dialog = DialogTitled("上書き確認")) != nullptr; })
      .Then([&] {
        // Fails if either numbered option is usable; without a candidate both must be disabled.
        numberedEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_CPYOW_METHOD + 8)) ||
                          IsWindowEnabled(GetDlgItem(dialog, IDC_CPYOW_METHOD + 10));
        // With method 8 unavailable, the dialog is expected to fall back to METHOD+4, which is
        // also what q.method reports below.
        keepChecked = Checked(dialog, IDC_CPYOW_METHOD + 4);
        sourceInfo = ItemText(dialog, IDC_CPYOW_SOURCE_INFO);
        // Ticking apply-to-rest before OK must come back as q.applyToRest set to true.
        Click(dialog, IDC_CPYOW_APPLY_REST);
        return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
      });
  ASSERT_TRUE(script.Run([&] { ok = AskOverwriteDialog(nullptr, q); }));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(numberedEnabled);
  EXPECT_TRUE(keepChecked);
  // A source that cannot be found shows this fixed text instead of a date and size.
  EXPECT_EQ("属性不明", sourceInfo);
  EXPECT_EQ(4, q.method);
  EXPECT_TRUE(q.applyToRest);
}

// Each case edits the name field and then presses OK or Cancel: OK must write the edited text into
// the buffer, Cancel must leave the buffer as it was.
TEST_F(CopyDialogs, FileNameDialogEditsTheNameOrLeavesItOnCancel) {
  struct Case {
    int button;
    bool ok;
    std::string after;
  } cases[] = {{IDOK, true, "ソフト能力.txt"}, {IDCANCEL, false, "表示.txt"}};
  for (const Case& c : cases) {
    char name[64] = "表示.txt";
    std::string caption, label, shown;
    // Starts at the opposite of the expected result, so that a call which never assigns ok cannot
    // pass.
    bool ok = !c.ok;
    HWND dialog = nullptr;
    ModalScript script;
    script.Then([&] { return (dialog = DialogTitled("名前を変えてコピー")) != nullptr; })
        .Then([&] {
          label = ItemText(dialog, IDC_GETFN_LABEL);
          shown = ItemText(dialog, IDC_GETFN_EDIT);
          // The edit happens in both cases, so the Cancel case shows that only OK copies the field
          // back into the buffer.
          SetDlgItemTextA(dialog, IDC_GETFN_EDIT, "ソフト能力.txt");
          return PostMessageA(dialog, WM_COMMAND, c.button, 0) != 0;
        });
    // name is both the initial text and the output, bounded by its 64-byte size.
    ASSERT_TRUE(script.Run([&] { ok = AskFileNameDialog(nullptr, "名前を変えてコピー", "変更ファイル名", name, sizeof name); }));
    EXPECT_EQ(c.ok, ok);
    EXPECT_EQ("変更ファイル名", label);
    // The field shows the buffer's initial text before the step overwrites it.
    EXPECT_EQ("表示.txt", shown);
    EXPECT_EQ(c.after, name);
  }
}

// The error-log viewer must show the text exactly, including its CRLF breaks, in an edit box that
// cannot be changed.
TEST_F(CopyDialogs, ErrorLogShowsTheTextReadOnly) {
  const std::string text = "エラー：コピー元のファイルを開けませんでした\r\n    T:\\表示\\a\r\n";
  std::string shown;
  LONG style = 0;
  ModalScript script;
  HWND dialog = nullptr;
  script.Then([&] { return (dialog = DialogTitled("情報")) != nullptr; })
      .Then([&] {
        shown = ItemText(dialog, IDC_EDITBOX_TEXT);
        style = GetWindowLongA(GetDlgItem(dialog, IDC_EDITBOX_TEXT), GWL_STYLE);
        return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
      });
  ASSERT_TRUE(script.Run([&] { ShowTextDialog(nullptr, text.c_str()); }));
  // Exact equality also checks that the \r\n line ends and the leading spaces survive.
  EXPECT_EQ(text, shown);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & ES_MULTILINE);
}

// The progress dialog is modeless, so it is opened and found directly without a ModalScript; the
// verb and total count are given when it is opened.
TEST_F(CopyDialogs, ProgressDialogShowsItsBuffersAndTakesTheAbort) {
  std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(nullptr, "移動", 3);
  ASSERT_TRUE(progress);
  // The caption is the verb with a suffix, so it differs from the modal dialogs' captions.
  HWND dialog = DialogTitled("移動中");
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("移動元：", ItemText(dialog, IDC_CPYST_SOURCE_LABEL));
  EXPECT_EQ("移動先：", ItemText(dialog, IDC_CPYST_TARGET_LABEL));
  // The overall bar starts hidden; after the calls below it must be visible.
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_CPYST_TOTAL_BAR)));
  progress->SetNames("T:\\表示\\ソフト能力.txt", "U:\\表示\\ソフト能力.txt");
  progress->SetFileProgress(40000, 16384);
  progress->SetOverall(100000, 50000);
  progress->SetDiskUsage(1024.0 * 1024 * 300, 1024.0 * 1024 * 1000);
  progress->SetInfo("エラー：移動先のファイルを開けませんでした");
  progress->CountOne();
  progress->CountOne();
  // The dialog shows the updates with a delay, so this waits up to 3000 ms for the counter; two
  // CountOne calls of a total of 3 show as "   2 /   3", each number right-aligned in four places.
  ASSERT_TRUE(WaitFor([&] { return ItemText(dialog, IDC_CPYST_COUNT) == "   2 /   3"; }, 3000));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_CPYST_TOTAL_BAR)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_CPYST_TOTAL_LABEL)));
  EXPECT_EQ("全体処理状況", ItemText(dialog, IDC_CPYST_TOTAL_LABEL));
  // The bars run from 0 to 1000: 16384 done of 40000 is 0.4096, shown as 409; 50000 of 100000 is
  // 500.
  EXPECT_EQ(409, SendDlgItemMessageA(dialog, IDC_CPYST_FILE_BAR, PBM_GETPOS, 0, 0));
  EXPECT_EQ(500, SendDlgItemMessageA(dialog, IDC_CPYST_TOTAL_BAR, PBM_GETPOS, 0, 0));
  EXPECT_EQ("T:\\表示\\ソフト能力.txt", ItemText(dialog, IDC_CPYST_SOURCE));
  // 300 MiB free of 1000 MiB: used is 1024000 − 307200 = 716800 KB of 1024000 KB, which is 70 %.
  EXPECT_EQ("716800 KB / 1024000 KB  (70%)", ItemText(dialog, IDC_CPYST_DISK));
  test_screenshot::Save(dialog, "copy_status_dialog");
  // No abort is reported before the Cancel button has been pressed.
  EXPECT_FALSE(progress->PollAbort());
  // The Cancel command only raises a flag that PollAbort reports; the dialog stays open.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([&] { return progress->PollAbort(); }, 3000));
  EXPECT_TRUE(IsWindow(dialog));  // the button only asks; the engine decides
  // ClearAbort lowers the flag again, so a later poll reports no abort.
  progress->ClearAbort();
  EXPECT_FALSE(progress->PollAbort());
  // Releasing the progress object destroys its dialog window.
  progress.reset();
  EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
