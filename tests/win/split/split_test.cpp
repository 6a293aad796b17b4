#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings_record.h"
#include "core/settings_table.h"
#include "core/split_files.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/copy_ui.h"
#include "filer/ops/dir_prompt_ids.h"
#include "filer/ops/split_combine.h"
#include "filer/ops/split_commands.h"
#include "filer/ops/split_dialog_ids.h"
#include "tests/support/availability.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::IsFile;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char('a' + i % 23);
  return s;
}

FILETIME WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

class SplitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("split", name);
    parts_ = dir_ + "\\parts";
    CreateDirectoryA(parts_.c_str(), nullptr);
    SetSplitPathHistory(nullptr);
  }
  void TearDown() override { SetCurrentDirectoryA("C:\\"); }
  std::string dir_, parts_;
};

// 3000 bytes in pieces of 1000: three full pieces and an empty fourth, as the description lists;
// combining them gives the file back with its time.
TEST_F(SplitTest, SplitThenCombineGivesTheFileBack) {
  const std::string source = dir_ + "\\data.b.txt";
  const std::string data = Bytes(3000);
  WriteFileBytes(source, data);
  FILETIME time = {};
  SYSTEMTIME st = {2003, 4, 0, 5, 6, 7, 8, 0};
  SYSTEMTIME utcTime;
  TzSpecificLocalTimeToSystemTime(nullptr, &st, &utcTime);
  SystemTimeToFileTime(&utcTime, &time);
  HANDLE h = CreateFileA(source.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &time);
  CloseHandle(h);

  BoxRecorder boxes;
  ASSERT_TRUE(SplitOne(nullptr, source, SplitRequest{parts_, 1000, true}, nullptr));
  EXPECT_TRUE(boxes.boxes.empty());
  for (int n = 0; n < 4; ++n) {
    const std::string piece = split_files::PieceName(parts_ + "\\data.b.", n);
    EXPECT_EQ(n < 3 ? data.substr(n * 1000, 1000) : std::string(), ReadFileBytes(piece)) << piece;
  }
  const std::string div = ReadFileBytes(parts_ + "\\data.b.div");
  EXPECT_EQ(0u, div.find("[Tovak - Divided File Information]\r\ndata.b.txt\r\n3000    ---A    2003 4 5 6 7 8 0\r\n"))
      << div;
  EXPECT_NE(std::string::npos, div.find("        0  > data.b.003\r\n"));
  EXPECT_EQ(0u, ReadFileBytes(parts_ + "\\data.b.bat").find("rem : for combining \"data.b.txt\"\r\ncopy /b "));

  ASSERT_TRUE(CombineFromDescription(nullptr, parts_ + "\\data.b.div", nullptr));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(data, ReadFileBytes(parts_ + "\\data.b.txt"));
  const FILETIME restored = WriteTime(parts_ + "\\data.b.txt");
  EXPECT_EQ(0, CompareFileTime(&time, &restored));
}

TEST_F(SplitTest, DescriptionsThatDoNotAddUpOrLeadElsewhereAreRefused) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"[Tovak - Divided File Information]\r\nx.txt\r\n10    ----    2003 1 1 0 0 0 0\r\n        5  > x.000\r\n",
       "は完全な分割ファイルではありません"},
      {"something else\r\n", "は分割ファイルではありません"},
      {"[Tovak - Divided File Information]\r\n..\\x.txt\r\n5    ----    2003 1 1 0 0 0 0\r\n        5  > x.000\r\n",
       "は分割ファイルではありません"},
      {"[Tovak - Divided File Information]\r\nx.txt\r\n5    ----    2003 1 1 0 0 0 0\r\n        5  > C:\\x.000\r\n",
       "は分割ファイルではありません"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(parts_ + "\\x.div", c.text);
    WriteFileBytes(parts_ + "\\x.000", "12345");
    BoxRecorder boxes;
    EXPECT_FALSE(CombineFromDescription(nullptr, parts_ + "\\x.div", nullptr));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ファイル " + parts_ + "\\x.div " + c.message, boxes.boxes[0].text);
    EXPECT_FALSE(IsFile(parts_ + "\\x.txt"));
  }
}

