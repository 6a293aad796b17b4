#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/list_file.h"
#include "core/settings_table.h"
#include "filer/ops/copy_dialog_ids.h"
#include "tests/support/box_recorder.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

class ListFileSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = test_support::ScratchDir("listsave", name);
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    host_ = new test_support::ListHost();
  }
  void TearDown() override { delete host_; }
  // Sends "リストファイル保存" and types each name in turn into the name dialog.
  bool SaveTyping(const std::vector<std::string>& names) {
    test_support::ModalScript script;
    HWND previous = nullptr;
    for (const std::string& name : names) {
      script.Then([&, name] {
        HWND d = test_support::FindDialog();
        if (!d || d == previous) return false;
        previous = d;
        SetDlgItemTextA(d, IDC_GETFN_EDIT, name.c_str());
        return PostMessageA(d, WM_COMMAND, IDOK, 0) != 0;
      });
    }
    return script.Run([&] { SendMessageA(list_->hwnd, WM_COMMAND, 0xBF00, 0); });
  }
  std::string dir_;
  Settings settings_{};
  test_support::ListHost* host_ = nullptr;
  FileListControl* list_ = nullptr;
};

// A relative name is refused; a full one gets ".TFL" and the listing's full paths.
TEST_F(ListFileSaveTest, DirectoryListingIsSavedUnderAFullName) {
  WriteFileBytes(dir_ + "\\a.txt", "a");
  WriteFileBytes(dir_ + "\\表.txt", "b");
  list_ = host_->Open(dir_, &settings_);
  BoxRecorder boxes;
  ASSERT_TRUE(SaveTyping({"relative", dir_ + "\\saved"}));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ファイル名はフルパスで入力して下さい", boxes.boxes[0].text);
  ListFileContent content;
  ASSERT_TRUE(ParseListFile(ReadFileBytes(dir_ + "\\saved.TFL"), &content));
  EXPECT_EQ(2u, content.lines.size());
  for (const std::string& line : content.lines) EXPECT_EQ(0u, line.find(dir_ + "\\")) << line;
}

// A shown list file can be written back under its own name.
TEST_F(ListFileSaveTest, ShownListIsOverwrittenWhenAsked) {
  WriteFileBytes(dir_ + "\\a.txt", "a");
  const std::string listFile = dir_ + "\\keep.TFL";
  WriteFileBytes(listFile, "[TovakListFile]\n" + dir_ + "\\a.txt\n");  // LF only: rewritten with CR LF
  list_ = host_->Open(listFile, &settings_);
  ASSERT_EQ(ListingMode::ListFile, list_->Mode());
  BoxRecorder boxes({IDYES});
  ASSERT_TRUE(SaveTyping({}));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(FormatListFile("", {dir_ + "\\a.txt"}), ReadFileBytes(listFile));
}

}  // namespace
