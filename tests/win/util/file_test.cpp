/*
 * Checks the file wrappers on the scratch drive: opening with a box that names the path on
 * failure, whole-block reads and writes, file times, attributes, moving, deleting and starting a
 * process. A BoxRecorder records every box, so a test that expects no error can assert that its
 * box list is empty.
 */
#include "framework/w_file.h"

#include <gtest/gtest.h>

#include "framework/w_path.h"
#include "tests/support/box_recorder.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ScratchPath;
using test_support::WaitFor;
using test_support::WriteFileBytes;

// A started process writes its marker file in its own time.
constexpr DWORD kProcessLimitMs = 20000;

TEST(OpenFileChecked, FailureNamesThePath) {
  BoxRecorder boxes({}, IDCANCEL);
  std::string path = ScratchPath("ない.txt");
  // A failed open returns INVALID_HANDLE_VALUE and raises exactly one box, whose text ends with
  // the full path.
  EXPECT_EQ(INVALID_HANDLE_VALUE, OpenFileChecked(path.c_str(), W_OpenMode::kRead));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ﾌｧｲﾙがｵｰﾌﾟﾝできません : " + path, boxes.boxes[0].text);
  EXPECT_EQ("Error!", boxes.boxes[0].caption);
}

TEST(OpenFileChecked, WholeBlocksRoundTrip) {
  BoxRecorder boxes({}, IDCANCEL);
  std::string path = ScratchPath("block.bin");
  HANDLE out = OpenFileChecked(path.c_str(), W_OpenMode::kWrite);
  ASSERT_NE(INVALID_HANDLE_VALUE, out);
  // WriteBlock and ReadBlock report success only when the whole count is transferred. After 4 of
  // the 10 bytes are read, 6 remain, so a read of 16 fails.
  EXPECT_TRUE(WriteBlock(out, "0123456789", 10));
  CloseHandle(out);
  HANDLE in = OpenFileChecked(path.c_str(), W_OpenMode::kRead);
  ASSERT_NE(INVALID_HANDLE_VALUE, in);
  // The buffer is zeroed, so the 4 bytes read form the C string "0123".
  char buffer[16] = {};
  EXPECT_TRUE(ReadBlock(in, buffer, 4));
  EXPECT_EQ(std::string("0123"), buffer);
  EXPECT_FALSE(ReadBlock(in, buffer, 16)) << "only 6 bytes are left";
  CloseHandle(in);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(FileWrappers, TimesAttributesMoveAndDelete) {
  std::string path = ScratchPath("能.txt");
  WriteFileBytes(path, "x");
  // An arbitrary fixed stamp is passed as the last-write time only; the null pointers leave the
  // creation and access times as they are. Reading the time back must give exactly the same value.
  FILETIME stamp = {0x12340000u, 0x01D00000u};
  ASSERT_TRUE(SetFileTimes(path.c_str(), nullptr, nullptr, &stamp));
  FILETIME write = {};
  ASSERT_TRUE(GetFileTimes(path.c_str(), nullptr, nullptr, &write));
  EXPECT_EQ(0, CompareFileTime(&stamp, &write));
  ASSERT_TRUE(SetAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetAttributes(path.c_str()) & FILE_ATTRIBUTE_READONLY);
  // The read-only flag is cleared before the file is moved and deleted.
  ASSERT_TRUE(SetAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  std::string moved = ScratchPath("能2.txt");
  ASSERT_TRUE(MovePath(path.c_str(), moved.c_str()));
  EXPECT_FALSE(FileExists(path.c_str()));
  EXPECT_TRUE(RemoveFile(moved.c_str(), false));
  EXPECT_FALSE(FileExists(moved.c_str()));
  // After the delete, GetAttributes reports INVALID_FILE_ATTRIBUTES, as GetFileAttributes does for
  // a missing path.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetAttributes(moved.c_str()));
}

TEST(StartProcess, RunsAProgramInTheGivenDirectory) {
  std::string dir = ScratchPath("proc表");
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
  // The redirection writes started.txt relative to cmd's current directory, so the marker
  // appearing inside dir shows that the directory was applied. The process runs on its own, so
  // WaitFor polls for the marker up to kProcessLimitMs.
  ASSERT_TRUE(StartProcess("cmd.exe /c echo started> started.txt", dir.c_str()));
  std::string marker = dir + "\\started.txt";
  EXPECT_TRUE(WaitFor([&] { return FileExists(marker.c_str()); }, kProcessLimitMs)) << marker;
  EXPECT_FALSE(StartProcess("no_such_program_here.exe", dir.c_str()));
}

}  // namespace
