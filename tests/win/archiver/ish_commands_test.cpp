// The ISH commands of a file list with the ISH32.DLL stand-in beside the program: files written
// as ISH text through the prompt, the browse dialog and the tree come back byte for byte when
// decoded elsewhere; names with a blank, list mode, files that are no ISH text and failing
// conversions each give their own text; the commands go to "Ish", a caller's buffer to "IshEx".
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/dir_path.h"
#include "filer/app/process_state.h"
#include "filer/archive/archivers.h"
#include "filer/list/browse_dialog_ids.h"
#include "filer/list/tree_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"
#include "tests/win/archiver/archiver_list_fixture.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::NamesIn;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kEncode = 0xB445, kDecode = 0xB446, kEncodeByBrowsing = 0xB447, kEncodeByTree = 0xB448;
constexpr char kNotIsh[] = "ﾌｧｲﾙ %s は\nISH ﾌｧｲﾙでないか、ﾃﾞｰﾀ が破壊されています";

std::string AllByteValues(int repeat) {
  std::string data;
  for (int r = 0; r < repeat; ++r)
    for (int b = 0; b < 256; ++b) data += char(b ^ (r * 91));
  return data;
}

std::string WithPath(const char* format, const std::string& path) {
  std::string text = format;
  text.replace(text.find("%s"), 2, path);
  return text;
}

ULONGLONG WriteTimeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
}

class IshCommandsTest : public archiver_test::ArchiverListFixture {
 protected:
  IshCommandsTest() : ArchiverListFixture("ishcmd") {}
  void SetUp() override {
    ArchiverListFixture::SetUp();
    CopyFileA(archiver_test::StandInLibrary("ISH32.DLL").c_str(),
              (std::string(g_process.programDir) + "\\ISH32.DLL").c_str(), FALSE);
    archivers::LoadArchivers(settings);
    ASSERT_TRUE(archivers::BindingByFile("ISH32.DLL")->IsUsable());
    trace_ = work + "\\trace.txt";
    traceSwitch_ = new archiver_test::EnvSwitch("TOVAK_ISH32_TRACE", trace_.c_str());
    src = work + "\\src";
    out = work + "\\out";
    CreateDirectoryA(src.c_str(), nullptr);
    CreateDirectoryA(out.c_str(), nullptr);
  }
  void TearDown() override {
    delete traceSwitch_;
    ArchiverListFixture::TearDown();
  }
  // Encodes the marked files with the prompt answered by directory; the prompt's caption and
  // label come back.
  bool EncodeInto(const std::string& directory, std::string* caption = nullptr, std::string* label = nullptr) {
    test_support::ModalScript script;
    script.Then([&] {
      HWND prompt = FindDialog();
      if (!prompt || !GetDlgItem(prompt, IDC_DIRPROMPT_PATH)) return false;
      char text[256] = {};
      GetWindowTextA(prompt, text, sizeof text);
      if (caption) *caption = text;
      if (label) *label = test_support::ItemText(prompt, IDC_DIRPROMPT_LABEL);
      SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, directory.c_str());
      return PostMessageA(prompt, WM_COMMAND, IDOK, 0) != 0;
    });
    return Run(kEncode, script);
  }
  // Marks the files of dir and decodes them there.
  void DecodeAllIn(const std::string& dir, const std::vector<std::string>& files) {
    Open(dir);
    for (const std::string& f : files) test_support::Mark(list_, f);
    EXPECT_TRUE(RunQuietly(kDecode));
  }
  // The entry point and command of each call the library got.
  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    const std::string text = ReadFileBytes(trace_);
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  std::string src, out;

 private:
  std::string trace_;
  archiver_test::EnvSwitch* traceSwitch_ = nullptr;
};

