// Splitting and combining on a medium that fails under them (the fault drive of the test run):
// a source or a piece that cannot be read, a piece or a combined file that cannot be written or
// whose close loses the data. The source and the pieces stay byte for byte, no partial piece or
// combined file is left, and the failure is shown.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/split_files.h"
#include "filer/ops/split_combine.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fault_drive.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::NamesIn;
using test_support::ReadFileBytes;

std::string Data(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char('A' + (i * 5 + i / 97) % 26);
  return s;
}

TEST(SplitFaults, TheSourceAndPiecesStayAndNoPartIsLeft) {
  REQUIRE_FAULT_DRIVE();
  struct Case {
    const char* what;
    bool combine;      // else a split
    const char* rule;  // %s: the pattern of the working folder
  } cases[] = {
      {"split, the source cannot be read", false, "read %s/src.dat 1500 EIO"},
      {"split, a piece cannot be written", false, "write %s/parts/src.001 100 EIO"},
      {"split, the disk is full", false, "write %s/parts/src.001 100 ENOSPC"},
      {"split, the close of a piece loses the data", false, "flush %s/parts/src.001"},
      {"combine, a piece cannot be read", true, "read %s/parts/src.001 100 EIO"},
      {"combine, the file cannot be written", true, "write %s/out/* 1500 EIO"},
      {"combine, the disk is full", true, "write %s/out/* 1500 ENOSPC"},
      {"combine, the close loses the data", true, "flush %s/out/*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = test_support::FaultDriveDir("split_faults");
    const std::string parts = dir + "\\parts", out = dir + "\\out";
    CreateDirectoryA(parts.c_str(), nullptr);
    CreateDirectoryA(out.c_str(), nullptr);
    const std::string data = Data(3000);
    ASSERT_TRUE(test_support::WriteFileBytes(dir + "\\src.dat", data));
    std::vector<split_files::Piece> pieces;
    for (int n = 0; n < 3; ++n) pieces.push_back({1000.0, split_files::PieceName("src.", n)});
    if (c.combine) ASSERT_TRUE(SplitOne(nullptr, dir + "\\src.dat", SplitRequest{parts, 1000, false}, nullptr));
    const std::vector<std::string> partsBefore = NamesIn(parts);
    char rule[200];
    snprintf(rule, sizeof rule, c.rule, test_support::FaultPattern(dir).c_str());
    BoxRecorder boxes;
    bool done;
    {
      test_support::FaultRules faults({rule});
      ASSERT_TRUE(faults.Armed());
      done = c.combine ? CombinePieces(nullptr, out + "\\src.dat", parts, pieces, true, 3000, nullptr, nullptr)
                       : SplitOne(nullptr, dir + "\\src.dat", SplitRequest{parts, 1000, false}, nullptr);
    }
    EXPECT_FALSE(done) << "reported done";
    EXPECT_FALSE(boxes.boxes.empty()) << "the failure was not shown";
    EXPECT_EQ(data, ReadFileBytes(dir + "\\src.dat"));
    EXPECT_EQ(std::vector<std::string>{}, NamesIn(out));
    EXPECT_EQ(partsBefore, NamesIn(parts)) << "a split leaves no piece, a combine takes none away";
    for (int n = 0; c.combine && n < 3; ++n)
      EXPECT_EQ(data.substr(n * 1000, 1000), ReadFileBytes(parts + "\\" + split_files::PieceName("src.", n)));
  }
}

}  // namespace
