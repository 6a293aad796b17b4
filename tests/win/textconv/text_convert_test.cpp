// The filer's text conversion command with the stand-in kanji conversion library: the refusal
// without the library, the dialog's proposed names, the conversion of JIS and EUC files
// compared with iconv's, an output name equal to the input refused, and an existing output
// replaced only after the question.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "filer/ops/text_convert_command.h"
#include "filer/ops/text_convert_ids.h"
#include "framework/w_app.h"
#include "framework/w_unkanj.h"
#include "tests/support/box_recorder.h"
#include "tests/support/modal_script.h"
#include "tests/support/operation_request_builder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::DialogWith;
using test_support::ModalScript;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// "日本語テキスト" in JIS and in EUC.
const std::string kJis = "\x1b$BF|K\\8l%F%-%9%H\x1b(B";
const std::string kEuc = "\xc6\xfc\xcb\xdc\xb8\xec\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8";

std::string FieldText(HWND dialog, int id) {
  char text[400] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class TextConvert : public testing::Test {
 protected:
  void SetUp() override {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    const char* build = std::getenv("TOVAK_BUILD_DIR");
    if (!build) GTEST_SKIP() << "no build folder with the stand-in library";
    // Loaded here, the library is the one the binding's LoadLibrary("unkanj.dll") finds.
    module_ = LoadLibraryA((std::string(build) + "\\standins\\UNKANJ.DLL").c_str());
    ASSERT_NE(nullptr, module_);
    ASSERT_TRUE(library_.Load());
    ASSERT_TRUE(library_.CheckVersion(false));
    dir_ = test_support::ScratchDir("textconv", testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    library_.Unload();
    if (module_) FreeLibrary(module_);
  }
  // Runs the command on the file with the dialog steps given; true when they all ran.
  bool Run(const std::string& name, ModalScript& script) {
    OperationRequest request = test_support::DirectoryRequest(dir_, {name});
    return script.Run([&] { RunTextConvertCommand(request, &library_); });
  }
  // Presses OK in the dialog as it stands once the output field shows want.
  static ModalScript::Step OkWhenOutputIs(const std::string& want, std::string* seen) {
    return [want, seen] {
      HWND dialog = DialogWith(IDC_TEXTCONV_OUTPUT);
      if (!dialog) return false;
      *seen = FieldText(dialog, IDC_TEXTCONV_OUTPUT);
      return *seen == want && PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
    };
  }

  HMODULE module_ = nullptr;
  W_Unkanj library_;
  std::string dir_;
};

TEST(TextConvertRefusal, WithoutTheLibraryTheCommandIsRefused) {
  W_Unkanj none;
  BoxRecorder boxes;
  OperationRequest request;
  RunTextConvertCommand(request, &none);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("テキスト変換用 DLL \n\nUNKANJ.DLL\n\nがインストールされていません", boxes.boxes[0].text);
  EXPECT_EQ("Message!", boxes.boxes[0].caption);
}

// The Shift-JIS output is byte for byte what iconv makes of the same file.
TEST_F(TextConvert, JisAndEucFilesBecomeWhatIconvMakes) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* iconvCode;
  } cases[] = {{"jis.txt", "JIS: " + kJis + "\r\n" + kJis + " 2\r\nend\r\n", "ISO-2022-JP"},
               {"euc.txt", "EUC: " + kEuc + "\n" + kEuc + " 2\nend\n", "EUC-JP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = dir_ + "\\" + c.name;
    ASSERT_TRUE(WriteFileBytes(input, c.bytes));
    const std::string stem = input.substr(0, input.size() - 4);
    const std::string reference = stem + "_iconv.ref";
    ASSERT_TRUE(test_support::RunUnixMaking(std::string("iconv -f ") + c.iconvCode + " -t SHIFT_JIS '" +
                                                test_support::UnixPathOf(input) + "' > '" +
                                                test_support::UnixPathOf(reference) + ".part' && mv '" +
                                                test_support::UnixPathOf(reference) + ".part' '" +
                                                test_support::UnixPathOf(reference) + "'",
                                            reference));
    BoxRecorder boxes;
    ModalScript script;
    std::string seen;
    script.Then(OkWhenOutputIs(stem + "_SJIS.txt", &seen));
    ASSERT_TRUE(Run(c.name, script)) << seen;
    EXPECT_TRUE(boxes.boxes.empty());
    const std::string output = ReadFileBytes(stem + "_SJIS.txt");
    EXPECT_FALSE(output.empty());
    EXPECT_EQ(ReadFileBytes(reference), output);
    EXPECT_EQ(c.bytes, ReadFileBytes(input));
  }
}

// Choosing another code proposes the name with its suffix; a suffix of the set is replaced.
TEST_F(TextConvert, TheProposedNameFollowsTheCode) {
  const std::string input = dir_ + "\\a_EUC.txt";
  ASSERT_TRUE(WriteFileBytes(input, kEuc));
  ModalScript script;
  std::string first, second;
  script
      .Then([&] {
        HWND dialog = DialogWith(IDC_TEXTCONV_OUTPUT);
        if (!dialog) return false;
        first = FieldText(dialog, IDC_TEXTCONV_OUTPUT);
        CheckRadioButton(dialog, IDC_TEXTCONV_CODE_FIRST, IDC_TEXTCONV_CODE_FIRST + 2, IDC_TEXTCONV_CODE_FIRST + 1);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TEXTCONV_CODE_FIRST + 1, BN_CLICKED), 0);
        second = FieldText(dialog, IDC_TEXTCONV_OUTPUT);
        CheckRadioButton(dialog, IDC_TEXTCONV_CODE_FIRST, IDC_TEXTCONV_CODE_FIRST + 2, IDC_TEXTCONV_CODE_FIRST);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TEXTCONV_CODE_FIRST, BN_CLICKED), 0);
        return PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0) != 0;
      });
  ASSERT_TRUE(Run("a_EUC.txt", script));
  EXPECT_EQ(dir_ + "\\a_SJIS.txt", first);
  EXPECT_EQ(dir_ + "\\a_JIS.txt", second);
  EXPECT_FALSE(test_support::IsFile(dir_ + "\\a_SJIS.txt"));  // cancelled: nothing made
}

