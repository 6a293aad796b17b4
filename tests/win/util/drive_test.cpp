/*
 * Exercises the drive helpers against the scratch drive and against a letter the system does not
 * have. Each test that can raise a box holds a BoxRecorder, which records every box and answers it
 * from the scripted list it was given, so the tests can check the boxes' text, caption, flags and
 * count. FreeSpace and FormatDrive are also run with the procedure lookup swapped through
 * W_SetProcLookupFn, so that an entry point or its library looks absent. The lookup in force
 * before is restored before any assertion that could end the test early.
 */
#include "framework/w_drive.h"

#include <gtest/gtest.h>

#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ScratchPath;

// A drive letter that the system does not have.
char MissingDriveLetter() {
  // Bit n of the mask is set when drive 'A' + n exists. The loop runs from 25 ('Z') down to 3
  // ('D'), so A to C are never returned. If the drives present are C, D and T, the result is 'Z'.
  // It returns 0 only when every letter from D to Z is taken.
  DWORD present = GetLogicalDrives();
  for (int n = 25; n >= 3; --n)
    if (!(present & (1u << n))) return static_cast<char>('A' + n);
  return 0;
}

// Gives the zero-based drive number that CheckDrive, FormatDrive, EjectMedia and DriveDisplayName
// take: 'A' gives 0 and 'T' gives 19.
int Number(char letter) { return letter - 'A'; }
char ScratchLetter() { return ScratchPath()[0]; }

// Retry answers are queued, yet no box is recorded. A wildcard anywhere in the path makes
// CheckDirectory fail without asking.
TEST(CheckDirectory, WildcardIsFalseAtOnce) {
  BoxRecorder boxes({IDRETRY, IDRETRY}, IDCANCEL);
  EXPECT_FALSE(CheckDirectory(ScratchPath("*").c_str(), true));
  EXPECT_FALSE(CheckDirectory(ScratchPath("a*b\\c").c_str(), true));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Covers the root with a separator, the bare "X:" form, and a directory with a double-byte name,
// both with and without a trailing backslash.
TEST(CheckDirectory, RootsAndExistingDirectories) {
  BoxRecorder boxes({}, IDCANCEL);
  ASSERT_TRUE(CreateDirectoryA(ScratchPath("表").c_str(), nullptr));
  for (const std::string& path : {ScratchPath(), ScratchPath().substr(0, 2), ScratchPath("表"),
                                  ScratchPath("表\\")})
    EXPECT_TRUE(CheckDirectory(path.c_str(), true)) << path;
  // With the last argument false, a missing directory gives false and no box.
  EXPECT_FALSE(CheckDirectory(ScratchPath("absent").c_str(), false));
  EXPECT_TRUE(boxes.boxes.empty());
}

// The first recorder sits in its own scope, so the second one starts with an empty record. Retry
// checks again and raises a second box, and Cancel ends the call with false.
TEST(CheckDirectory, MissingDirectoryAsksAndRetries) {
  std::string path = ScratchPath("later");
  {
    BoxRecorder boxes({IDRETRY, IDCANCEL}, IDCANCEL);
    EXPECT_FALSE(CheckDirectory(path.c_str(), true));
    ASSERT_EQ(2u, boxes.boxes.size()) << "Retry asks again, Cancel gives up";
    EXPECT_EQ("ディレクトリ  " + path + " はアクセスできません", boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_RETRYCANCEL | MB_ICONEXCLAMATION), boxes.boxes[0].flags);
  }
  BoxRecorder boxes({IDRETRY}, IDCANCEL);
  // onBox runs before the answer is returned, so the directory exists when Retry makes
  // CheckDirectory look again. One box is then enough.
  boxes.onBox = [&] { CreateDirectoryA(path.c_str(), nullptr); };
  EXPECT_TRUE(CheckDirectory(path.c_str(), true));
  EXPECT_EQ(1u, boxes.boxes.size());
}

