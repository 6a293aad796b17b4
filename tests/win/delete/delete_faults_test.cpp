// Deletion on a medium that fails under it (the fault drive of the test run): an entry the
// system refuses to remove, a listing that breaks off. What could not be removed stays, with
// what lies below it, and is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/delete_rules.h"
#include "delete_fixture.h"
#include "filer/ops/copy_dialog_ids.h"
#include "filer/ops/delete_engine.h"
#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/fault_drive.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"

namespace delete_test {
namespace {

using test_support::BoxRecorder;
using test_support::FaultPattern;
using test_support::FaultRules;
using test_support::IsDirectory;
using test_support::IsFile;
using test_support::ModalScript;

class DeleteFaultsTest : public DeleteTest {};

TEST_F(DeleteFaultsTest, WhatCannotBeRemovedOrReadStaysAndIsLogged) {
  REQUIRE_FAULT_DRIVE();
  struct Case {
    const char* what;
    const char* rule;      // %s: the pattern of the directory d
    const char* selected;  // the entry deleted, below the folder
    int kept;              // how many of a.txt, b.txt, c.txt stay
    bool keepsB;           // b.txt is among them
    bool logsFile;         // b.txt is logged as not removed
    bool logsDirectory;    // d is logged as not removed
  } cases[] = {
      {"a file in a tree refuses removal", "unlink %s/b.txt EACCES", "d", 1, true, true, true},
      {"a file's medium fails", "unlink %s/b.txt EIO", "d", 1, true, true, true},
      {"a selected file refuses removal", "unlink %s/b.txt EACCES", "d\\b.txt", 3, true, true, false},
      {"the directory refuses removal", "unlink %s EBUSY", "d", 0, false, false, true},
      // Only the entry listed before the break goes (which one is the medium's order).
      {"the listing breaks off after one entry", "list %s 1", "d", 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = test_support::FaultDriveDir("delete_faults");
    test_support::MakeDir(dir, "d");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) test_support::MakeFile(dir + "\\d", name, 3);
    char rule[200];
    snprintf(rule, sizeof rule, c.rule, FaultPattern(dir + "\\d").c_str());
    BoxRecorder boxes;
    std::string logText;
    ModalScript script;
    TakeLogWindow(script, &logText);
    {
      FaultRules faults({rule});
      ASSERT_TRUE(faults.Armed());
      const std::string selected = dir + "\\" + c.selected;
      const DeleteList items = WithContents(DeleteList{DeleteItem{selected, GetFileAttributesA(selected.c_str())}});
      EXPECT_TRUE(script.Run([&] {
        DeleteEntries(Host(), items, dir.c_str(), DeleteOptions{false, false, false, false}, false, false);
      })) << "no log was shown";
    }
    EXPECT_TRUE(IsDirectory(dir + "\\d"));
    EXPECT_EQ(static_cast<size_t>(c.kept), test_support::NamesIn(dir + "\\d").size());
    if (c.keepsB) EXPECT_TRUE(IsFile(dir + "\\d\\b.txt"));
    EXPECT_EQ((c.logsFile ? delete_rules::FileFailureLine(dir + "\\d\\b.txt") : "") +
                  (c.logsDirectory ? delete_rules::DirectoryFailureLine(dir + "\\d") : ""),
              logText);
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

// Into the recycle bin: an entry the medium refuses to give up stays where it was and is
// logged, however the shell answers.
TEST_F(DeleteFaultsTest, WhatTheBinCouldNotTakeStaysAndIsLogged) {
  REQUIRE_FAULT_DRIVE();
  const std::string dir = test_support::FaultDriveDir("recycle_faults");
  for (const char* name : {"a.txt", "b.txt"}) test_support::MakeFile(dir, name, 3);
  char rule[200];
  snprintf(rule, sizeof rule, "unlink %s/b.txt EACCES", FaultPattern(dir).c_str());
  BoxRecorder boxes;
  std::string logText;
  ModalScript script;
  TakeLogWindow(script, &logText);
  DeleteList items;
  for (const char* name : {"a.txt", "b.txt"})
    items.push_back(DeleteItem{dir + "\\" + name, GetFileAttributesA((dir + "\\" + name).c_str())});
  {
    FaultRules faults({rule});
    ASSERT_TRUE(faults.Armed());
    EXPECT_TRUE(script.Run([&] { RecycleEntries(Host(), items, dir.c_str(), DeleteOptions{false, false, false, false}); }))
        << "no log was shown";
  }
  EXPECT_FALSE(IsFile(dir + "\\a.txt"));
  EXPECT_EQ("xxx", test_support::ReadFileBytes(dir + "\\b.txt"));
  EXPECT_EQ(delete_rules::FileFailureLine(dir + "\\b.txt"), logText);
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace delete_test
