// The disk tools reach the drive of the directory the list shows, through the seam that stands
// in for ejecting, formatting and copying disks.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "filelist_support.h"
#include "filer/ops/disk_commands.h"
#include "tests/support/scratch.h"

namespace {

using namespace filelist_test;

struct ToolCall {
  std::string tool;
  int drive;
  HWND owner;
};
std::vector<ToolCall> g_toolCalls;
bool g_formatResult = true;

bool RecordEject(int drive, HWND owner) {
  g_toolCalls.push_back({"eject", drive, owner});
  return true;
}
bool RecordFormat(int drive, HWND owner) {
  g_toolCalls.push_back({"format", drive, owner});
  return g_formatResult;
}
bool RecordCopyDisk(int drive, HWND owner) {
  g_toolCalls.push_back({"copy", drive, owner});
  return true;
}

// Puts the recording tools in place for the test and the real ones back afterwards.
class DiskCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    g_toolCalls.clear();
    g_formatResult = true;
    previous_ = SetDiskToolCalls(DiskToolCalls{RecordEject, RecordFormat, RecordCopyDisk});
  }
  void TearDown() override { SetDiskToolCalls(previous_); }
  DiskToolCalls previous_{};
};

TEST_F(DiskCommands, EachToolGetsTheDriveOfTheShownDirectory) {
  const std::string dir = test_support::ScratchDir("filelist", "disk");
  const struct {
    int command;
    const char* tool;
  } cases[] = {{0xB701, "eject"}, {0xB702, "format"}, {0xB703, "copy"}};
  ListHost host(640, 400);
  FileListControl* list = host.Open(dir);
  const int drive = dir[0] - 'A';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    g_toolCalls.clear();
    Command(list, c.command);
    ASSERT_EQ(1u, g_toolCalls.size());
    EXPECT_EQ(c.tool, g_toolCalls[0].tool);
    EXPECT_EQ(drive, g_toolCalls[0].drive);
    EXPECT_EQ(host.hwnd, g_toolCalls[0].owner) << "the boxes belong to the top window";
  }
}

// The second letter of the test folder: the tool follows the letter shown, not the folder.
TEST_F(DiskCommands, TheLetterShownIsTheDriveTaken) {
  const std::string dir = test_support::ScratchDir("filelist", "disk_letters");
  MakeDir(dir, "sub");
  std::string other = dir;
  other[0] = static_cast<char>(other[0] + 1);
  if (GetFileAttributesA(other.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no second letter";
  ListHost host(640, 400);
  FileListControl* list = host.Open(other + "\\sub");
  Command(list, 0xB701);
  ASSERT_EQ(1u, g_toolCalls.size());
  EXPECT_EQ(other[0] - 'A', g_toolCalls[0].drive);
}

// A share has no drive letter: no tool is run.
TEST_F(DiskCommands, NoToolWithoutADriveLetter) {
  OperationRequest request;
  request.directory = "\\\\server\\share\\dir";
  for (int command : {0xB701, 0xB702, 0xB703}) RunDiskCommand(request, command);
  EXPECT_TRUE(g_toolCalls.empty());
}

}  // namespace
