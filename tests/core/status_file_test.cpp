/*
 * Checks that the status file of a window is written as CRLF lines with a title and an end line,
 * and is read back into a record through the key table. Reading first zero-fills the record, so
 * every key that is missing or has no value reads as 0 or an empty text, whatever the file holds.
 * Each window instance gets a status file name of its own under the config folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/config_paths.h"
#include "core/status_file.h"
#include "memory_config_store.h"

namespace {

TEST(StatusFile, WritesTheStatusFormat) {
  // The braces zero the record, so every field not set below is written as 0, as WindowMinimize
  // shows.
  StatusRecord r{};
  strcpy(r.DirName, "C:\\表\\");
  r.WindowsPosL = 10;
  r.WindowsPosR = 500;
  r.WindowsPosT = 20;
  r.WindowsPosB = 400;
  r.WindowMaximize = 1;
  MemoryConfigStore store;
  ASSERT_TRUE(WriteStatus(r, "s.pos", store));
  EXPECT_EQ(
      "[Tovak - Multi Status File]\r\nDirName = C:\\表\\\r\nWindowsPosL= 10\r\nWindowsPosR= 500\r\n"
      "WindowsPosT= 20\r\nWindowsPosB= 400\r\nWindowMaximize= 1\r\nWindowMinimize= 0\r\n"
      "--  end of status file --\r\n",
      store.files["s.pos"]);
  StatusRecord back;
  // Filling the target with 0x77 makes any field that the read does not set show up in the
  // comparison.
  memset(&back, 0x77, sizeof back);
  ASSERT_TRUE(ReadStatus(&back, "s.pos", store));
  EXPECT_TRUE(SameSettingsValues(StatusKeyTable(), &r, &back));
}

TEST(StatusFile, ReadZeroFillsWhateverTheFileHolds) {
  MemoryConfigStore store;
  store.files["empty"] = "";
  // The explicit length of 30 keeps the trailing NUL bytes, which a plain C string would cut off.
  store.files["garbage"] = std::string("\x01\xff garbage\r\nWindowsPosR=\r\n\0\0\0", 30);
  store.files["partial"] = "WindowsPosL= 44\r\n";
  const char* names[] = {"empty", "garbage", "partial", "missing"};
  for (const char* name : names) {
    StatusRecord r;
    memset(&r, 0x77, sizeof r);
    // A missing file makes the read return false, but the record is still zero-filled, as the
    // checks below show.
    EXPECT_EQ(std::string(name) != "missing", ReadStatus(&r, name, store)) << name;
    EXPECT_STREQ("", r.DirName) << name;
    EXPECT_EQ(0, r.WindowsPosR) << name << ": a right edge of 0 is no saved position";
    EXPECT_EQ(std::string(name) == "partial" ? 44 : 0, r.WindowsPosL) << name;
    EXPECT_EQ(0, r.WindowMaximize + r.WindowMinimize) << name;
  }
  EXPECT_EQ(0u, store.files.count("missing")) << "reading creates no file";
}

TEST(StatusFile, InstanceFileNamesUseThreeHexDigits) {
  EXPECT_EQ("tov_000.pos", config_paths::InstanceStatusName(0));
  EXPECT_EQ("tov_00a.pos", config_paths::InstanceStatusName(10));
  // The number is printed as three lowercase hex digits with leading zeros: 10 gives "00a".
  EXPECT_EQ("tov_1ff.pos", config_paths::InstanceStatusName(0x1ff));
  EXPECT_EQ("C:\\Tovak\\config\\tov_003.pos",
            config_paths::ConfigFile("C:\\Tovak", config_paths::InstanceStatusName(3)));
}

}  // namespace
