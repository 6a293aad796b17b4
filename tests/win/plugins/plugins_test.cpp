// The delivered plug-ins, loaded from the distribution's fpp folder the way the filer loads
// them, run on files of a scratch folder with their dialogs and boxes worked as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/line_count_report.h"
#include "core/sjis.h"
#include "filer/fpp/fpp_host.h"
#include "plugins/difrex/difrex_ids.h"
#include "plugins/rename/rename_ids.h"
#include "plugins/talvex/talvex_ids.h"
#include "tests/support/availability.h"
#include "tests/support/dialog_input.h"
#include "tests/support/full_volume.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::FindDialog;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
using Step = test_support::ModalScript::Step;

constexpr int kBoxText = 0xFFFF;  // the text of a message box

// The name is appended to dist\fpp under the build output, and Load reports this same path when
// the library cannot be loaded.
std::string DistPlugin(const char* name) { return test_support::BuildOutput(std::string("dist\\fpp\\") + name); }

// The zeroed 256-byte buffer gives an empty string when GetWindowTextA fails, and cuts longer
// captions to 255 characters.
std::string Caption(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A step on the newest dialog of this thread (other than the one given): what it shows, then
// an action.
Step OnDialog(HWND* dialog, const std::function<void(HWND)>& act, HWND* exclude = nullptr) {
  // act and both pointers are copied, so *exclude is read only when the step runs. That lets
  // SaveAs exclude its report dialog, whose handle the first step records. Until a dialog is
  // found, the step reports false and leaves *dialog and act untouched.
  return [=] {
    HWND found = FindDialog(exclude ? *exclude : nullptr);
    if (!found) return false;
    *dialog = found;
    // The handle is stored before act runs, so later steps can exclude this dialog or wait for it
    // to close.
    act(found);
    return true;
  };
}

// Each test gets a scratch folder named after the test and loads its plug-in into lib_ with the
// filer's own services; the subclasses load theirs in SetUp.
class PluginsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("plugins", name);
  }
  void Load(const char* name) {
    lib_ = FppLibrary::Load(DistPlugin(name), FilerFppServices());
    ASSERT_NE(nullptr, lib_) << DistPlugin(name);
  }
  // Runs the plug-in on marked (the names joined into the block) or on cursor, with the steps.
  bool Run(const std::vector<std::string>& marked, const std::string& cursor, const std::string& options,
           const std::vector<Step>& steps, const std::string& directory = std::string()) {
    test_support::ModalScript script;
    for (const Step& s : steps) script.Then(s);
    // With marked empty, the plug-in works on cursor alone, which the Talvex and Rename tests rely
    // on.
    const std::string block = FppMarkedBlock(marked);
    const std::string where = directory.empty() ? dir_ : directory;
    // The lambda borrows where, block and the argument strings by reference; they live until this
    // Run returns.
    return script.Run([&] { lib_->Run(nullptr, where.c_str(), cursor.c_str(), block.c_str(), options.c_str()); });
  }
  std::string dir_;
  std::unique_ptr<FppLibrary> lib_;
};

