#include "core/delete_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DeleteRules, IsBelowComparesWholeCharactersAndAsciiCase) {
  struct Case {
    const char* path;
    const char* directory;
    bool below;
  };
  const Case cases[] = {
      {"T:\\a\\sub\\x.txt", "T:\\a\\sub", true},
      {"t:\\A\\SUB\\x.txt", "T:\\a\\sub", true},
      {"T:\\a\\sub", "T:\\a\\sub", false},       // the directory itself
      {"T:\\a\\subway\\x", "T:\\a\\sub", false},  // a sibling that shares the prefix
      {"T:\\a\\sub2", "T:\\a\\sub", false},
      // "表" is 0x95 0x5C: its trail byte is no separator, so "表示" is not below "表".
      {"T:\\表示", "T:\\表", false},
      {"T:\\表\\示", "T:\\表", true},
      // A directory named with the lead byte alone must not match the first half of "表".
      {"T:\\\x95\\x", "T:\\\x95", false},
      {"T:\\ソフト能力\\中", "T:\\ソフト能力", true},
      {"T:\\ソフト能力x\\中", "T:\\ソフト能力", false},
      // Double-byte characters differ in case-like bytes only by exact match: "ａ" vs "Ａ".
      {"T:\\ａ\\x", "T:\\Ａ", false},
      // A trail byte that is a letter (0x61 in "ヂ", 0x41 in "ア") is not folded.
      {"T:\\ア\\x", "T:\\ヂ", false},
      {"T:\\x", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(delete_rules::IsBelow(c.path, c.directory), c.below) << c.path << " / " << c.directory;
}

TEST(DeleteRules, QuestionTexts) {
  EXPECT_EQ(delete_rules::QuestionText(true, "a.txt"), "マークファイル を削除します");
  EXPECT_EQ(delete_rules::QuestionText(false, "表示.txt"), "表示.txt を削除します");
  EXPECT_EQ(delete_rules::RecycleQuestion(false, false), "");
  EXPECT_EQ(delete_rules::RecycleQuestion(true, false), "削除対象に ﾃﾞｨﾚｸﾄﾘ が含まれています\n\n削除を実行しますか？");
  EXPECT_EQ(delete_rules::RecycleQuestion(false, true),
            "削除対象に ｼｽﾃﾑ／隠し／書込み禁止 のﾌｧｲﾙが含まれています\n\n削除を実行しますか？");
  EXPECT_EQ(delete_rules::RecycleQuestion(true, true),
            "削除対象に ﾃﾞｨﾚｸﾄﾘ が含まれています\n削除対象に ｼｽﾃﾑ／隠し／書込み禁止 のﾌｧｲﾙが含まれています\n"
            "\n削除を実行しますか？");
  EXPECT_EQ(delete_rules::FileFailureLine("T:\\a"), "エラー：ファイルを削除できませんでした\r\n    T:\\a\r\n");
  EXPECT_EQ(delete_rules::DirectoryFailureLine("T:\\d"), "エラー：ディレクトリを削除できませんでした\r\n    T:\\d\r\n");
}

TEST(DeleteRules, DefaultAnswerFallsBackToCancelWithoutTheBin) {
  struct Case {
    int key;
    bool offered;
    int answer;
  };
  const Case cases[] = {{0, true, 0},   {1, true, 241}, {1, false, 0},
                        {2, true, 242}, {2, false, 242}, {7, true, 0}};
  for (const Case& c : cases) EXPECT_EQ(delete_rules::DefaultAnswer(c.key, c.offered), c.answer) << c.key << c.offered;
}

TEST(DeleteRules, DoubleZeroList) {
  EXPECT_EQ(delete_rules::DoubleZeroList({"T:\\a", "T:\\表"}), std::string("T:\\a\0T:\\表\0\0", 12));
  EXPECT_EQ(delete_rules::DoubleZeroList({}), std::string("\0", 1));
}

TEST(DeleteRules, StartStateTakesTheSettingsUnlessSkipped) {
  const delete_rules::AskState asked = delete_rules::StartState(true, true, true, false);
  EXPECT_TRUE(asked.deleteIt && asked.applyToRest && asked.ask);  // still asks once
  const delete_rules::AskState plain = delete_rules::StartState(false, false, false, false);
  EXPECT_FALSE(plain.deleteIt || plain.applyToRest || plain.ask);
  const delete_rules::AskState skipped = delete_rules::StartState(false, false, true, true);
  EXPECT_TRUE(skipped.deleteIt && skipped.applyToRest);
  EXPECT_FALSE(skipped.ask);
}

}  // namespace