// A piece that is not beside the description is looked for in the directory the user names,
// and so are the pieces after it (the next floppy).
TEST_F(SplitTest, MissingPieceIsTakenFromTheAnsweredDirectory) {
  const std::string source = dir_ + "\\m.dat";
  const std::string data = Bytes(2500);
  WriteFileBytes(source, data);
  ASSERT_TRUE(SplitOne(nullptr, source, SplitRequest{parts_, 1000, false}, nullptr));
  const std::string moved = dir_ + "\\floppy";
  CreateDirectoryA(moved.c_str(), nullptr);
  for (const char* piece : {"\\m.001", "\\m.002"})
    ASSERT_TRUE(MoveFileA((parts_ + piece).c_str(), (moved + piece).c_str()));
  BoxRecorder boxes;
  std::string title;
  test_support::ModalScript script;
  script.Then([&] {
    HWND prompt = FindDialog();
    if (!prompt) return false;
    char text[64] = {};
    GetWindowTextA(prompt, text, sizeof text);
    title = text;
    SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, moved.c_str());
    return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
  });
  bool combined = false;
  ASSERT_TRUE(script.Run([&] { combined = CombineFromDescription(nullptr, parts_ + "\\m.div", nullptr); }));
  EXPECT_TRUE(combined);
  EXPECT_EQ("ﾌｧｲﾙ 結合", title);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(0u, boxes.boxes[0].text.find("ファイルのあるディレクトリをフルパスで指定してください"));
  EXPECT_EQ(data, ReadFileBytes(parts_ + "\\m.dat"));
}

// Cancelling the prompt for a missing piece leaves no partial file behind.
TEST_F(SplitTest, StoppedCombineDeletesThePartialTarget) {
  const std::string source = dir_ + "\\s.dat";
  WriteFileBytes(source, Bytes(2500));
  ASSERT_TRUE(SplitOne(nullptr, source, SplitRequest{parts_, 1000, false}, nullptr));
  DeleteFileA((parts_ + "\\s.002").c_str());
  BoxRecorder boxes;
  test_support::ModalScript script;
  script.Then([&] {
    HWND prompt = FindDialog();
    return prompt && PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0) != 0;
  });
  bool combined = true;
  ASSERT_TRUE(script.Run([&] { combined = CombineFromDescription(nullptr, parts_ + "\\s.div", nullptr); }));
  EXPECT_FALSE(combined);
  EXPECT_FALSE(IsFile(parts_ + "\\s.dat"));
}

// The names in a folder.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do
    if (found.cFileName[0] != '.') names.push_back(found.cFileName);
  while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

// The same folder under the second drive letter of the run (T: and U: are one folder).
std::string OtherLetter(const std::string& path) { return "U" + path.substr(1); }

