/*
 * Tests for the viewer settings: defaults derived from a desktop rectangle, the exact text written
 * through ViewerKeyTable, a write and read through SettingsFile on an in-memory MemoryConfigStore,
 * the clamping done by LimitViewerSettings, and the file path built from the program directory.
 * SetViewerDefaults runs first in each case so that every field has a known value before it is
 * changed or compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/viewer_settings.h"
#include "memory_config_store.h"

namespace {

// With this desktop the defaults put the window at left 100, right 1100, top 30 and bottom 930, as
// the expected text shows.
const ScreenRect kDesktop{0, 0, 1200, 960};

TEST(ViewerSettings, DefaultsWriteTheWholeFileInItsOrder) {
  ViewerSettings s;
  SetViewerDefaults(&s, kDesktop);
  // The text fixes the key order, the blanks before each '=' (which differ from key to key),
  // colours as six lowercase hex digits, CRLF line ends, the header line and the closing marker,
  // so any change to the key table shows up here.
  EXPECT_EQ(
      "[TovView.ini]\r\nWindowsPosL= 100\r\nWindowsPosR= 1100\r\nWindowsPosT= 30\r\nWindowsPosB= 930\r\n"
      "WindowMaximize= 0\r\nSavePosition= 1\r\nCloseAndEdit = 1\r\nAutoRet = 1\r\nManuRet = 0\r\n"
      "RetLen = 80\r\nLineNum = 1\r\nShowCtrl = 0\r\nScrollLine = 2\r\nScrollHalf = 0\r\n"
      "ScrollBarH = 1\r\nScrollBarV = 1\r\nColorText  = ffffff\r\nColorCtrl  = 007f00\r\n"
      "ColorBack  = 000000\r\nColorLine  = ffff00\r\nAutoKanji  = 1\r\nChkKnjLen  = 5120\r\n"
      "AutoGraph  = 1\r\nUseSpi = 0\r\nSpiDir = \r\nTextEditor = notepad.exe $F\r\nBinaryEditor = \r\n"
      "GraphicEditor = \r\nFontName = ＭＳ ゴシック\r\nFontSize = -16\r\nTabSize1 = 8\r\nTabSize2 = 4\r\n"
      "FindStr  = \r\n-- end of TovView.ini --\r\n",
      WriteSettingsText(ViewerKeyTable(), &s));
}

TEST(ViewerSettings, FileRoundTripsThroughTheSettingsFileClass) {
  ViewerSettings s;
  SetViewerDefaults(&s, kDesktop);
  s.ColorBack = 0x102030;
  s.ScrollLine = 7;
  strcpy(s.FindStr, "表示 search");
  strcpy(s.TextEditor, "\"C:\\Program Files\\ed.exe\" $F");
  MemoryConfigStore store;
  SettingsFile writer("C:\\V\\Config\\TovView.ini", ViewerKeyTable(), &s, store);
  ASSERT_TRUE(writer.Write());

  ViewerSettings back;
  // The reader starts from the defaults of a smaller desktop, so any value that was not read back,
  // such as the window position, would differ and make the comparison fail.
  SetViewerDefaults(&back, ScreenRect{0, 0, 640, 480});
  SettingsFile reader("C:\\V\\Config\\TovView.ini", ViewerKeyTable(), &back, store);
  ASSERT_TRUE(reader.Read());
  EXPECT_TRUE(SameSettingsValues(ViewerKeyTable(), &s, &back));
}

TEST(ViewerSettings, AMissingFileIsCreatedEmptyAndTheDefaultsStay) {
  ViewerSettings s;
  SetViewerDefaults(&s, kDesktop);
  ViewerSettings before = s;
  MemoryConfigStore store;
  SettingsFile file("C:\\V\\Config\\TovView.ini", ViewerKeyTable(), &s, store);
  // Just building the SettingsFile has already created the missing file, empty, in the store.
  EXPECT_EQ("", store.files["C:\\V\\Config\\TovView.ini"]);
  ASSERT_TRUE(file.Read());
  EXPECT_TRUE(SameSettingsValues(ViewerKeyTable(), &before, &s));
}

// The cases show the ranges: RetLen is held between 1 and 65536, tab sizes to at least 1,
// ScrollLine between 1 and 20, a UseSpi outside 0 to 3 becomes 0, and a ChkKnjLen of 100 becomes
// 5120 while 9000 stays as it is.
TEST(ViewerSettings, ValuesAreBroughtIntoTheirRanges) {
  struct Case {
    int32_t retLen, tab1, tab2, chk, useSpi;
    uint32_t scroll;
    int32_t wantRetLen, wantTab1, wantTab2, wantChk, wantUseSpi;
    uint32_t wantScroll;
  } cases[] = {
      {0, 0, -3, 100, 4, 0, 1, 1, 1, 5120, 0, 1},
      {70000, 3, 2, 9000, 3, 21, 65536, 3, 2, 9000, 3, 20},
      {65536, 1, 1, 5120, -1, 20, 65536, 1, 1, 5120, 0, 20},
  };
  for (const Case& c : cases) {
    ViewerSettings s;
    SetViewerDefaults(&s, kDesktop);
    s.RetLen = c.retLen, s.TabSize1 = c.tab1, s.TabSize2 = c.tab2, s.ChkKnjLen = c.chk;
    s.UseSpi = c.useSpi, s.ScrollLine = c.scroll;
    LimitViewerSettings(&s);
    EXPECT_EQ(c.wantRetLen, s.RetLen);
    EXPECT_EQ(c.wantTab1, s.TabSize1);
    EXPECT_EQ(c.wantTab2, s.TabSize2);
    EXPECT_EQ(c.wantChk, s.ChkKnjLen);
    EXPECT_EQ(c.wantUseSpi, s.UseSpi);
    EXPECT_EQ(c.wantScroll, s.ScrollLine);
  }
}

TEST(ViewerSettings, PathIsBelowTheProgramDirectory) {
  EXPECT_EQ("C:\\TovView\\Config\\TovView.ini", ViewerSettingsPath("C:\\TovView"));
  // A root directory already ends in a separator, so no second one is added.
  EXPECT_EQ("C:\\Config\\TovView.ini", ViewerSettingsPath("C:\\"));
  // The trail byte of "表" is 0x5C and is no separator.
  EXPECT_EQ("C:\\表\\Config\\TovView.ini", ViewerSettingsPath("C:\\表"));
}

}  // namespace