TEST_F(IshCommandsTest, MarkedFilesEncodedThroughThePromptDecodeElsewhereToTheSameBytes) {
  const std::string binary = AllByteValues(9), japanese = "日本語の表.txt";  // 表: trail byte 0x5C
  WriteFileBytes(src + "\\data.bin", binary);
  WriteFileBytes(src + "\\" + japanese, "表示\r\n");
  WriteFileBytes(src + "\\empty", "");
  WriteFileBytes(src + "\\left.txt", "not marked");
  Open(src);
  for (const char* name : {"data.bin", "日本語の表.txt", "empty"}) test_support::Mark(list_, name);
  std::string caption, label;
  BoxRecorder boxes;
  ASSERT_TRUE(EncodeInto(out, &caption, &label));
  EXPECT_EQ("ISH変換", caption);
  EXPECT_EQ("ISHﾌｧｲﾙ ﾃﾞｨﾚｸﾄﾘ指定 (&D)", label);
  const std::vector<std::string> texts{"data.ish", "empty.ish", "日本語の表.ish"};
  EXPECT_EQ(texts, NamesIn(out));
  EXPECT_EQ("Ish /s " + src + "\\data.bin /f=" + out + "\\", Trace().at(0));
  for (const std::string& line : Trace()) EXPECT_EQ("Ish /s ", line.substr(0, 7)) << "no output buffer: \"Ish\"";

  DecodeAllIn(out, texts);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  EXPECT_EQ(binary, ReadFileBytes(out + "\\data.bin"));
  EXPECT_EQ("表示\r\n", ReadFileBytes(out + "\\" + japanese));
  bool exists = false;
  EXPECT_EQ("", ReadFileBytes(out + "\\empty", &exists));
  EXPECT_TRUE(exists);
  // DOS times keep even seconds.
  const ULONGLONG original = WriteTimeOf(src + "\\data.bin"), decoded = WriteTimeOf(out + "\\data.bin");
  EXPECT_LE((original > decoded ? original - decoded : decoded - original), 20000000ull);
  EXPECT_EQ("Ish /q " + out + "\\data.ish /f=" + out + "\\", Trace().at(3));
}

// The tree and browse variants take the directory from their chooser, without the prompt.
TEST_F(IshCommandsTest, TreeAndBrowseVariantsWriteIntoTheChosenDirectory) {
  WriteFileBytes(src + "\\one.bin", AllByteValues(1));
  CreateDirectoryA((src + "\\zone").c_str(), nullptr);
  CreateDirectoryA((src + "\\there").c_str(), nullptr);
  Open(src);
  test_support::PutCursorOn(list_, "one.bin");
  BoxRecorder boxes;
  {
    test_support::ModalScript script;
    ChooseInTree(script, src + "\\zone", "zone");
    ASSERT_TRUE(Run(kEncodeByTree, script));
  }
  {
    test_support::ModalScript script;
    script.Then([&] {
      HWND dialog = FindDialog();
      if (!dialog || !GetDlgItem(dialog, IDC_BROWSE_LIST)) return false;
      SetDlgItemTextA(dialog, IDC_BROWSE_PATH, "there");
      return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
    });
    ASSERT_TRUE(Run(kEncodeByBrowsing, script));
  }
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(std::vector<std::string>{"one.ish"}, NamesIn(src + "\\zone"));
  EXPECT_EQ(std::vector<std::string>{"one.ish"}, NamesIn(src + "\\there"));
  DecodeAllIn(src + "\\there", {"one.ish"});
  EXPECT_EQ(AllByteValues(1), ReadFileBytes(src + "\\there\\one.bin"));
}

// A name with a blank is handed on in its short form, after the notice; the text then carries
// the short name, which is what comes back.
TEST_F(IshCommandsTest, NameWithABlankGoesInItsShortFormAfterTheNotice) {
  const std::string file = src + "\\with blank.bin";
  WriteFileBytes(file, AllByteValues(2));
  char shortPath[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(file.c_str(), shortPath, sizeof shortPath), 0u);
  const std::string shortName = dirpath::LastComponent(shortPath);
  ASSERT_EQ(std::string::npos, shortName.find(' '));
  Open(src);
  test_support::PutCursorOn(list_, "with blank.bin");
  BoxRecorder boxes;
  ASSERT_TRUE(EncodeInto(out));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("Ish32.DLL では空白を含む名前は扱えないため、短いファイル名で処理します\n\n" + file, boxes.boxes[0].text);
  EXPECT_EQ("Message!", boxes.boxes[0].caption);
  const std::vector<std::string> made = NamesIn(out);
  ASSERT_EQ(1u, made.size());
  DecodeAllIn(out, made);
  EXPECT_EQ(AllByteValues(2), ReadFileBytes(out + "\\" + shortName));
}

