// The stand-in UNLHA32.DLL behind the filer's archiver binding: found by content, packed into
// with the method switches, listed, extracted and emptied through the binding's command lines.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/archive/archivers.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

class LhaBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string program = test_support::ScratchDir("unlha32", name + "_prog");
    // Passing FALSE lets the copy overwrite one left in the program folder by an earlier run.
    CopyFileA(test_support::BuildOutput("standins\\UNLHA32.DLL").c_str(), (program + "\\UNLHA32.DLL").c_str(), FALSE);
    // The program folder is recorded before LoadArchivers runs, so the archivers load with this
    // test's copy of the library in place.
    sjis::CopyBounded(g_process.programDir, sizeof g_process.programDir, program);
    work_ = test_support::ScratchDir("unlha32", name);
    archivers::LoadArchivers(archiver_test::DefaultSettings());
  }
  void TearDown() override {
    archivers::UnloadArchivers();
    // Moves the current directory off the scratch folders once the archivers are unloaded.
    SetCurrentDirectoryA("C:\\");
  }
  std::string work_;
};

TEST_F(LhaBindingTest, PacksEachMethodThenListsExtractsAndDeletesTheLastMember) {
  test_support::BoxRecorder boxes;
  archivers::ArchiverBinding* lha = archivers::BindingFor(archivers::kLha);
  ASSERT_NE(lha, nullptr);
  const std::string src = work_ + "\\src";
  CreateDirectoryA(src.c_str(), nullptr);
  test_support::MakeDir(src, "表示");
  ASSERT_TRUE(WriteFileBytes(src + "\\表示\\ソフト能力.txt", std::string(3000, 'k') + "能力"));
  // One full cycle per method, each with its own archive and destination folder, so a failure
  // under one method does not leave files behind for the next.
  for (int method : {5, 6, 7}) {
    SCOPED_TRACE(method);
    const std::string archive = work_ + "\\m" + std::to_string(method) + ".lzh";
    ASSERT_TRUE(lha->Pack(archive.c_str(), src.c_str(), {"表示"}, archive_cmd::kAlwaysReplace, method,
                          archive_cmd::kHideProgress, ""));
    EXPECT_EQ(archivers::ArchiveTypeOfFile(archive.c_str()), archivers::kLha);
    std::vector<ArchiveItem> items;
    ASSERT_TRUE(lha->Enumerate(archive.c_str(), [&](const ArchiveItem& item) {
      items.push_back(item);
      return true;
    }));
    // The directory entry is listed first and the file second, which is why the file is read from
    // index 1.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].path, "表示\\ソフト能力.txt");
    EXPECT_EQ(items[1].method, "-lh" + std::to_string(method) + "-");

    const std::string dest = work_ + "\\dest" + std::to_string(method);
    CreateDirectoryA(dest.c_str(), nullptr);
    ASSERT_TRUE(lha->Extract(archive.c_str(), dest.c_str(), {}, archive_cmd::kAlwaysReplace,
                             archive_cmd::kHideProgress, ""));
    EXPECT_EQ(ReadFileBytes(dest + "\\表示\\ソフト能力.txt"), ReadFileBytes(src + "\\表示\\ソフト能力.txt"));

    // Both the file and its directory entry are deleted, so no member is left and the archive file
    // itself must disappear.
    ASSERT_TRUE(lha->Delete(archive.c_str(), {"表示\\ソフト能力.txt", "表示\\"}));
    EXPECT_FALSE(test_support::IsFile(archive));  // the emptied archive is gone
  }
  // No message box may appear during any of the three cycles.
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
