// Synchronisation on a medium that fails under it (the fault drive of the test run): a side
// whose listing breaks off, a file that cannot be read, written or removed, a file that goes
// between the listing and the copy. Nothing is deleted on the strength of a side that was not
// fully read, no file loses its content, and the run reports that it did not complete.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/sync_rules.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/sync.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/fault_drive.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::FaultPattern;
using test_support::FaultRules;
using test_support::ReadFileBytes;

// Writes a file last written a number of days after 2001-01-01.
void MakeDated(const std::string& path, const std::string& data, int day) {
  ASSERT_TRUE(test_support::WriteFileBytes(path, data)) << path;
  SYSTEMTIME t = {2001, 1, 0, 1, 0, 0, 0, 0};
  FILETIME f;
  SystemTimeToFileTime(&t, &f);
  ULARGE_INTEGER u = {{f.dwLowDateTime, f.dwHighDateTime}};
  u.QuadPart += uint64_t(day) * 864000000000ull;
  f = FILETIME{u.LowPart, u.HighPart};
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &f);
  CloseHandle(h);
}

// Every file below dir (relative path -> content).
void Collect(const std::string& dir, const std::string& prefix, std::map<std::string, std::string>* out) {
  for (const std::string& name : test_support::NamesIn(dir)) {
    const std::string path = dir + "\\" + name;
    if (test_support::IsDirectory(path))
      Collect(path, prefix + name + "\\", out);
    else
      (*out)[prefix + name] = ReadFileBytes(path);
  }
}

TEST(SyncFaults, NothingIsLostAndTheRunSaysItDidNotComplete) {
  REQUIRE_FAULT_DRIVE();
  using sync_rules::kBothWays;
  using sync_rules::kDeleteMissing;
  using sync_rules::kOneToTwo;
  using sync_rules::kTwoToOne;
  struct Case {
    const char* what;
    uint32_t mode, options;
    const char* rule;  // %s: the pattern of the sync folder
    // Files of either side ("one\\old.txt") that must keep their content.
    std::vector<const char*> kept;
  } cases[] = {
      {"one way with deletion, the source lists nothing", kOneToTwo, kDeleteMissing, "list %s/one 0",
       {"two\\new.txt", "two\\old.txt", "two\\sub\\inner.txt"}},
      {"one way with deletion, the source listing breaks off", kOneToTwo, kDeleteMissing, "list %s/one 1",
       {"two\\old.txt", "two\\extra.txt"}},
      {"backwards with deletion, the source lists nothing", kTwoToOne, kDeleteMissing, "list %s/two 0",
       {"one\\new.txt", "one\\old.txt", "one\\sub\\inner.txt"}},
      {"one way with deletion, a source file cannot be read", kOneToTwo, kDeleteMissing, "read %s/one/new.txt 2",
       {"two\\new.txt", "two\\extra.txt"}},
      {"one way, a source file cannot be read", kOneToTwo, 0, "read %s/one/new.txt 2", {"two\\new.txt"}},
      {"one way with deletion, a source file vanished", kOneToTwo, kDeleteMissing, "vanish %s/one/new.txt",
       {"two\\new.txt", "two\\extra.txt"}},
      {"one way with deletion, the target disk is full", kOneToTwo, kDeleteMissing, "write %s/two/* 2 ENOSPC",
       {"two\\new.txt", "two\\extra.txt"}},
      {"one way with deletion, a target file refuses removal", kOneToTwo, kDeleteMissing,
       "unlink %s/two/extra.txt EACCES", {"two\\extra.txt"}},
      {"both ways, a file cannot be read", kBothWays, 0, "read %s/two/old.txt 2", {"one\\old.txt"}},
      {"both ways, a side lists nothing", kBothWays, 0, "list %s/two 0",
       {"one\\new.txt", "one\\old.txt", "two\\new.txt", "two\\old.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string top = test_support::FaultDriveDir("sync_faults");
    const std::string one = top + "\\one", two = top + "\\two";
    for (const std::string& d : {one, two, one + "\\sub", two + "\\sub"}) CreateDirectoryA(d.c_str(), nullptr);
    MakeDated(one + "\\new.txt", "one new", 20);
    MakeDated(one + "\\old.txt", "one old", 10);
    MakeDated(one + "\\sub\\inner.txt", "inner one", 20);
    MakeDated(two + "\\new.txt", "two old", 10);
    MakeDated(two + "\\old.txt", "two new", 20);
    MakeDated(two + "\\extra.txt", "extra", 10);
    MakeDated(two + "\\sub\\inner.txt", "inner two", 10);
    std::map<std::string, std::string> before;
    Collect(top, "", &before);
    char rule[200];
    snprintf(rule, sizeof rule, c.rule, FaultPattern(top).c_str());
    BoxRecorder boxes;
    std::vector<std::string> logs;
    test_support::ModalScript closeLogs;  // the copy's error log, whenever it comes
    closeLogs.Then([&] {
      if (HWND log = test_support::DialogWith(IDC_EDITBOX_TEXT)) {
        logs.push_back(test_support::ItemText(log, IDC_EDITBOX_TEXT));
        PostMessageA(log, WM_COMMAND, IDOK, 0);
      }
      return false;
    });
    int result = -1;
    {
      FaultRules faults({rule});
      ASSERT_TRUE(faults.Armed());
      closeLogs.Run([&] { result = Synchronize(nullptr, one, two, c.mode, c.options); });
    }
    std::map<std::string, std::string> after;
    Collect(top, "", &after);
    for (const char* path : c.kept) {
      const auto now = after.find(path);
      EXPECT_TRUE(now != after.end() && now->second == before[path]) << path << " lost its content";
    }
    // No file anywhere holds anything but one of the contents there were.
    for (const auto& file : after) {
      bool known = false;
      for (const auto& was : before) known = known || was.second == file.second;
      EXPECT_TRUE(known) << file.first << " holds " << file.second;
    }
    EXPECT_EQ(0, result) << "the run was reported done";
    EXPECT_FALSE(boxes.TextsWithCaption("ディレクトリ同期").empty()) << "the run did not say how it ended";
  }
}

}  // namespace