TEST_F(IshCommandsTest, DecodingIsRefusedInListMode) {
  WriteFileBytes(src + "\\a.ish", "anything");
  const std::string listFile = src + "\\found.tfl";
  WriteFileBytes(listFile, "[TovakListFile]\r\n" + src + "\\a.ish\r\n");
  Open(src);
  ASSERT_TRUE(list_->ReadDirectory(listFile.c_str()));
  ASSERT_EQ(ListingMode::ListFile, list_->Mode());
  test_support::PutCursorOn(list_, src + "\\a.ish");
  BoxRecorder boxes;
  EXPECT_TRUE(RunQuietly(kDecode));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("リストモードでは ISH 復元は行えません\n\n" + listFile, boxes.boxes[0].text);
  EXPECT_TRUE(Trace().empty());
}

// A file that is no ISH text, or ISH text damaged on the way, is named and nothing is written:
// an existing file of the header's name keeps its bytes, and no temporary file is left.
TEST_F(IshCommandsTest, FilesThatAreNoIshOrDamagedIshAreNamedAndWriteNothing) {
  WriteFileBytes(src + "\\data.bin", AllByteValues(4));
  Open(src);
  test_support::PutCursorOn(list_, "data.bin");
  {
    BoxRecorder quiet;
    ASSERT_TRUE(EncodeInto(out));
  }
  const std::string good = ReadFileBytes(out + "\\data.ish");
  std::string flipped = good;
  flipped[good.find("\r\n") + 10] ^= 1;
  std::string cut = good.substr(0, good.size() / 2);
  std::string outside = good;
  outside.replace(outside.find("data.bin"), 8, "..\\x.bin");
  const struct {
    const char* file;
    std::string bytes;
  } kCases[] = {{"plain.ish", "just some text\r\n"},
                {"flipped.ish", flipped},
                {"cut.ish", cut},
                {"outside.ish", outside}};
  WriteFileBytes(out + "\\data.bin", "older bytes");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    WriteFileBytes(out + "\\" + c.file, c.bytes);
    const std::vector<std::string> before = NamesIn(out);
    BoxRecorder boxes;
    DecodeAllIn(out, {c.file});
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(WithPath(kNotIsh, out + "\\" + c.file), boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ(before, NamesIn(out));
    EXPECT_EQ("older bytes", ReadFileBytes(out + "\\data.bin"));
    EXPECT_FALSE(test_support::IsFile(work + "\\x.bin"));
  }
  // The whole text replaces the older file.
  BoxRecorder boxes;
  DecodeAllIn(out, {"data.ish"});
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(AllByteValues(4), ReadFileBytes(out + "\\data.bin"));
}

