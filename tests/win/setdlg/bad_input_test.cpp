// What the settings dialogs do with input that does not fit: numbers out of range or not
// numbers at all keep the dialog open with a message; texts are cut to their field.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/sjis.h"
#include "filer/app/settings_dialog_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/win/setdlg/settings_dialog_run.h"

namespace {

using setdlg_test::DialogRun;
using setdlg_test::SameBytes;
using test_support::BoxRecorder;

class BadNumber : public ::testing::TestWithParam<const char*> {};

// The box names the field and its range; the dialog stays with the focus on the field, the
// record is untouched; a good number then goes through.
TEST_P(BadNumber, KeepsTheDialogOpenWithAMessageUntilFixed) {
  BoxRecorder boxes;
  DialogRun run(0xBC04);
  bool openAfterBox = false, focusOnField = false;
  Settings afterBox{};
  run.Do({IDC_SETVIEW_SIZE, nullptr})
      .Do({IDC_SETVIEW_HEAD_LEN, GetParam()})
      .Then([&] { return PostMessageA(run.dialog, WM_COMMAND, IDOK, 0) != 0; })
      .Then([&] {
        if (boxes.boxes.empty()) return false;
        openAfterBox = IsWindow(run.dialog) && IsWindowVisible(run.dialog);
        focusOnField = GetFocus() == GetDlgItem(run.dialog, IDC_SETVIEW_HEAD_LEN);
        afterBox = run.settings;
        return true;
      })
      .Do({IDC_SETVIEW_HEAD_LEN, "9"});
  ASSERT_TRUE(run.Close(IDOK));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ファイル名の幅 には 8 から 255 までの数を入力して下さい", boxes.boxes[0].text);
  EXPECT_EQ(run.dialog, boxes.boxes[0].owner);
  EXPECT_TRUE(boxes.boxes[0].flags & MB_ICONEXCLAMATION);
  EXPECT_TRUE(openAfterBox);
  EXPECT_TRUE(focusOnField);
  EXPECT_TRUE(SameBytes(run.before, afterBox)) << "a rejected OK changed the record";
  EXPECT_TRUE(run.ok);
  Settings expected = run.before;
  expected.FileSize = 1;
  expected.FileHeadLen = 9;
  EXPECT_TRUE(SameBytes(expected, run.settings));
}

INSTANTIATE_TEST_SUITE_P(Texts, BadNumber, ::testing::Values("7", "256", "abc", "", "12x", "-14", "99999999999"));

// Cancel after a rejected OK still changes nothing.
TEST(BadNumberThenCancel, LeavesTheRecord) {
  BoxRecorder boxes;
  DialogRun run(0xBC04);
  run.Do({IDC_SETVIEW_EXT_LEN, "2"})
      .Do({IDC_SETVIEW_LEN_AUTO, nullptr})
      .Then([&] { return PostMessageA(run.dialog, WM_COMMAND, IDOK, 0) != 0; })
      .Then([&] { return !boxes.boxes.empty(); });
  ASSERT_TRUE(run.Close(IDCANCEL));
  EXPECT_FALSE(run.ok);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("拡張子の幅 には 3 から 255 までの数を入力して下さい", boxes.boxes[0].text);
  EXPECT_TRUE(SameBytes(run.before, run.settings));
}

struct CutCase {
  const char* name;
  int command;
  int id;
  std::string typed;
  size_t fieldSize;
  size_t fieldOffset;
  std::string expected;
};

// "表" is 0x95 0x5C: its trail byte is a backslash, so a cut that counted bytes blindly could
// end a path in half a character.
std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

const CutCase kCuts[] = {
    // 262 bytes: 4 + 2 * 128 = 260 fit, the 129th character would need bytes 261 and 262.
    {"NumberJumpPath", 0xBC23, IDC_SETNUM_DIR + 0, "T:\\x" + Repeat("表示", 100), sizeof(Settings::NumDir1),
     offsetof(Settings, NumDir1), "T:\\x" + Repeat("表示", 64)},
    // 304 bytes: 3 + 2 * 150 = 303 fit exactly.
    {"ViewerProgram", 0xBC06, IDC_SETVE_VIEWER_FILE, "T:\\" + Repeat("表示", 100), sizeof(Settings::ViewerFile),
     offsetof(Settings, ViewerFile), "T:\\" + Repeat("表示", 75)},
    // 2 bytes: one single-byte character, and no room for a double-byte one.
    {"DirEndMarkDoubleByte", 0xBC04, IDC_SETVIEW_DIR_END_MARK, "表", sizeof(Settings::DirEndMark),
     offsetof(Settings, DirEndMark), ""},
    {"DirEndMarkTwoLetters", 0xBC04, IDC_SETVIEW_DIR_END_MARK, "ab", sizeof(Settings::DirEndMark),
     offsetof(Settings, DirEndMark), "a"},
};

class TextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCut, LongTextIsCutToTheFieldOnACharacterBoundary) {
  const CutCase& c = GetParam();
  DialogRun run(c.command);
  LRESULT limit = 0;
  run.Then([&] {
    limit = SendDlgItemMessageA(run.dialog, c.id, EM_GETLIMITTEXT, 0, 0);
    return true;
  });
  run.Do({c.id, c.typed.c_str()});
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_EQ(static_cast<LRESULT>(c.fieldSize - 1), limit);
  const char* field = reinterpret_cast<const char*>(&run.settings) + c.fieldOffset;
  ASSERT_LT(strnlen(field, c.fieldSize), c.fieldSize) << "not terminated inside the field";
  EXPECT_EQ(c.expected, std::string(field));
  Settings expected = run.before;
  sjis::CopyBounded(reinterpret_cast<char*>(&expected) + c.fieldOffset, c.fieldSize, c.expected);
  EXPECT_TRUE(SameBytes(expected, run.settings));
}

INSTANTIATE_TEST_SUITE_P(Fields, TextCut, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

}  // namespace