// Splitting never writes over its own source, whichever name the target takes: the batch of
// "run.bat", the description of "notes.div", or a piece reached through another drive letter.
// Nothing at all is written then.
TEST_F(SplitTest, TheSourceIsNeverWrittenOver) {
  struct Case {
    const char* name;
    bool batch;
    bool otherLetter;
    const char* written;  // what the split would have written over the source
  };
  const Case cases[] = {
      {"run.bat", true, false, "run.bat"},
      {"notes.div", false, false, "notes.div"},
      {"x.000", false, true, "x.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = test_support::ScratchDir("split", "own_folder");
    const std::string source = folder + "\\" + c.name;
    const std::string data = Bytes(1500);
    WriteFileBytes(source, data);
    const std::string target = c.otherLetter ? OtherLetter(folder) : folder;
    BoxRecorder boxes({}, IDYES);
    bool split = true;
    test_support::ModalScript noDialog;  // an overwrite dialog would be cancelled at the limit
    EXPECT_TRUE(noDialog.Run([&] { split = SplitOne(nullptr, source, SplitRequest{target, 1000, c.batch}, nullptr); }, 3000));
    EXPECT_FALSE(split);
    EXPECT_EQ(data, ReadFileBytes(source));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("分割元のファイルには書き込めません\n\n" + target + "\\" + c.written, boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ(std::vector<std::string>{c.name}, FilesIn(folder)) << "nothing is written";
  }
}

// Piece numbers have three digits: a size that would give more than 1000 pieces of a file is
// refused with a word before anything is written (pieces of one byte of a large file once ran
// the program out of memory).
TEST_F(SplitTest, MorePiecesThanThreeDigitsNumberAreRefused) {
  const struct {
    const char* name;
    double size;  // written sparse
    double pieceSize;
  } cases[] = {
      {"thousand_and_one", 3000, 3},
      {"large_in_bytes", 268435456.0 + 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = test_support::ScratchDir("split", c.name);
    const std::string source = dir_ + "\\" + c.name + ".bin";
    if (!test_support::WriteSparseFile(source, uint64_t(c.size), {{0, "head"}}))
      GTEST_SKIP() << "the scratch drive takes no sparse file";
    BoxRecorder boxes;
    EXPECT_FALSE(SplitOne(nullptr, source, SplitRequest{out, c.pieceSize, true}, nullptr));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("分割数が多すぎます（1 ファイル 1000 個まで）\n分割サイズを大きくして下さい\n\n" + source,
              boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_TRUE(FilesIn(out).empty()) << "nothing is written";
    DeleteFileA(source.c_str());
  }
}

// A batch file or piece of the user's that is in the way is replaced only after Yes; No keeps
// it and stops, and what the split wrote until then is removed again.
TEST_F(SplitTest, ExistingBatchOrPieceIsReplacedOnlyAfterYes) {
  const std::string source = dir_ + "\\w.dat";
  const std::string data = Bytes(2500);
  WriteFileBytes(source, data);
  struct Case {
    const char* existing;
    const char* question;
    int answer;
  };
  const Case cases[] = {
      {"w.bat", "復元用ﾊﾞｯﾁﾌｧｲﾙ %s が既に存在します\n上書きしますか？", IDNO},
      {"w.001", "既に分割されたファイル %s が存在します\n上書きしますか？", IDNO},
      {"w.bat", "復元用ﾊﾞｯﾁﾌｧｲﾙ %s が既に存在します\n上書きしますか？", IDYES},
      {"w.001", "既に分割されたファイル %s が存在します\n上書きしますか？", IDYES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.existing) + (c.answer == IDYES ? " yes" : " no"));
    const std::string out = test_support::ScratchDir("split", "in_the_way");
    const std::string existing = out + "\\" + c.existing;
    // Longer than a piece: a replaced piece must not keep its tail.
    WriteFileBytes(existing, "the user's own" + std::string(1500, 'u'));
    BoxRecorder boxes({c.answer});
    EXPECT_EQ(c.answer == IDYES, SplitOne(nullptr, source, SplitRequest{out, 1000, true}, nullptr));
    ASSERT_EQ(1u, boxes.boxes.size());
    char text[512];
    wsprintfA(text, c.question, existing.c_str());
    EXPECT_EQ(text, boxes.boxes[0].text);
    EXPECT_EQ("ファイル上書き確認", boxes.boxes[0].caption);
    EXPECT_EQ(c.answer == IDYES, ReadFileBytes(existing) != "the user's own" + std::string(1500, 'u'));
    EXPECT_EQ(c.answer == IDYES, IsFile(out + "\\w.div"));
    EXPECT_EQ(c.answer == IDYES, IsFile(out + "\\w.000"));
    if (c.answer == IDYES) {
      EXPECT_EQ(data.substr(1000, 1000), ReadFileBytes(out + "\\w.001"));
    }
  }
  EXPECT_EQ(data, ReadFileBytes(source));
}

// A .div that is no description has no time to be older than: with "replace when newer" the
// user is asked, and No keeps it.
TEST_F(SplitTest, DescriptionThatCannotBeReadIsNotTakenForAnOlderOne) {
  const std::string source = dir_ + "\\n.dat";
  WriteFileBytes(source, Bytes(1500));
  const std::string div = parts_ + "\\n.div";
  WriteFileBytes(div, "the user's notes, not a description");
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    BoxRecorder boxes({answer});
    test_support::ModalScript script;
    script.Then([] {
      HWND dialog = test_support::DialogWith(IDC_CPYOW_SOURCE_NAME);
      return dialog && PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;  // "replace when newer" as offered
    });
    bool split = false;
    ASSERT_TRUE(script.Run([&] { split = SplitOne(nullptr, source, SplitRequest{parts_, 1000, false}, nullptr); }));
    EXPECT_EQ(answer == IDYES, split);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ファイル " + div + " は分割情報ファイルではありません\n上書きしますか？", boxes.boxes[0].text);
    EXPECT_EQ(answer == IDYES, ReadFileBytes(div) != "the user's notes, not a description");
  }
}

// Fills the small volume when the second piece (or the second part of a combine) starts, so
// that the operation runs out of space in the middle of its work.
class FillingProgress : public CopyProgress {
 public:
  explicit FillingProgress(std::string fill) : fill_(std::move(fill)) {}
  ~FillingProgress() override { DeleteFileA(fill_.c_str()); }
  void SetNames(const char*, const char*) override {
    if (++names_ != 2) return;
    HANDLE h = CreateFileA(fill_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::string chunk(4096, 'f');
    DWORD written = 0;
    while (h != INVALID_HANDLE_VALUE && WriteFile(h, chunk.data(), DWORD(chunk.size()), &written, nullptr) && written)
      ;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  void SetFileProgress(double, double) override {}
  void SetOverall(double, double) override {}
  void SetDiskUsage(double, double) override {}
  void CountOne() override {}
  void SetInfo(const char*) override {}
  bool PollAbort() override { return false; }
  void ClearAbort() override {}

 private:
  std::string fill_;
  int names_ = 0;
};

// Running out of space keeps the source, reports the full disk and leaves no partial output.
TEST_F(SplitTest, FullDiskKeepsTheSourceAndLeavesNoPartialOutput) {
  const std::string small = test_support::SmallDriveDir("split_full");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!small.empty(), "no small volume in this run");
  const std::string data = Bytes(300 * 1024);
  const std::string source = dir_ + "\\f.dat";
  WriteFileBytes(source, data);
  {
    SCOPED_TRACE("split");
    FillingProgress progress(test_support::SmallDrivePath("fill.bin"));
    BoxRecorder boxes;
    EXPECT_FALSE(SplitOne(nullptr, source, SplitRequest{small, 100 * 1024, true}, &progress));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ドライブの空き容量が足りません\n\n" + small + "\\f.001", boxes.boxes[0].text);
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(small));
  }
  {
    SCOPED_TRACE("combine");
    ASSERT_TRUE(SplitOne(nullptr, source, SplitRequest{parts_, 100 * 1024, false}, nullptr));
    std::vector<split_files::Piece> pieces;
    for (int n = 0; n < 4; ++n) pieces.push_back({n < 3 ? 100.0 * 1024 : 0.0, split_files::PieceName("f.", n)});
    FillingProgress progress(test_support::SmallDrivePath("fill.bin"));
    BoxRecorder boxes;
    EXPECT_FALSE(CombinePieces(nullptr, small + "\\f.dat", parts_, pieces, true, double(data.size()), nullptr, &progress));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ドライブの空き容量が足りません\n\n" + small + "\\f.dat", boxes.boxes[0].text);
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(small));
    EXPECT_EQ(data.substr(0, 100 * 1024), ReadFileBytes(parts_ + "\\f.000"));
  }
  EXPECT_EQ(data, ReadFileBytes(source));
  test_support::RemoveTree(small);
}

// Combining into a file that is one of the pieces, named through the other drive letter, is
// refused as an existing target; the pieces stay as they were.
TEST_F(SplitTest, CombiningIntoOneOfThePiecesIsRefused) {
  WriteFileBytes(dir_ + "\\a.part", "AAA");
  WriteFileBytes(dir_ + "\\b.part", "BB");
  const std::vector<split_files::Piece> pieces = {{3, dir_ + "\\a.part"}, {2, dir_ + "\\b.part"}};
  BoxRecorder boxes({IDCANCEL});
  EXPECT_FALSE(CombinePieces(nullptr, OtherLetter(dir_) + "\\a.part", "", pieces, false, 5, nullptr, nullptr));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("結合ファイル " + OtherLetter(dir_) + "\\a.part は既に存在します", boxes.boxes[0].text);
  EXPECT_EQ("AAA", ReadFileBytes(dir_ + "\\a.part"));
  EXPECT_EQ("BB", ReadFileBytes(dir_ + "\\b.part"));
}

class SplitCommandTest : public SplitTest {
 protected:
  void SetUp() override {
    SplitTest::SetUp();
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    host_ = new test_support::ListHost();
  }
  void TearDown() override {
    delete host_;
    SplitTest::TearDown();
  }
  Settings settings_{};
  test_support::ListHost* host_ = nullptr;
};

TEST_F(SplitCommandTest, DialogTakesTheTargetATypedSizeAndTheBatchChoice) {
  WriteFileBytes(dir_ + "\\big.bin", Bytes(2500));
  FileListControl* list = host_->Open(dir_, &settings_);
  test_support::PutCursorOn(list, "big.bin");
  std::string title;
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof text);
    title = text;
    SetDlgItemTextA(dialog, IDC_DIVIDE_PATH, "parts");
    test_support::Click(dialog, IDC_DIVIDE_SIZE_FIRST + 4);
    SetDlgItemTextA(dialog, IDC_DIVIDE_CUSTOM, "1k");
    test_support::Click(dialog, IDC_DIVIDE_BATCH);
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  BoxRecorder boxes;
  ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB440, 0); }));
  EXPECT_EQ("ﾌｧｲﾙ の分割", title);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(1024u, ReadFileBytes(parts_ + "\\big.000").size());
  EXPECT_EQ(1024u, ReadFileBytes(parts_ + "\\big.001").size());
  EXPECT_EQ(452u, ReadFileBytes(parts_ + "\\big.002").size());
  EXPECT_TRUE(IsFile(parts_ + "\\big.bat"));
}

