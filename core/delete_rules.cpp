/*
 * Holds the delete job's rules that need no file system. IsBelow checks containment on Shift JIS
 * character boundaries, the text helpers build question and log strings, and DefaultAnswer and
 * StartState turn settings into the dialog's first state.
 */
#include "core/delete_rules.h"

#include "core/sjis.h"

namespace delete_rules {

bool IsBelow(std::string_view path, std::string_view directory) {
  // A path equal to the directory is not below it, and an empty directory contains nothing.
  if (directory.empty() || path.size() <= directory.size()) return false;
  // The directory part must end on a character boundary of path, and the '\' after it must be
  // a character of its own, not the second byte of a double-byte one.
  if (!sjis::IsCharStart(path, directory.size())) return false;
  if (path[directory.size()] != '\\') return false;
  // E.g. "C:\Work\a.txt" is below "c:\work", but "C:\Workshop" is not, because its character after
  // the directory part is 's'.
  return sjis::EqualNoCase(path.substr(0, directory.size()), directory);
}

std::string QuestionText(bool marked, std::string_view cursorName) {
  std::string text = marked ? std::string("マークファイル") : std::string(cursorName);
  text += " を削除します";
  return text;
}

std::string RecycleQuestion(bool hasDirectories, bool hasProtected) {
  // The empty string tells the caller that no question is needed.
  if (!hasDirectories && !hasProtected) return std::string();
  std::string text;
  if (hasDirectories) text += "削除対象に ﾃﾞｨﾚｸﾄﾘ が含まれています\n";
  if (hasProtected) text += "削除対象に ｼｽﾃﾑ／隠し／書込み禁止 のﾌｧｲﾙが含まれています\n";
  text += "\n削除を実行しますか？";
  return text;
}

std::string FileFailureLine(std::string_view path) {
  return "エラー：ファイルを削除できませんでした\r\n    " + std::string(path) + "\r\n";
}

std::string DirectoryFailureLine(std::string_view path) {
  return "エラー：ディレクトリを削除できませんでした\r\n    " + std::string(path) + "\r\n";
}

int DefaultAnswer(int delDefKey, bool recycleOffered) {
  // DelDefKey 1 without the recycle bin gives Cancel, and any value other than 1 or 2 also gives
  // Cancel.
  if (delDefKey == 1) return recycleOffered ? kAnswerRecycle : 0;
  if (delDefKey == 2) return kAnswerDelete;
  return 0;
}

std::string DoubleZeroList(const std::vector<std::string>& paths) {
  std::string list;
  for (const std::string& p : paths) {
    list += p;
    // The embedded zero bytes are kept because std::string tracks its length; an empty vector
    // yields a single zero byte.
    list += '\0';
  }
  list += '\0';
  return list;
}

AskState StartState(bool delMethod, bool delNext, bool check, bool skipQuestions) {
  // Skipping questions means delete everything without asking, whatever the settings say.
  if (skipQuestions) return AskState{true, true, false};
  return AskState{delMethod, delNext, check};
}

}  // namespace delete_rules
