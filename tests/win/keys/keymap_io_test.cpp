/*
 * Tests reading, writing and reloading key-map files. LoadKeyMap must accept only a file whose
 * bytes form a whole image with the right version byte. On any other file it leaves the target map
 * as it was and, when asked to report, shows exactly one error box. SaveKeyMap must write the
 * exact image over any older file and leave no ".$$$" file behind. ReloadKeyMap resolves a name
 * against the program directory, and on a missing or broken file asks whether to create it from
 * the active map. A BoxRecorder stands in for every message box, so each test checks text, caption
 * and flags and scripts the user's answers.
 */
#include "filer/app/keymap.h"

#include <gtest/gtest.h>

#include "core/key_layout.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// The raw kKeyMapSize bytes of the map's image, so file contents can be compared with a map byte
// for byte.
std::string Image(const KeyMap& map) {
  return std::string(reinterpret_cast<const char*>(map.image), kKeyMapSize);
}

// Differs from the default map in two bindings, so a successful load can be told apart from a map
// that was left at its defaults.
KeyMap CustomMap() {
  KeyMap map = DefaultKeyMap();
  map.Bind(SlotOfKey('C', kPlanePlain), 0xB406);
  map.Bind(SlotOfKey(kVkF12, kPlaneCtrlShift), 0xBC07);
  return map;
}

TEST(LoadKeyMap, TakesOnlyWholeFilesOfVersion120AndReportsTheRest) {
  std::string dir = ScratchDir("keys", "load");
  std::string good = Image(CustomMap());
  std::string v119 = good;
  // Only byte 32 changes, to 119, and that case expects the "broken" message, so that byte is the
  // one the version check reads.
  v119[32] = 119;
  std::string otherHeader = good;
  // The first five bytes are replaced and the file still loads as ok, so the header text itself is
  // not checked.
  otherHeader.replace(0, 5, "Xovak");
  const char* notOpen = "キーマップファイルが開けません\n%s";
  const char* broken = "キーマップファイルは破損しているか古いバージョンです\n%s";
  // A file with twice the image length gets the "broken" message, while a shorter, empty or
  // missing file gets the "can't open" one. The message is a format whose %s becomes the path.
  struct Case { const char* file; const std::string* bytes; bool ok; const char* message; } cases[] = {
      {"good.key", &good, true, nullptr},
      {"header.key", &otherHeader, true, nullptr},
      {"v119.key", &v119, false, broken},
      {"long.key", nullptr, false, broken},
      {"short.key", nullptr, false, notOpen},
      {"empty.key", nullptr, false, notOpen},
      {"missing.key", nullptr, false, notOpen},
  };
  WriteFileBytes(dir + "\\good.key", good);
  WriteFileBytes(dir + "\\header.key", otherHeader);
  WriteFileBytes(dir + "\\v119.key", v119);
  WriteFileBytes(dir + "\\long.key", good + good);
  WriteFileBytes(dir + "\\short.key", good.substr(0, 761));
  WriteFileBytes(dir + "\\empty.key", "");
  for (const Case& c : cases) {
    std::string path = dir + "\\" + c.file;
    // Each case runs twice: with report false, no box may appear at all, whether the load succeeds
    // or fails.
    for (bool report : {true, false}) {
      BoxRecorder boxes;
      // A fresh default map each round, so the equality check after a failure catches any partial
      // write.
      KeyMap map = DefaultKeyMap();
      EXPECT_EQ(c.ok, LoadKeyMap(&map, path.c_str(), report)) << c.file;
      if (c.ok) {
        EXPECT_EQ(ReadFileBytes(path), Image(map)) << c.file;
        EXPECT_TRUE(boxes.boxes.empty()) << c.file;
        continue;
      }
      EXPECT_TRUE(map == DefaultKeyMap()) << c.file << ": never partly applied";
      if (!report) {
        EXPECT_TRUE(boxes.boxes.empty()) << c.file;
        continue;
      }
      ASSERT_EQ(1u, boxes.boxes.size()) << c.file;
      char expected[512];
      // Builds the expected text by putting the full path into the case's format, e.g. the "can't
      // open" line, a newline, then the path.
      snprintf(expected, sizeof expected, c.message, path.c_str());
      EXPECT_EQ(expected, boxes.boxes[0].text);
      EXPECT_EQ("Error!", boxes.boxes[0].caption);
      EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.boxes[0].flags);
    }
  }
}

TEST(LoadKeyMap, ADirectoryOrALockedFileIsNotOpened) {
  std::string dir = ScratchDir("keys", "locked");
  std::string path = dir + "\\locked.key";
  WriteFileBytes(path, Image(CustomMap()));
  // Share mode 0 denies every other open of the file, so LoadKeyMap cannot open it and must report
  // "can't open".
  HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  BoxRecorder boxes;
  KeyMap map = DefaultKeyMap();
  EXPECT_FALSE(LoadKeyMap(&map, path.c_str(), true));
  CloseHandle(lock);
  // After the lock is released, a directory path must also fail to open, which gives the second of
  // the two boxes.
  EXPECT_FALSE(LoadKeyMap(&map, dir.c_str(), true));
  EXPECT_TRUE(map == DefaultKeyMap());
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ("キーマップファイルが開けません\n" + path, boxes.boxes[0].text);
}

