// A copy or move on a medium that fails under it (the fault drive of the test run): a read
// error in the source, a write error or a full disk at the target, a flush that fails. The
// source stays byte for byte, no part of the copy stands under a real name (a replaced file
// is the old one), the failure is shown and the job does not end as done.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/copy_rules.h"
#include "filer/ops/copy_engine.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fault_drive.h"
#include "tests/support/scratch.h"
#include "tests/win/copy/copy_fakes.h"

namespace {

using copy_test::Entries;
using copy_test::FakeAsker;
using copy_test::Listing;
using copy_test::Options;
using copy_test::Texts;
using test_support::BoxRecorder;
using test_support::FaultPattern;
using test_support::FaultRules;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// The contents of the files in a folder, sorted: a method that renames the existing file
// before the copy keeps it under the new name.
std::vector<std::string> ContentsIn(const std::string& dir) {
  std::vector<std::string> contents;
  for (const std::string& name : Listing(dir)) contents.push_back(ReadFileBytes(dir + "\\" + name));
  std::sort(contents.begin(), contents.end());
  return contents;
}

// Bytes that differ along the file, so that a copy shifted or cut anywhere shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return bytes;
}

constexpr size_t kFileSize = 16384 * 6 + 123;
constexpr int kFaultAt = 40000;  // inside the file, past the first chunk

const char kWriteError[] = "書き込みでエラーが発生しました\n\n";
const char kReadError[] = "読み込みでエラーが発生しました\nファイルが破損している可能性があります\n\n";

