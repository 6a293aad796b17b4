// The small rules of the main window that need no window: drive kinds, the archiver version
// text and the fixed-pitch test.
#include <gtest/gtest.h>

#include "core/archiver_versions.h"
#include "core/drive_kind.h"
#include "core/fixed_pitch.h"

namespace {

// Each case gives a system drive type, a second input and the expected kind code: only type 2
// turns the second input into a code of its own (1 gives 256, 2 gives 512), type 3 with 1 gives 1,
// and types 0, 1 and 7 give 0.
TEST(DriveKind, SystemTypesMapToKindCodes) {
  struct {
    uint32_t type, bits, kind;
  } cases[] = {{0, 0, 0},   {1, 0, 0},   {2, 0, 2},   {2, 1, 256}, {2, 2, 512},
               {3, 1, 1},   {4, 0, 4},   {5, 0, 8},   {6, 0, 16},  {7, 0, 0}};
  for (auto c : cases) EXPECT_EQ(drives::KindFromDriveType(c.type, c.bits), c.kind) << c.type << "/" << c.bits;
}

TEST(ArchiverVersions, UnusedLibrariesAndVersionsInFixedOrder) {
  archivers::LibraryVersions v;
  // A default record prints every library as unused, always in this fixed order; the first four
  // names take the tab at once, the last five after two spaces.
  EXPECT_EQ(archivers::VersionText(v),
            "Tovak で使用中の DLL\n\n"
            "UNLHA32.DLL\t不使用\nUNZIP32.DLL\t不使用\nZIP32J.DLL\t不使用\nUNARJ32J.DLL\t不使用\n"
            "TAR32.DLL  \t不使用\nCAB32.DLL  \t不使用\nUNRAR32.DLL  \t不使用\nISH32.DLL  \t不使用\n"
            "UNKANJ.DLL  \t不使用\n");
  // 554 prints as "Ver 5.54", hundredths with two decimals; version 0 prints "Ver 0.00", so the
  // unused mark is a value other than 0.
  v.version[1] = 554;
  v.version[8] = 0;
  std::string text = archivers::VersionText(v);
  EXPECT_NE(text.find("UNZIP32.DLL\tVer 5.54\n"), std::string::npos);
  EXPECT_NE(text.find("UNKANJ.DLL  \tVer 0.00\n"), std::string::npos);
}

TEST(FixedPitch, WAndIEqualAndKanaTwice) {
  // The arguments pass only when the first two widths are equal and the third is exactly twice
  // them: 9 against 8, or 15 and 17 against 16, all fail.
  EXPECT_TRUE(fonts::IsFixedPitch(8, 8, 16));
  EXPECT_FALSE(fonts::IsFixedPitch(9, 8, 16));
  EXPECT_FALSE(fonts::IsFixedPitch(8, 8, 15));
  EXPECT_FALSE(fonts::IsFixedPitch(8, 8, 17));
}

}  // namespace
