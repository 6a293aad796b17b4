// A scratch folder on the test drive for each test, files made in it, and the message boxes
// recorded (answered with a scripted value) instead of shown.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_entry_list.h"

struct RecordedBox {
  std::string text, caption;
  UINT flags;
};

class ListingFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Path below the scratch folder.
  std::string At(const std::string& relative) const;
  void MakeDir(const std::string& relative);
  void MakeFile(const std::string& relative, const std::string& bytes = "x");
  // Sets attributes; false when the file system keeps no such bits (then the test skips).
  bool SetAttr(const std::string& relative, DWORD attributes);
  void SetWriteTime(const std::string& relative, WORD year, WORD month, WORD day);
  void Remove(const std::string& relative);

  static std::vector<std::string> NamesOf(const FileEntryList& list);
  static std::vector<RecordedBox>& Boxes();
  static void AnswerWith(int answer);

  std::string root_;  // e.g. "T:\\ListingFixture_Name"
};