TEST(SaveKeyMap, WritesTheExactImageAndReplacesAnOldFile) {
  std::string dir = ScratchDir("keys", "save");
  std::string path = dir + "\\表ソ.key";  // trail bytes 0x5C in the name
  // The old file is longer than nothing, so any tail it left behind would make the byte comparison
  // below fail.
  WriteFileBytes(path, "old contents that are longer than nothing");
  BoxRecorder boxes;
  ASSERT_TRUE(SaveKeyMap(CustomMap(), path.c_str()));
  EXPECT_EQ(Image(CustomMap()), ReadFileBytes(path));
  EXPECT_TRUE(boxes.boxes.empty());
  KeyMap back = DefaultKeyMap();
  ASSERT_TRUE(LoadKeyMap(&back, path.c_str(), true));
  EXPECT_TRUE(back == CustomMap());
  // Starts true so the check passes only if ReadFileBytes reports that the temporary file really
  // does not exist.
  bool tempLeft = true;
  ReadFileBytes(path + ".$$$", &tempLeft);
  EXPECT_FALSE(tempLeft);
}

TEST(SaveKeyMap, FailureIsShownAndReturnsFalse) {
  std::string dir = ScratchDir("keys", "savefail");
  std::string readOnly = dir + "\\ro.key";
  WriteFileBytes(readOnly, "keep me");
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  // Two ways to fail: a parent directory that does not exist, and a read-only file. Each must give
  // one "Message!" box whose text holds no path.
  for (std::string path : {dir + "\\no such dir\\k.key", readOnly}) {
    BoxRecorder boxes;
    EXPECT_FALSE(SaveKeyMap(CustomMap(), path.c_str())) << path;
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("キーマップファイルが開けません", boxes.boxes[0].text);
    EXPECT_EQ("Message!", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.boxes[0].flags);
  }
  // The failed save must not have touched the read-only file's contents.
  EXPECT_EQ("keep me", ReadFileBytes(readOnly));
}

TEST(ReloadKeyMap, MissingFileOffersToCreateItFromTheActiveMap) {
  std::string dir = ScratchDir("keys", "reload");
  // Only IDYES to the create prompt writes the file; IDNO and IDCANCEL both leave it absent.
  struct Case { int answer; bool written; } cases[] = {{IDYES, true}, {IDNO, false}, {IDCANCEL, false}};
  for (const Case& c : cases) {
    std::string path = dir + "\\config\\Tovak.key";
    // Each round starts with the config folder present but no key file, so the prompt appears
    // every time.
    DeleteFileA(path.c_str());
    CreateDirectoryA((dir + "\\config").c_str(), nullptr);
    BoxRecorder boxes({c.answer});
    KeyMap map = CustomMap();
    // Returns false even when the answer creates the file; the active map is written out, not
    // reloaded.
    EXPECT_FALSE(ReloadKeyMap(&map, dir.c_str(), "config\\Tovak.key", nullptr));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("キーマップファイルが開けません\n新規キーマップファイルを作成します\n\nconfig\\Tovak.key",
              boxes.boxes[0].text);
    EXPECT_EQ("Tovak ｷｰﾏｯﾌﾟ読込み", boxes.boxes[0].caption);
    EXPECT_EQ(UINT(MB_YESNOCANCEL | MB_ICONINFORMATION), boxes.boxes[0].flags);
    EXPECT_TRUE(map == CustomMap()) << "the active map stays";
    bool exists = false;
    std::string written = ReadFileBytes(path, &exists);
    EXPECT_EQ(c.written, exists) << c.answer;
    if (c.written) {
      EXPECT_EQ(Image(CustomMap()), written);
    }
  }
}

TEST(ReloadKeyMap, LoadsRelativeToTheProgramDirectoryWithoutAsking) {
  std::string dir = ScratchDir("keys", "reload2");
  WriteFileBytes(dir + "\\mine.key", Image(CustomMap()));
  // Moves the current directory away, so the relative name can only be found through the
  // program-directory argument.
  SetCurrentDirectoryA("C:\\");
  BoxRecorder boxes;
  KeyMap map = DefaultKeyMap();
  EXPECT_TRUE(ReloadKeyMap(&map, dir.c_str(), "mine.key", nullptr));
  EXPECT_TRUE(map == CustomMap());
  EXPECT_TRUE(boxes.boxes.empty());
  // A broken file is not partly applied and is treated like a missing one.
  WriteFileBytes(dir + "\\mine.key", Image(DefaultKeyMap()).substr(0, 500));
  // Answers IDNO to the create prompt, so no file is written and the map must stay as it was.
  BoxRecorder no({IDNO});
  EXPECT_FALSE(ReloadKeyMap(&map, dir.c_str(), "mine.key", nullptr));
  EXPECT_TRUE(map == CustomMap());
  EXPECT_EQ(1u, no.boxes.size());
}

}  // namespace