// A piece size or target the dialog cannot take keeps it open and says why.
TEST_F(SplitCommandTest, RefusedPieceSizeIsExplained) {
  WriteFileBytes(dir_ + "\\big.bin", Bytes(2500));
  FileListControl* list = host_->Open(dir_, &settings_);
  test_support::PutCursorOn(list, "big.bin");
  struct Case {
    const char* path;
    const char* size;
    const char* why;
  };
  const Case cases[] = {
      {"parts", "0", "分割サイズが正しくありません"}, {"parts", "0K", "分割サイズが正しくありません"},
      {"parts", "-1", "分割サイズが正しくありません"}, {"parts", "abc", "分割サイズが正しくありません"},
      {"", "1K", "分割先の ﾃﾞｨﾚｸﾄﾘ を入力して下さい"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " / " + c.size);
    bool stillOpen = false;
    BoxRecorder boxes;
    test_support::ModalScript script;
    script
        .Then([&] {
          HWND dialog = FindDialog();
          if (!dialog) return false;
          SetDlgItemTextA(dialog, IDC_DIVIDE_PATH, c.path);
          test_support::Click(dialog, IDC_DIVIDE_SIZE_FIRST + 4);
          SetDlgItemTextA(dialog, IDC_DIVIDE_CUSTOM, c.size);
          return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
        })
        .Then([&] {
          if (boxes.boxes.empty()) return false;
          HWND dialog = FindDialog();
          stillOpen = dialog != nullptr;
          return dialog && PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0) != 0;
        });
    ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB440, 0); }));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(0u, boxes.boxes[0].text.find(c.why));
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_FALSE(IsFile(parts_ + "\\big.000"));
  }
}

