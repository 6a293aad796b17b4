#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "core/settings_table.h"
#include "core/split_files.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "filer/ops/split_combine.h"
#include "filer/ops/split_commands.h"
#include "filer/ops/split_dialog_ids.h"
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