TEST_F(PluginsTest, EachPlugInDescribesItselfAndHasNoSettings) {
  const struct {
    const char* file;
    const char* name;
    const char* caption;
  } cases[] = {
      {"Rename.fpp", "ファイルのリネームを３種の方法で行う", "リネーム用 FPP ライブラリ"},
      {"Talvex.fpp", "ﾌｧｲﾙの行数をｶｳﾝﾄ", "行数カウント FPP ライブラリ"},
      {"Difrex.fpp", "２つのファイルの中身の一致／不一致を判別", "ファイル比較用 FPP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Load replaces lib_ on each pass, so the previous plug-in's library is released when the next
    // one is loaded.
    Load(c.file);
    std::string name;
    ASSERT_TRUE(lib_->LibName(&name));
    EXPECT_EQ(c.name, name);
    HWND box = nullptr;
    std::string text, caption;
    test_support::ModalScript script;
    // SetConfig shows only a message box; the step reads its text through kBoxText and its
    // caption, then closes it with OK.
    script.Then(OnDialog(&box, [&](HWND b) {
      text = test_support::ItemText(b, kBoxText);
      caption = Caption(b);
      PostMessageA(b, WM_COMMAND, IDOK, 0);
    }));
    int result = 0;
    ASSERT_TRUE(script.Run([&] { result = lib_->SetConfig(nullptr); }));
    // 1 is what each of the three plug-ins returns from SetConfig once the box is closed.
    EXPECT_EQ(1, result);
    EXPECT_EQ("この FPP は環境設定項目がありません", text);
    EXPECT_EQ(c.caption, caption);
  }
}

// ---- Talvex.fpp

class TalvexTest : public PluginsTest {
 protected:
  // a.txt ends in one newline (1 line), b.txt has no newline (0 lines) and c.txt has two CRLF
  // endings (2 lines). sub is a folder, which the report shows as an error line.
  void SetUp() override {
    PluginsTest::SetUp();
    Load("Talvex.fpp");
    WriteFileBytes(dir_ + "\\a.txt", "abc\n");
    WriteFileBytes(dir_ + "\\b.txt", "abc");
    WriteFileBytes(dir_ + "\\c.txt", "a\r\nb\r\n");
    CreateDirectoryA((dir_ + "\\sub").c_str(), nullptr);
  }
  // The report shown for a run, closed with OK.
  std::string ReportOf(const std::vector<std::string>& marked, const std::string& cursor,
                       const std::string& directory = std::string()) {
    // Every run opens the one report dialog and its caption is checked here, so each call also
    // tests the title.
    std::string report, title;
    HWND dialog = nullptr;
    EXPECT_TRUE(Run(marked, cursor, "", {OnDialog(&dialog, [&](HWND d) {
                      title = Caption(d);
                      report = test_support::ItemText(d, IDC_TALVEX_REPORT);
                      PostMessageA(d, WM_COMMAND, IDOK, 0);
                    })},
                    directory));
    EXPECT_EQ("ファイルの行数をカウント", title);
    return report;
  }
  // What a run shows when its report is saved to target with the save button: the report, the
  // overwrite question (asked when exists, answered with answer) and the box that ends the save
  // (expected when done).
  struct Saved {
    std::string report, question, done;
  };
  // The steps follow the order in which the dialogs appear: report, file picker, the optional
  // overwrite box, the optional end box, then a last step that closes the report. Every step after
  // the first excludes the report, so it finds the dialog opened above it.
  Saved SaveAs(const std::string& target, bool exists, int answer, bool done) {
    Saved saved;
    HWND report = nullptr, picker = nullptr, box = nullptr, end = nullptr;
    std::vector<Step> steps = {
        OnDialog(&report, [&](HWND d) {
          saved.report = test_support::ItemText(d, IDC_TALVEX_REPORT);
          PostMessageA(d, WM_COMMAND, IDC_TALVEX_SAVE, 0);
        }),
        OnDialog(&picker, [&](HWND d) { test_support::AcceptFileDialog(d, target); }, &report),
    };
    if (exists)
      steps.push_back(OnDialog(&box, [&](HWND b) {
        saved.question = test_support::ItemText(b, kBoxText);
        PostMessageA(b, WM_COMMAND, answer, 0);
      }, &report));
    if (done)
      steps.push_back(OnDialog(&end, [&](HWND b) {
        saved.done = test_support::ItemText(b, kBoxText);
        PostMessageA(b, WM_COMMAND, IDOK, 0);
      }, &report));
    // FindDialog(report) finds nothing only once every box opened over the report is gone. OK is
    // posted only then, so the report is not closed while the save is still asking.
    steps.push_back([&] { return report && !FindDialog(report) && PostMessageA(report, WM_COMMAND, IDOK, 0); });
    // The run always counts a.txt and c.txt with a.txt at the cursor, and the target gets whatever
    // text the report showed.
    EXPECT_TRUE(Run({"a.txt", "c.txt"}, "a.txt", "", steps));
    return saved;
  }
};

// There is one line per marked entry, then the total of the counted lines (1+0+2=3). The folder
// adds an error line but nothing to the total.
TEST_F(TalvexTest, MarkedFilesGetALineEachAnErrorForADirectoryAndATotal) {
  using namespace line_count;
  EXPECT_EQ(CountLine("a.txt", 1) + CountLine("b.txt", 0) + CountLine("c.txt", 2) + ErrorLine("sub") + TotalLines(3),
            ReportOf({"a.txt", "b.txt", "c.txt", "sub"}, "a.txt"));
  EXPECT_EQ(CountLine("c.txt", 2) + TotalLines(2), ReportOf({"c.txt"}, "a.txt")) << "one marked file has a total too";
  EXPECT_EQ(CountLine("c.txt", 2), ReportOf({}, "c.txt")) << "the cursor file alone has none";
  EXPECT_EQ(ErrorLine("missing.txt"), ReportOf({}, "missing.txt"));
  // A directory that does not exist replaces the whole report with the directory error text.
  EXPECT_EQ(DirectoryErrorText(dir_ + "\\gone"), ReportOf({}, "a.txt", dir_ + "\\gone"));
}

TEST_F(TalvexTest, ReportIsSavedThroughTheHostsFileServiceAndAnExistingFileIsAskedAbout) {
  const std::string target = dir_ + "\\lines.txt";
  struct Case {
    bool exists;
    int answer;           // to the overwrite question
    const char* done;     // the box that ends the save, null: none
  };
  // The cases share one target, in order. The first creates it, the second writes old over it and
  // declines, and the third writes old again and overwrites it.
  for (const Case c : {Case{false, 0, "保存終了"}, Case{true, IDNO, nullptr}, Case{true, IDYES, "保存終了"}}) {
    SCOPED_TRACE(c.answer);
    if (c.exists) WriteFileBytes(target, "old");
    const Saved saved = SaveAs(target, c.exists, c.answer, c.done != nullptr);
    if (c.exists) {
      EXPECT_EQ("ﾌｧｲﾙは既に存在します\n上書きしますか？", saved.question);
    }
    if (c.done) {
      EXPECT_EQ(c.done, saved.done);
    }
    // Declining leaves the file as WriteFileBytes wrote it; otherwise it holds exactly the report
    // text that was shown.
    EXPECT_EQ(c.answer == IDNO ? std::string("old") : saved.report, ReadFileBytes(target));
  }
}

// Saving over a file on a full volume says so and keeps the old file; a file of the user's
// that bears the temporary name stays as it is.
TEST_F(TalvexTest, AReportThatCannotBeSavedKeepsTheOldFileAndSaysSo) {
  const std::string small = test_support::SmallDriveDir("talvex");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume in this run");
  const std::string onFull = small + "\\lines.txt";
  WriteFileBytes(onFull, "old");
  {
    test_support::FullVolume full(small + "\\filler");
    ASSERT_TRUE(full.Full());
    // The save goes over an existing file with the volume full. The end box says it failed, the
    // old content stays, and no .$$$ file is left behind.
    EXPECT_EQ("保存に失敗しました", SaveAs(onFull, true, IDYES, true).done);
    EXPECT_EQ("old", ReadFileBytes(onFull));
    EXPECT_FALSE(test_support::IsFile(onFull + ".$$$"));
  }
  test_support::RemoveTree(small);

  // On a volume with room, a file already named with the .$$$ suffix is neither overwritten nor
  // removed by a save that succeeds.
  const std::string target = dir_ + "\\lines.txt";
  WriteFileBytes(target, "old");
  WriteFileBytes(target + ".$$$", "the user's own");
  const Saved saved = SaveAs(target, true, IDYES, true);
  EXPECT_EQ("保存終了", saved.done);
  EXPECT_EQ(saved.report, ReadFileBytes(target));
  EXPECT_EQ("the user's own", ReadFileBytes(target + ".$$$"));
}

// ---- Difrex.fpp

class DifrexTest : public PluginsTest {
 protected:
  void SetUp() override {
    PluginsTest::SetUp();
    Load("Difrex.fpp");
  }
  // The fields and the result when the dialog opens, then (with compare) after "↓比較 (&C)".
  struct Seen {
    std::string file1, file2, result;
  };
  // compare uses SendMessageA so the comparison has finished before IDC_DIFREX_RESULT is read; a
  // posted message would be handled only after this step returns. IDCANCEL closes the dialog
  // either way.
  Seen RunDifrex(const std::vector<std::string>& marked, const std::string& cursor, bool compare = false) {
    Seen seen;
    HWND dialog = nullptr;
    EXPECT_TRUE(Run(marked, cursor, "", {OnDialog(&dialog, [&](HWND d) {
                      seen.file1 = test_support::ItemText(d, IDC_DIFREX_FILE1);
                      seen.file2 = test_support::ItemText(d, IDC_DIFREX_FILE2);
                      if (compare) SendMessageA(d, WM_COMMAND, IDC_DIFREX_COMPARE, 0);
                      seen.result = test_support::ItemText(d, IDC_DIFREX_RESULT);
                      PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
                    })}));
    return seen;
  }
  // The expected result starts with this CRLF-separated heading, carrying the two paths as the
  // fields show them.
  std::string Heading(const std::string& a, const std::string& b) {
    return "ファイル内容の比較\r\n  File1 : " + a + "\r\n  File2 : " + b + "\r\n\r\n";
  }
};

TEST_F(DifrexTest, TwoMarkedFilesAreComparedAtOnce) {
  WriteFileBytes(dir_ + "\\one.bin", "same bytes");
  WriteFileBytes(dir_ + "\\two.bin", "same bytes");
  WriteFileBytes(dir_ + "\\last.bin", "same bytez");
  WriteFileBytes(dir_ + "\\long.bin", "same bytes and more");
  WriteFileBytes(dir_ + "\\empty1", "");
  WriteFileBytes(dir_ + "\\empty2", "");
  const struct {
    const char* first;
    const char* second;
    const char* verdict;
  } cases[] = {
      {"one.bin", "two.bin", "２つのファイルの内容は一致しています\r\n"},
      {"one.bin", "one.bin", "２つのファイルの内容は一致しています\r\n"},
      {"empty1", "empty2", "２つのファイルの内容は一致しています\r\n"},
      {"one.bin", "last.bin", "２つのファイルの内容は異なっています\r\n"},
      {"one.bin", "long.bin", "２つのファイルの内容は異なっています\r\n"},
      {"gone1", "gone2", "File1 が読み込めません\r\nFile2 が読み込めません\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    // Three names are marked and the cursor is x. The fields take the first two as full paths
    // under dir_, the third name and the cursor play no part, and the comparison runs without
    // pressing compare.
    const Seen seen = RunDifrex({c.first, c.second, "ignored.bin"}, "x");
    const std::string a = dir_ + "\\" + c.first, b = dir_ + "\\" + c.second;
    EXPECT_EQ(a, seen.file1);
    EXPECT_EQ(b, seen.file2);
    EXPECT_EQ(Heading(a, b) + c.verdict, seen.result);
  }
}

TEST_F(DifrexTest, OneFileWaitsForTheSecond) {
  WriteFileBytes(dir_ + "\\one.bin", "x");
  const std::string a = dir_ + "\\one.bin";
  // One marked file, or none with the cursor on it, fills File1 only; the result stays empty until
  // compare is pressed.
  for (const std::vector<std::string>& marked : {std::vector<std::string>{"one.bin"}, std::vector<std::string>{}}) {
    const Seen opened = RunDifrex(marked, "one.bin");
    EXPECT_EQ(a, opened.file1);
    EXPECT_EQ("", opened.file2);
    EXPECT_EQ("", opened.result) << "no comparison without a second file";
  }
  // With one marked file and the cursor elsewhere, File1 comes from the mark, and comparing
  // against an empty File2 reports only File2 as unreadable.
  EXPECT_EQ(Heading(a, "") + "File2 が読み込めません\r\n", RunDifrex({"one.bin"}, "x", true).result);
}

// ---- Rename.fpp

class RenameTest : public PluginsTest {
 protected:
  void SetUp() override {
    PluginsTest::SetUp();
    Load("Rename.fpp");
  }
  // Each file holds its own name, so after renaming its content tells which original it came from.
  void Make(const std::vector<std::string>& names) {
    for (const std::string& n : names) WriteFileBytes(dir_ + "\\" + n, n);
  }
  bool Has(const std::string& name) { return test_support::IsFile(dir_ + "\\" + name); }
  // Fills the parameter dialog's fields and presses OK; the report (when one shows) is read and
  // closed.
  bool RunWith(const std::vector<std::string>& marked, const std::string& options,
               const std::vector<std::pair<int, std::string>>& fields, std::string* report = nullptr,
               std::string* title = nullptr) {
    HWND parameters = nullptr, shown = nullptr;
    std::vector<Step> steps = {OnDialog(&parameters, [&](HWND d) {
      if (title) *title = Caption(d);
      for (const auto& f : fields) SetDlgItemTextA(d, f.first, f.second.c_str());
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    })};
    if (report)
      steps.push_back(OnDialog(&shown, [&](HWND d) {
        *report = test_support::ItemText(d, IDC_RENAME_REPORT);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
      }, &parameters));
    return Run(marked, marked.empty() ? "" : marked[0], options, steps);
  }
};

TEST_F(RenameTest, NewExtensionForEveryMarkedFile) {
  Make({"archive.tar.gz", "README"});
  std::string title;
  // Only the last extension is replaced: archive.tar.gz becomes archive.tar.txt, and README, which
  // has none, gains .txt.
  ASSERT_TRUE(RunWith({"archive.tar.gz", "README"}, "-e", {{IDC_RENAME_NEW_EXT, "txt"}}, nullptr, &title));
  EXPECT_EQ("一括拡張子変更", title);
  EXPECT_TRUE(Has("archive.tar.txt"));
  EXPECT_TRUE(Has("README.txt"));
  EXPECT_FALSE(Has("README"));
}

TEST_F(RenameTest, NumberingFollowsTheListOrderAndTheCaseOfTheOptionDoesNotMatter) {
  Make({"c.jpg", "a.jpg", "b.jpg"});
  std::string title;
  // Three question marks give three digits counted from 000 in the order marked (c, a, b), which
  // the contents confirm. The uppercase -N is taken like -n.
  ASSERT_TRUE(RunWith({"c.jpg", "a.jpg", "b.jpg"}, "-N", {{IDC_RENAME_MASK, "Photo???.jpg"}}, nullptr, &title));
  EXPECT_EQ("連番付けリネーム", title);
  EXPECT_EQ("c.jpg", ReadFileBytes(dir_ + "\\Photo000.jpg"));
  EXPECT_EQ("a.jpg", ReadFileBytes(dir_ + "\\Photo001.jpg"));
  EXPECT_EQ("b.jpg", ReadFileBytes(dir_ + "\\Photo002.jpg"));
}

TEST_F(RenameTest, WildcardRenameReportsTheNamesThatDoNotMatch) {
  Make({"photo.jpg", "notes.jpg.bak"});
  std::string report, title;
  ASSERT_TRUE(RunWith({"photo.jpg", "notes.jpg.bak"}, "-w", {{IDC_RENAME_BEFORE, "*.jpg"}, {IDC_RENAME_AFTER, "*.jpeg"}},
                      &report, &title));
  EXPECT_EQ("ワイルドカードリネーム", title);
  EXPECT_TRUE(Has("photo.jpeg"));
  EXPECT_TRUE(Has("notes.jpg.bak"));
  // notes.jpg.bak does not match *.jpg, so it keeps its name and gets a CRLF-ended line in the
  // report.
  EXPECT_EQ("Can't rename : notes.jpg.bak\r\n", report);
}

TEST_F(RenameTest, OptionsChooseTheWayOrAskOrAreRefused) {
  Make({"a.txt"});
  // An unknown letter: the option error box, nothing renamed.
  HWND box = nullptr;
  std::string text, caption;
  // An unknown option letter shows only the error box; there is no parameter dialog to drive.
  ASSERT_TRUE(Run({"a.txt"}, "a.txt", "-x", {OnDialog(&box, [&](HWND b) {
                    text = test_support::ItemText(b, kBoxText);
                    caption = Caption(b);
                    PostMessageA(b, WM_COMMAND, IDOK, 0);
                  })}));
  EXPECT_EQ("オプションエラー", caption);
  EXPECT_EQ("オプションの指定にエラーがあります\n\n 「-w」= ワイルドカードリネーム\n 「-n」= 連番付けリネーム\n 「-e」= 拡張子一括変換\n", text);
  // No dash: the mode dialog; its extension button leads to the extension dialog.
  HWND mode = nullptr, ext = nullptr;
  std::string modeTitle;
  // w without a dash is not read as the wildcard option but opens the mode dialog. The second step
  // excludes the mode dialog so it finds the extension dialog opened from it.
  ASSERT_TRUE(Run({"a.txt"}, "a.txt", "w",
                  {OnDialog(&mode, [&](HWND d) {
                     modeTitle = Caption(d);
                     PostMessageA(d, WM_COMMAND, IDC_RENAME_EXT, 0);
                   }),
                   OnDialog(&ext, [&](HWND d) {
                     SetDlgItemTextA(d, IDC_RENAME_NEW_EXT, "log");
                     PostMessageA(d, WM_COMMAND, IDOK, 0);
                   }, &mode)}));
  EXPECT_EQ("リネーム方法選択", modeTitle);
  EXPECT_TRUE(Has("a.log"));
  // The mode dialog's Cancel renames nothing.
  ASSERT_TRUE(Run({"a.log"}, "a.log", "", {OnDialog(&mode, [&](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); })}));
  // An empty option string, as in the run above, opens the mode dialog too.
  EXPECT_TRUE(Has("a.log"));
}

TEST_F(RenameTest, CursorFileAloneGetsTheFirstNumber) {
  Make({"cursor.dat"});
  HWND dialog = nullptr;
  ASSERT_TRUE(Run({}, "cursor.dat", "-n", {OnDialog(&dialog, [&](HWND d) {
                    SetDlgItemTextA(d, IDC_RENAME_MASK, "File??");
                    PostMessageA(d, WM_COMMAND, IDOK, 0);
                  })}));
  EXPECT_TRUE(Has("File00"));
}

}  // namespace