// Enter on a description joins its pieces as the combine command does; a list view says that
// it cannot.
TEST_F(SplitCommandTest, OpeningADescriptionCombines) {
  const std::string data = Bytes(2500);
  WriteFileBytes(dir_ + "\\joined.bin", data);
  ASSERT_TRUE(SplitOne(nullptr, dir_ + "\\joined.bin", SplitRequest{parts_, 1000, false}, nullptr));
  const std::string listFile = dir_ + "\\pieces.tfl";
  ASSERT_TRUE(WriteFileBytes(listFile, "[TovakListFile]\r\n" + parts_ + "\\joined.div\r\n"));
  {
    SCOPED_TRACE("list view");
    FileListControl* list = host_->Open(listFile, &settings_);
    test_support::PutCursorOn(list, parts_ + "\\joined.div");
    BoxRecorder boxes;
    SendMessageA(list->hwnd, WM_COMMAND, 0xB181, 0);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("リストモードではファイル結合は行えません\n\n" + parts_ + "\\joined.div", boxes.boxes[0].text);
    EXPECT_FALSE(IsFile(parts_ + "\\joined.bin"));
  }
  FileListControl* list = host_->Open(parts_, &settings_);
  test_support::PutCursorOn(list, "joined.div");
  BoxRecorder boxes;
  test_support::ModalScript noDialog;  // the combine asks nothing when all is in place
  EXPECT_TRUE(noDialog.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB181, 0); }, 5000));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(data, ReadFileBytes(parts_ + "\\joined.bin"));
}

TEST_F(SplitCommandTest, MarkedFilesAreJoinedInTheOrderOfMarking) {
  WriteFileBytes(dir_ + "\\a.part", "AAA");
  WriteFileBytes(dir_ + "\\b.part", "BB");
  FileListControl* list = host_->Open(dir_, &settings_);
  test_support::Mark(list, "b.part");
  test_support::Mark(list, "a.part");
  BoxRecorder boxes({IDYES});
  test_support::ModalScript script;
  script.Then([&] {
    HWND dialog = FindDialog();
    if (!dialog) return false;
    SetDlgItemTextA(dialog, IDC_GETFN_EDIT, (dir_ + "\\joined.bin").c_str());
    return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  ASSERT_TRUE(script.Run([&] { SendMessageA(list->hwnd, WM_COMMAND, 0xB442, 0); }));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("マーク順にファイルを結合します", boxes.boxes[0].text);
  EXPECT_EQ("BBAAA", ReadFileBytes(dir_ + "\\joined.bin"));
}

}  // namespace