TEST(CopyFaults, AFailingMediumKeepsTheSourceAndLeavesNoPartUnderARealName) {
  REQUIRE_FAULT_DRIVE();
  // A network target is flushed: the failed flush, or close, of a delayed write shows there.
  enum Side { kSourceFails, kTargetFails, kNetworkTargetFails };
  struct Case {
    const char* what;
    Side side;
    const char* rule;  // "%s" stands for the pattern of the failing folder's files
    unsigned flags;
    int method;  // 0: a new file; else the overwrite method over an existing one
    const char* written = "big.dat";  // the name the copy was written under
  } cases[] = {
      {"copy, read error in the source", kSourceFails, "read %s 40000 EIO", kCopyDescend, 0},
      {"copy over a file, read error in the source", kSourceFails, "read %s 40000 EIO", kCopyDescend,
       copy_rules::kAlways},
      {"move across drives, read error in the source", kSourceFails, "read %s 40000 EIO",
       kCopyDescend | kCopyMove, 0},
      {"copy, write error", kTargetFails, "write %s 40000 EIO", kCopyDescend, 0},
      {"copy, disk full", kTargetFails, "write %s 40000 ENOSPC", kCopyDescend, 0},
      {"copy over a file, write error", kTargetFails, "write %s 40000 EIO", kCopyDescend, copy_rules::kAlways},
      {"copy over an older file, disk full", kTargetFails, "write %s 40000 ENOSPC", kCopyDescend,
       copy_rules::kIfNewer},
      {"copy renaming the existing file, write error", kTargetFails, "write %s 40000 EIO", kCopyDescend,
       copy_rules::kNumberExisting},
      {"copy under a numbered name, write error", kTargetFails, "write %s 40000 EIO", kCopyDescend,
       copy_rules::kNumberNew, "big(1).dat"},
      {"copy under a typed name, write error", kTargetFails, "write %s 40000 EIO", kCopyDescend,
       copy_rules::kRenameNew, "typed.dat"},
      {"copy renaming the existing file as typed, disk full", kTargetFails, "write %s 40000 ENOSPC", kCopyDescend,
       copy_rules::kRenameExisting},
      {"move across drives, write error", kTargetFails, "write %s 40000 EIO", kCopyDescend | kCopyMove, 0},
      {"move across drives over a file, disk full", kTargetFails, "write %s 40000 ENOSPC",
       kCopyDescend | kCopyMove, copy_rules::kAlways},
      {"copy, the close loses the data", kTargetFails, "flush %s", kCopyDescend, 0},
      {"copy over a file, the close loses the data", kTargetFails, "flush %s", kCopyDescend, copy_rules::kAlways},
      {"move across drives, the close loses the data", kTargetFails, "flush %s", kCopyDescend | kCopyMove, 0},
      {"copy to a network drive, flush fails", kNetworkTargetFails, "fsync %s", kCopyDescend, 0},
      {"move to a network drive over a file, flush fails", kNetworkTargetFails, "fsync %s",
       kCopyDescend | kCopyMove, copy_rules::kAlways},
      {"copy to a network drive, disk full", kNetworkTargetFails, "write %s 40000 ENOSPC", kCopyDescend, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string faulty = test_support::FaultDriveDir("copy_faults");
    const std::string healthy = test_support::ScratchDir("copy", "faults");
    const std::string src = c.side == kSourceFails ? faulty : healthy;
    const std::string dst = c.side == kSourceFails ? healthy
                            : c.side == kNetworkTargetFails ? test_support::OnFaultNetworkDrive(faulty)
                                                            : faulty;
    ASSERT_FALSE(dst.empty());
    const std::string bytes = Pattern(kFileSize);
    ASSERT_TRUE(WriteFileBytes(src + "\\big.dat", bytes));
    if (c.method) {
      ASSERT_TRUE(WriteFileBytes(dst + "\\big.dat", "old"));
      copy_test::SetWriteTime(dst + "\\big.dat", 0);
      copy_test::SetWriteTime(src + "\\big.dat", 3600);
    }
    const std::vector<std::string> targetBefore = ContentsIn(dst);
    char rule[200];
    snprintf(rule, sizeof rule, c.rule, FaultPattern(c.side == kSourceFails ? src : dst, "\\*").c_str());
    FakeAsker asker;
    asker.names = {"typed.dat"};  // the name a renaming method asks for
    BoxRecorder boxes({IDYES});
    int result;
    {
      FaultRules faults({rule});
      ASSERT_TRUE(faults.Armed());
      result = CopyMarkedFilesWith(asker, Options(), nullptr, Entries(src, {"big.dat"}), src.c_str(), dst.c_str(),
                                   c.flags, c.method ? c.method : copy_rules::kAlways);
    }
    EXPECT_EQ(0, result) << "the job ended as done";
    const std::vector<std::string> texts = Texts(boxes);
    EXPECT_FALSE(texts.empty()) << "the failure was not shown";
    if (!texts.empty())
      EXPECT_EQ(c.side == kSourceFails ? kReadError + src + "\\big.dat" : kWriteError + dst + "\\" + c.written, texts[0]);
    EXPECT_EQ(bytes, ReadFileBytes(src + "\\big.dat")) << "the source changed";
    // The target folder holds what it held before and nothing more.
    EXPECT_EQ(targetBefore, ContentsIn(dst));
    if (c.method == copy_rules::kAlways || c.method == copy_rules::kIfNewer)
      EXPECT_EQ("old", ReadFileBytes(dst + "\\big.dat")) << "the replaced file lost its name";
  }
}

}  // namespace

