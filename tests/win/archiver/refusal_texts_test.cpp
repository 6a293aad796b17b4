// What each format's library binding answers at once for the operations its format does not
// offer: its own text, title "Message!", and failure.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "filer/archive/archivers.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"

namespace {

using test_support::BoxRecorder;

// Fixture built on ArchiverFixture with the name "refusals"; the test uses its `work` member as
// the folder the archive path is built in.
class RefusalTextsTest : public archiver_test::ArchiverFixture {
 protected:
  RefusalTextsTest() : ArchiverFixture("refusals") {}
};

// The operations tried per row; the trace prints each one as its underlying int, from kPack 0 to
// kSelfExtracting 3.
enum class Operation { kPack, kDelete, kRename, kSelfExtracting };

// Maps op to one binding call with fixed arguments (member "a.txt", and for Rename the single
// string "a.txt b.txt"), and returns what that call returns.
bool Attempt(archivers::ArchiverBinding* b, Operation op, const std::string& archive, const std::string& base) {
  switch (op) {
    case Operation::kPack: return b->Pack(archive.c_str(), base.c_str(), {"a.txt"}, 6, 0, 0, "");
    case Operation::kDelete: return b->Delete(archive.c_str(), {"a.txt"});
    case Operation::kRename: return b->Rename(archive.c_str(), "a.txt b.txt");
    case Operation::kSelfExtracting: return b->MakeSelfExtracting(archive.c_str(), 1);
  }
  // Reached only for a value outside the enum; returning true makes that row's EXPECT_FALSE fail.
  return true;
}

TEST_F(RefusalTextsTest, EachFormatRefusesWhatItDoesNotOfferWithItsText) {
  const struct {
    const char* library;
    Operation op;
    const char* text;
  } kCases[] = {
      {"UNARJ32J.DLL", Operation::kPack, "ARJ 形式の圧縮には対応していません"},
      {"UNARJ32J.DLL", Operation::kDelete, "ARJ 形式の削除には対応していません"},
      {"UNARJ32J.DLL", Operation::kRename, "ARJ 形式のリネームには対応していません"},
      {"UNARJ32J.DLL", Operation::kSelfExtracting, "ARJ 形式の自己解凍形式は作成できません"},
      {"UNZIP32.DLL", Operation::kDelete, "ZIP 形式の削除には対応していません"},
      {"UNZIP32.DLL", Operation::kRename, "ZIP 形式のリネームには対応していません"},
      {"TAR32.DLL", Operation::kDelete, "TAR / TGZ 形式の削除には対応していません"},
      {"TAR32.DLL", Operation::kRename, "TAR / TGZ 形式の ﾘﾈｰﾑ には対応していません"},
      {"TAR32.DLL", Operation::kSelfExtracting, "TAR 形式の自己解凍形式は作成できません"},
      {"CAB32.DLL", Operation::kDelete, "CAB 形式の削除には対応していません"},
      {"CAB32.DLL", Operation::kRename, "CAB 形式のリネームには対応していません"},
      {"UNRAR32.DLL", Operation::kPack, "Rar 形式の圧縮には対応していません"},
      {"UNRAR32.DLL", Operation::kDelete, "Rar 形式の削除には対応していません"},
      {"UNRAR32.DLL", Operation::kRename, "Rar 形式のリネームには対応していません"},
      {"UNRAR32.DLL", Operation::kSelfExtracting, "Rar 形式の自己解凍形式は作成できません"},
      {"ISH32.DLL", Operation::kDelete, "ISH 形式の削除には対応していません"},
      {"ISH32.DLL", Operation::kRename, "ISH 形式のリネームには対応していません"},
      {"ISH32.DLL", Operation::kSelfExtracting, "ISH 形式の自己解凍形式は作成できません"},
  };
  // The archive is never created: each row expects the binding to answer before it reads any file.
  const std::string archive = work + "\\a.any";
  for (const auto& c : kCases) {
    // Tags any failure with the library and the operation's number, so a row can be told apart
    // from the others that use the same library.
    SCOPED_TRACE(std::string(c.library) + " " + std::to_string(int(c.op)));
    archivers::ArchiverBinding* binding = archivers::BindingByFile(c.library);
    ASSERT_NE(binding, nullptr);
    // A fresh recorder per row, so boxes from an earlier row are not counted; exactly one box must
    // appear for each refusal.
    BoxRecorder boxes;
    EXPECT_FALSE(Attempt(binding, c.op, archive, work));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.text);
    EXPECT_EQ(boxes.boxes[0].caption, "Message!");
  }
}

}  // namespace
