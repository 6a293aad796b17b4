/*
 * Checks that FromModulePath cuts a module path at its last backslash and keeps the separator of a
 * drive root. A trail byte 0x5C is never taken as a backslash, and a path with no backslash gives
 * an empty string.
 */
#include "core/program_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramDir, CutAtLastBackslashKeepingDriveRoots) {
  struct {
    const char* module;
    const char* dir;
  } cases[] = {
      {"C:\\Tools\\Tovak\\Tovak.exe", "C:\\Tools\\Tovak"},
      {"C:\\Tovak.exe", "C:\\"},
      {"T:\\表\\Tovak.exe", "T:\\表"},      // trail byte 0x5C is not a separator
      {"T:\\ソ能\\Tovak.exe", "T:\\ソ能"},
      {"Tovak.exe", ""},
  };
  for (auto c : cases) EXPECT_EQ(program_dir::FromModulePath(c.module), c.dir) << c.module;
}

}  // namespace