namespace {

// Moves and trees on a failing medium: a rename or removal the medium refuses, a file that
// goes between its listing and its open, a listing that breaks off. Whatever was not copied
// stays at the source, and the failure is shown (the job still runs to its end).
// This Wine ends a listing that fails as if it were complete: what it did not hand out is
// neither copied nor shown, but it stays where it was.
TEST(CopyFaults, MovesAndTreesKeepWhatWasNotCopied) {
  REQUIRE_FAULT_DRIVE();
  struct Case {
    const char* what;
    const char* rule;   // %s: the pattern of the source folder
    bool sameDrive;     // the target on the fault drive too (a move renames)
    unsigned flags;
    bool tree;          // the files lie in src\top, which is selected
    int copied;         // how many of a.txt, b.txt, c.txt arrive
    int keptAtSource;   // how many stay at the source (removal stops at the first refusal)
    const char* shown;  // what the log or a box says ("" nothing)
  } cases[] = {
      {"same-drive move of a tree, rename refused", "rename %s/*/b.txt", true, kCopyDescend | kCopyMove, true, 2, 1,
       "移動先のファイルを開けませんでした"},
      {"same-drive move of a file, rename fails", "rename %s/b.txt EIO", true, kCopyDescend | kCopyMove, false, 2, 1,
       "移動先のファイルを開けませんでした"},
      {"same-drive move of a tree, the directory's rename refused", "rename %s/top EACCES", true,
       kCopyDescend | kCopyMove, true, 3, 0, ""},
      {"cross-drive move, source removal refused", "unlink %s/b.txt EACCES", false, kCopyDescend | kCopyMove,
       false, 3, 2, "移動元ファイルの削除に失敗しました"},
      {"cross-drive move of a tree, source removal fails", "unlink %s/top/b.txt EIO", false,
       kCopyDescend | kCopyMove, true, 3, 2, "移動元ファイルの削除に失敗しました"},
      {"copy, a file vanished after the listing", "vanish %s/b.txt", false, kCopyDescend, false, 2, 2,
       "コピー元のファイルを開けませんでした"},
      {"cross-drive move, a file vanished after the listing", "vanish %s/b.txt", false,
       kCopyDescend | kCopyMove, false, 2, 0, "移動元のファイルを開けませんでした"},
      {"copy of a tree whose listing breaks off", "list %s/top 1", false, kCopyDescend, true, 1, 3, ""},
      {"cross-drive move of a tree whose listing breaks off", "list %s/top 1", false, kCopyDescend | kCopyMove,
       true, 1, 2, "移動元ファイルの削除に失敗しました"},
      {"same-drive move of a tree whose listing breaks off", "list %s/top 1", true, kCopyDescend | kCopyMove,
       true, 1, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string base = test_support::FaultDriveDir("move_faults");
    const std::string src = base + "\\src";
    CreateDirectoryA(src.c_str(), nullptr);
    std::string dst = base + "\\dst";
    if (c.sameDrive) {
      CreateDirectoryA(dst.c_str(), nullptr);
    } else {
      dst = test_support::ScratchDir("copy", "move_faults");
    }
    const std::string files = c.tree ? src + "\\top" : src;
    if (c.tree) CreateDirectoryA(files.c_str(), nullptr);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) ASSERT_TRUE(WriteFileBytes(files + "\\" + name, name));
    char rule[200];
    snprintf(rule, sizeof rule, c.rule, FaultPattern(src).c_str());
    FakeAsker asker;
    BoxRecorder boxes({IDYES});
    {
      FaultRules faults({rule});
      ASSERT_TRUE(faults.Armed());
      CopyMarkedFilesWith(asker, Options(), nullptr,
                          c.tree ? Entries(src, {"top"}) : Entries(src, {"a.txt", "b.txt", "c.txt"}), src.c_str(),
                          dst.c_str(), c.flags, copy_rules::kAlways);
    }
    const std::string arrived = c.tree ? dst + "\\top" : dst;
    const std::vector<std::string> copied = Listing(arrived);
    for (const std::string& name : copied) EXPECT_EQ(name, ReadFileBytes(arrived + "\\" + name)) << "copied whole";
    EXPECT_EQ(static_cast<size_t>(c.copied), copied.size());
    const std::vector<std::string> kept = Listing(files);
    for (const std::string& name : kept) EXPECT_EQ(name, ReadFileBytes(files + "\\" + name)) << "kept whole";
    EXPECT_EQ(static_cast<size_t>(c.keptAtSource), kept.size());
    // What neither arrived nor stayed is only what vanished by itself.
    const bool vanishing = std::string(c.rule).find("vanish") == 0;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
      const auto places = std::count(copied.begin(), copied.end(), name) + std::count(kept.begin(), kept.end(), name);
      EXPECT_TRUE(places > 0 || (vanishing && std::string(name) == "b.txt")) << name << " was lost";
    }
    std::vector<std::string> said = asker.logs;
    for (const std::string& text : Texts(boxes)) said.push_back(text);
    if (*c.shown) {
      EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                              [&](const std::string& text) { return text.find(c.shown) != std::string::npos; }))
          << "the failure was not shown";
    }
  }
}

}  // namespace