// The input's own name is refused and the dialog stays; another name is then taken (a name
// without a folder stands beside the input).
TEST_F(TextConvert, TheOutputNeverTakesTheInputsName) {
  const std::string input = dir_ + "\\same_SJIS.txt";
  const std::string bytes = "EUC: " + kEuc + "\n";
  ASSERT_TRUE(WriteFileBytes(input, bytes));
  BoxRecorder boxes;
  ModalScript script;
  std::string seen;
  script.Then(OkWhenOutputIs(input, &seen))
      .Then([&] {
        HWND dialog = DialogWith(IDC_TEXTCONV_OUTPUT);
        if (!dialog || boxes.boxes.empty()) return false;
        SetDlgItemTextA(dialog, IDC_TEXTCONV_OUTPUT, "other.txt");
        return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
      });
  ASSERT_TRUE(Run("same_SJIS.txt", script)) << seen;
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("出力ファイル名が変換元のファイル名と同じです\n\n別の名前を入力して下さい", boxes.boxes[0].text);
  EXPECT_EQ(bytes, ReadFileBytes(input));
  EXPECT_EQ("EUC: 日本語テキスト\n", ReadFileBytes(dir_ + "\\other.txt"));
}

// An existing output is replaced only when the question is answered yes.
TEST_F(TextConvert, AnExistingOutputIsReplacedOnlyAfterTheQuestion) {
  const std::string input = dir_ + "\\b.txt";
  const std::string output = dir_ + "\\b_SJIS.txt";
  ASSERT_TRUE(WriteFileBytes(input, kEuc));
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(WriteFileBytes(output, "the user's old file"));
    BoxRecorder boxes({answer});
    ModalScript script;
    std::string seen;
    script.Then(OkWhenOutputIs(output, &seen));
    ASSERT_TRUE(Run("b.txt", script)) << seen;
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(output + "\n\nは既に存在します。上書きしますか？", boxes.boxes[0].text);
    EXPECT_EQ(answer == IDYES ? std::string("日本語テキスト") : std::string("the user's old file"),
              ReadFileBytes(output));
  }
  // No temporary file is left beside it.
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir_ + "\\*.tmp").c_str(), &data);
  EXPECT_EQ(INVALID_HANDLE_VALUE, find);
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

}  // namespace