TEST(CheckDrive, ScratchDriveAnswersAndAMissingOneIsReported) {
  char missing = MissingDriveLetter();
  ASSERT_NE(0, missing);
  BoxRecorder boxes({IDRETRY, IDCANCEL}, IDCANCEL);
  EXPECT_TRUE(CheckDrive(Number(ScratchLetter()), true));
  // Reporting is off, so the missing drive fails silently. The next call, with reporting on, uses
  // both queued answers: Retry, then Cancel.
  EXPECT_FALSE(CheckDrive(Number(missing), false));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(CheckDrive(Number(missing), true));
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ(std::string("ドライブ  ") + missing + ": はアクセスできません", boxes.boxes[0].text);
  EXPECT_EQ("Error!", boxes.boxes[0].caption);
}

// Reports through found that the library itself was not found.
FARPROC NoLibrary(const char*, const char*, bool* found) {
  *found = false;
  return nullptr;
}
// Reports that the library was found but yields no entry point, which makes the extended call
// unavailable.
FARPROC NoEntry(const char*, const char*, bool* found) {
  *found = true;
  return nullptr;
}

// A path below the root is measured on its root. With NoEntry in force, FreeSpace still answers by
// calling GetDiskFreeSpace on the root. A drive that does not exist gives -1.
TEST(FreeSpace, ScratchDriveWithAndWithoutTheExtendedCall) {
  EXPECT_GT(FreeSpace(ScratchPath().c_str()), 0);
  EXPECT_GT(FreeSpace(ScratchPath("any\\path").c_str()), 0) << "the root's space";
  W_ProcLookupFn previous = W_SetProcLookupFn(NoEntry);
  EXPECT_GT(FreeSpace(ScratchPath().c_str()), 0) << "GetDiskFreeSpace of the root";
  W_SetProcLookupFn(previous);
  std::string missing = std::string(1, MissingDriveLetter()) + ":\\";
  EXPECT_EQ(-1, FreeSpace(missing.c_str()));
}

// Each way the shell entry point can be missing leads to exactly one explanatory box, captioned
// "Message!", and FormatDrive returns false.
TEST(FormatDrive, MissingEntryPointsAreExplained) {
  struct Case { W_ProcLookupFn lookup; const char* text; } cases[] = {
      {NoLibrary, "ﾃﾞｨｽｸﾌｫｰﾏｯﾄには、Windowsの ｼｽﾃﾑﾃﾞｨﾚｸﾄﾘ に、SHELL32.DLL が必要です"},
      {NoEntry, "Windowsの ｼｽﾃﾑﾃﾞｨﾚｸﾄﾘ 中の SHELL32.DLL が不適切な可能性があります"},
  };
  for (const Case& c : cases) {
    BoxRecorder boxes({}, IDCANCEL);
    W_ProcLookupFn previous = W_SetProcLookupFn(c.lookup);
    EXPECT_FALSE(FormatDrive(Number(MissingDriveLetter())));
    W_SetProcLookupFn(previous);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(c.text, boxes.boxes[0].text);
    EXPECT_EQ("Message!", boxes.boxes[0].caption);
  }
}

TEST(EjectMedia, ADriveThatIsNotThereCannotEject) {
  char missing = MissingDriveLetter();
  BoxRecorder boxes({}, IDCANCEL);
  EXPECT_FALSE(EjectMedia(Number(missing)));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(std::string("ﾄﾞﾗｲﾌﾞ ") + missing + ": は取り出せません", boxes.boxes[0].text);
}

TEST(VolumeInformation, ScratchDrive) {
  char text[MAX_PATH];
  std::string root = ScratchPath();
  EXPECT_NE(UINT(DRIVE_NO_ROOT_DIR), DriveKind(root.c_str()));
  EXPECT_TRUE(FileSystemName(root.c_str(), text, sizeof text));
  EXPECT_NE('\0', text[0]);
  EXPECT_TRUE(GetVolumeLabelText(root.c_str(), text, sizeof text));
  ASSERT_TRUE(DriveDisplayName(Number(ScratchLetter()), text, sizeof text));
  EXPECT_NE('\0', text[0]);
  // Two bytes leave room for one character. FileSystemName must end the text inside the size it is
  // given, so tiny[1] is the terminator whether the name was cut or the call failed.
  char tiny[2];
  FileSystemName(root.c_str(), tiny, sizeof tiny);
  EXPECT_EQ('\0', tiny[1]) << "bounded";
}

}  // namespace
