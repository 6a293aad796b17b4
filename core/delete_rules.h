// The rules of deleting that need no file system: which entries lie inside a kept directory,
// the texts of the questions and of the error log, the default button of the delete question
// and the double-zero list the shell's delete operation takes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace delete_rules {

// Answer codes of the delete questions.
constexpr int kAnswerRecycle = 241;
constexpr int kAnswerDelete = 242;
constexpr int kAnswerListOnly = 244;

// Whether path lies below directory: it begins with the directory followed by '\'. The
// comparison ignores the case of single-byte letters only, and the '\' must start a
// character of path (a trail byte 0x5C of "表" or "ソ" does not end a directory name).
bool IsBelow(std::string_view path, std::string_view directory);

// "マークファイル を削除します" when entries are marked, else "<name> を削除します".
std::string QuestionText(bool marked, std::string_view cursorName);

// The one question of the recycle path, or "" when there is nothing to ask.
std::string RecycleQuestion(bool hasDirectories, bool hasProtected);

// The log lines of a file or a directory that could not be deleted.
std::string FileFailureLine(std::string_view path);
std::string DirectoryFailureLine(std::string_view path);

// The default button of the delete question: the answer code of DelDefKey (1 recycle, 2
// delete), or 0 for Cancel; recycle falls back to Cancel when the bin is not offered.
int DefaultAnswer(int delDefKey, bool recycleOffered);

// The paths, each ended by a zero byte, and one more zero byte at the end.
std::string DoubleZeroList(const std::vector<std::string>& paths);

// The per-kind state of a deletion job (one for files, one for directories): the current
// answer, whether it holds for the rest, and whether to ask.
struct AskState {
  bool deleteIt = false;
  bool applyToRest = false;
  bool ask = true;
};
// The start state: from DelMethod, DelNext and the kind's check setting; a skip flag answers
// delete for the rest without asking.
AskState StartState(bool delMethod, bool delNext, bool check, bool skipQuestions);

}  // namespace delete_rules