// The library's failure to write the text is one box; the directory's other files stay as they were.
TEST_F(IshCommandsTest, AFailedEncodingIsReported) {
  WriteFileBytes(src + "\\data.bin", AllByteValues(1));
  WriteFileBytes(out + "\\data.ish", "kept");
  SetFileAttributesA((out + "\\data.ish").c_str(), FILE_ATTRIBUTE_READONLY);
  Open(src);
  test_support::PutCursorOn(list_, "data.bin");
  for (const std::string& directory : {out, work + "\\missing"}) {
    SCOPED_TRACE(directory);
    BoxRecorder boxes;
    ASSERT_TRUE(EncodeInto(directory));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ファイル変換でエラーが発生しました", boxes.boxes[0].text);
    EXPECT_EQ("Message!", boxes.boxes[0].caption);
  }
  EXPECT_EQ(std::vector<std::string>{"data.ish"}, NamesIn(out));
  EXPECT_EQ("kept", ReadFileBytes(out + "\\data.ish"));
  SetFileAttributesA((out + "\\data.ish").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A command with the caller's buffer goes to "IshEx", which writes what it did into it; one
// without goes to "Ish".
TEST_F(IshCommandsTest, ACallersBufferSelectsIshEx) {
  WriteFileBytes(src + "\\data.bin", "x");
  archivers::ArchiverBinding* ish = archivers::BindingByFile("ISH32.DLL");
  const std::string line = "/s " + src + "\\data.bin /f=" + out + "\\";
  char buffer[512] = {};
  EXPECT_EQ(0, ish->RunCommand(line.c_str(), buffer, sizeof buffer));
  EXPECT_EQ("Encoding " + src + "\\data.bin -> " + out + "\\data.ish\n", std::string(buffer));
  EXPECT_EQ(0, ish->RunCommand(line.c_str()));
  EXPECT_EQ((std::vector<std::string>{"IshEx " + line, "Ish " + line}), Trace());
  // Without a command the library says what it is.
  EXPECT_NE(0, ish->RunCommand("", buffer, sizeof buffer));
  EXPECT_NE(std::string::npos, std::string(buffer).find("stand-in"));
}

// Without the library every command only says so, before any directory is asked for.
TEST_F(IshCommandsTest, WithoutTheLibraryEveryCommandOnlySaysSo) {
  WriteFileBytes(src + "\\data.bin", "x");
  archivers::UnloadArchivers();
  ASSERT_TRUE(DeleteFileA((std::string(g_process.programDir) + "\\ISH32.DLL").c_str()));
  archivers::LoadArchivers(settings);
  Open(src);
  test_support::PutCursorOn(list_, "data.bin");
  for (int id : {kEncode, kDecode, kEncodeByBrowsing, kEncodeByTree}) {
    BoxRecorder boxes;
    EXPECT_TRUE(RunQuietly(id));
    ASSERT_EQ(1u, boxes.boxes.size()) << id;
    EXPECT_EQ("ISH32.DLL がインストールされていないか、\nISH32.DLL のバージョンが 0.00 です\n\nISH.DLL は Ver0.36 以降を使用して下さい",
              boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
  }
  EXPECT_EQ((std::vector<std::string>{"data.bin"}), NamesIn(src));
}

TEST_F(IshCommandsTest, ABusyLibraryIsNamedAndNothingIsAsked) {
  WriteFileBytes(src + "\\data.bin", "x");
  Open(src);
  test_support::PutCursorOn(list_, "data.bin");
  archiver_test::EnvSwitch busy("TOVAK_ISH32_BUSY", "1");
  for (int id : {kEncode, kDecode}) {
    BoxRecorder boxes;
    EXPECT_TRUE(RunQuietly(id));
    EXPECT_EQ((std::vector<std::string>{"他に ISH が動作中です"}), boxes.TextsWithCaption("Message!")) << id;
  }
  EXPECT_TRUE(Trace().empty());
}

TEST_F(IshCommandsTest, CommandsAreRefusedInsideAnArchive) {
  ASSERT_TRUE(archiver_test::WriteTar(work + "\\a.tar", {{"in.ish", "x"}}));
  Open(work + "\\a.tar");
  ASSERT_EQ(ListingMode::Archive, list_->Mode());
  test_support::PutCursorOn(list_, "in.ish");
  for (int id : {kEncode, kDecode, kEncodeByBrowsing, kEncodeByTree}) {
    BoxRecorder boxes;
    EXPECT_TRUE(RunQuietly(id));
    ASSERT_EQ(1u, boxes.boxes.size()) << id;
    EXPECT_EQ("書庫直視中は実行できません", boxes.boxes[0].text);
  }
  EXPECT_TRUE(Trace().empty());
}

}  // namespace
