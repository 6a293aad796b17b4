// The text conversion command of a real Tovak.exe with the stand-in kanji conversion library
// beside it: a JIS and an EUC file become <name>_SJIS.txt, byte for byte what iconv makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "filer/ops/text_convert_ids.h"
#include "tests/support/scratch.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// TearDown runs even after a failed ASSERT returns from the test body, so no instance outlives a
// failed case.
class TextConvertE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }
};

TEST_F(TextConvertE2e, JisAndEucFilesBecomeWhatIconvMakes) {
  // "日本語テキスト" in JIS and in EUC.
  const std::string jis = "\x1b$BF|K\\8l%F%-%9%H\x1b(B";
  const std::string euc = "\xc6\xfc\xcb\xdc\xb8\xec\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8";
  struct Case {
    const char* name;
    std::string bytes;
    // iconv's name for the source encoding; the JIS case uses CR LF line ends and the EUC case LF.
    const char* iconvCode;
  } cases[] = {{"jis", "JIS " + jis + "\r\n" + jis + "\r\n", "ISO-2022-JP"},
               {"euc", "EUC " + euc + "\n" + euc + "\n", "EUC-JP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = test_support::ScratchDir("textconv_e2e", c.name);
    // The reference lives outside dir, so dir holds only the input file until the conversion
    // writes its output.
    const std::string refs = test_support::ScratchDir("textconv_e2e", std::string(c.name) + "_ref");
    const std::string input = dir + "\\" + c.name + ".txt";
    const std::string output = dir + "\\" + c.name + "_SJIS.txt";
    const std::string reference = refs + "\\" + c.name + ".ref";
    ASSERT_TRUE(WriteFileBytes(input, c.bytes));
    const std::string from = test_support::UnixPathOf(input), to = test_support::UnixPathOf(reference);
    // The rename runs only after iconv succeeds, so the reference name appears only when it is
    // complete.
    ASSERT_TRUE(test_support::RunUnixMaking(std::string("iconv -f ") + c.iconvCode + " -t SHIFT_JIS '" + from + "' > '" +
                                                to + ".part' && mv '" + to + ".part' '" + to + "'",
                                            reference));

    ProgramDir program("textconv_e2e");
    ASSERT_TRUE(program.Start("\"" + dir + "\"") && WaitForInstances(1)) << ScreenReport();
    const HWND main = MainWindows()[0];
    const HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
    ASSERT_NE(nullptr, list);
    // The commands below are posted only once the caption names dir, so they act on that
    // directory's list.
    ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
    // The parent entry, then the file.
    for (int command : {0xB210, 0xB201}) PostMessageA(list, WM_COMMAND, command, 0);
    // The main window's command; the wait below expects it to bring up the conversion dialog.
    PostMessageA(main, WM_COMMAND, 0xB495, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "テキストファイルの漢字コード変換")) != nullptr; }))
        << ScreenReport();
    // The proposed name (an edit field of another process answers WM_GETTEXT only when asked).
    char proposed[400] = {};
    SendMessageA(GetDlgItem(dialog, IDC_TEXTCONV_OUTPUT), WM_GETTEXT, sizeof proposed, reinterpret_cast<LPARAM>(proposed));
    EXPECT_EQ(output, proposed);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return test_support::IsFile(output); })) << ScreenReport();
    const std::string converted = ReadFileBytes(output);
    EXPECT_FALSE(converted.empty());
    EXPECT_EQ(ReadFileBytes(reference), converted);
    // The conversion must leave its input untouched.
    EXPECT_EQ(c.bytes, ReadFileBytes(input));
    // Ending inside the loop lets the next case's WaitForInstances(1) count only its own window.
    EndAllInstances();
  }
}

}  // namespace
