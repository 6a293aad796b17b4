#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/settings_record.h"
#include "core/settings_table.h"
#include "memory_config_store.h"

namespace {

const ScreenRect kDesktop = {0, 0, 1600, 1200};
const char kProgramDir[] = "C:\\Tovak\\";

Settings Defaults(const char* programDir = kProgramDir, ScreenRect desktop = kDesktop) {
  Settings s;
  memset(&s, 0x5A, sizeof s);  // SetSettingsDefaults must not rely on a cleared record
  SetSettingsDefaults(&s, programDir, desktop);
  return s;
}

std::string WithCrLf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

Settings ReadOver(const Settings& start, const std::string& bytes) {
  Settings s = start;
  ReadSettingsText(bytes, SettingsKeyTable(), &s);
  return s;
}

// Every key, its blanks, its order and its default, as the file shows them for a program in
// C:\Tovak\ on a 1600 x 1200 desktop.
const char kDefaultFile[] = R"([Tovak.ini  Ver.2]
WindowsPosL= 100
WindowsPosR= 1500
WindowsPosT= 75
WindowsPosB= 1125
WindowMaximize= 0
ColorInfoNormal= 000000
ColorInfoTitle = 800000
ColorInfoWild  = 008000
ColorInfoLabel = 008000
ColorInfoDirec = 800000
ColorInfoWatch = 800000
ColorInfoSysTx = 800000
ColorInfoSysB1 = 800000
ColorInfoSysB2 = 0000ff
ColorNormal= ffffff
ColorRDOnly= 00ff00
ColorHidden= 800000
ColorSystem= 800080
ColorDirec = ffff00
ColorPack  = ffa0a0
ColorLog   = 80ff80
ColorExec  = 00ffff
ColorUser01= e0c0ff
ColorUser02= ffffff
ColorUser03= ffffff
ColorUser04= ffffff
ColorUser05= ffffff
ColorUser06= ffffff
ColorUser07= ffffff
ColorUser08= ffffff
ColorUser09= ffffff
ColorUser10= ffffff
ColorUser11= c0c0c0
ColorUser12= 808080
ColorMark  = 00ffff
ColorBack  = 000000
ColorPkBack= 300000
ColorLgBack= 203000
FileSystem = 0
FileHidden = 0
FileSize   = 0
FileDate   = 0
FileTime   = 0
FileDateC  = 0
FileTimeC  = 0
FileDateA  = 0
FileTimeA  = 0
FileAttr   = 0
FilePrec   = 0
SortType   = 0
SortOrder  = 0
SortLogFull= 0
SortDirTop = 0
SortDirec  = 1
SortFileAtr= 1
SortSystem = 1
SortHidden = 1
SortRDOnly = 1
SortPacked = 1
SortLog    = 1
SortExe    = 1
SortUser01 = 1
SortUser02 = 0
SortUser03 = 0
SortUser04 = 0
SortUser05 = 0
SortUser06 = 0
SortUser07 = 0
SortUser08 = 0
SortUser09 = 0
SortUser10 = 0
SortUser11 = 0
SortUser12 = 1
SortExecStr= EXE;COM;CMD;PIF;BAT
SortUserS01= HLP
SortUserS02= __
SortUserS03= __
SortUserS04= __
SortUserS05= __
SortUserS06= __
SortUserS07= __
SortUserS08= __
SortUserS09= __
SortUserS10= __
SortUserS11= __
SortUserS12= TMP;TEMP;BAK
NumDir1  = A:
NumDir2  = B:
NumDir3  = C:
NumDir4  = D:
NumDir5  = E:
NumDir6  = F:
NumDir7  = G:
NumDir8  = H:
NumDir9  = I:
EditorFile = notepad.exe
EditorOpti = 
ViewerFile = C:\Tovak\TovView.exe
ViewerOpti = 
DefViewRet = 0
DefEditRet = 0
DefViewSingle = 1
DefViewMulti  = 0
DefEditSingle = 1
DefEditMulti  = 0
EditBlankMeth= 2
FileLenAuto= 1
FileHeadLen= 14
FileExtLen = 4
LogDirLen  = 24
ExtSeparate= 1
ShowLogName = 0
ShowPackName= 0
ScrollHalf = 1
TreeScrollHalf = 1
MarkDirec  = 1
Ren_woExt  = 1
PathHistAll= 0
ChkDelDir  = 1
ChkDelSys  = 1
DelDefKey  = 0
DelMethod  = 0
DelNext    = 0
CheckMove  = 1
Same2Sec   = 0
ClrRDO_CD  = 1
CpyAttrArch= 1
OW_Check   = 1
OW_Method  = 5
OW_Next    = 0
DefDirInput= 0
ChkPackedExe= 1
Cylindrical= 1
KeepCurPos = 0
NotKeepCur = 0
DirEndMark = -
BrowseByTree= 0
TreeLZH    = 0
SaveStatus = 1
UpdateCheck= 1
InfoWinType= 0
InfoWatch  = 1
InfoAWatch = 0
InfoMemBat = 0
InfoSysHid = 0
ToolBar    = 1
DriveBar   = 1
DriveIcon  = 0
MenuTop    = 1
MenuSys    = 1
InfoFontName= ＭＳ ゴシック
InfoFontSize= -13
InfoFontBold= 0
ListFontName= ＭＳ ゴシック
ListFontSize= -16
ListFontBold= 0
TreeFontName= ＭＳ ゴシック
TreeFontSize= -13
TreeFontBold= 0
TipHelp    = 1
PackStatDlg= 0
BrowsePos = 0
TreePos   = 0
NetResPos = 0
TempDir = 
TflSaveExcl= 0
TflExclDir = C:\Tovak\
MsgEditPacked= 1
KeyMapFile = C:\Tovak\config\Tovak.key
UseDll_Lha = 1
UseDll_Zip = 1
UseDll_IZp = 1
UseDll_Arj = 1
UseDll_Tar = 1
UseDll_Cab = 1
UseDll_Rar = 1
UseDll_Ish = 1
UseDll_Knj = 1
Ext_Lha = LZH
Ext_Zip = ZIP;JAR
Ext_Arj = ARJ
Ext_Tar = TAR;GZ;Z;TGZ;TAZ;BZ2;RPM;DEB
Ext_Cab = CAB
Ext_Rar = RAR
-- end of tovak.ini --
)";

TEST(SettingsFileFormat, DefaultsWriteTheCompleteFile) {
  Settings s = Defaults();
  EXPECT_EQ(WithCrLf(kDefaultFile), WriteSettingsText(SettingsKeyTable(), &s));
}

TEST(SettingsFileFormat, DefaultRectangleShrinksTheDesktopBySixteenths) {
  Settings s = Defaults(kProgramDir, ScreenRect{-1024, 100, 1030, 868});  // 2054 x 768
  EXPECT_EQ(-1024 + 128, s.WindowsPosL);
  EXPECT_EQ(1030 - 128, s.WindowsPosR);
  EXPECT_EQ(100 + 48, s.WindowsPosT);
  EXPECT_EQ(868 - 48, s.WindowsPosB);
}

TEST(SettingsFileFormat, ProgramDirectoryDefaultsJoinWithOneSeparator) {
  // "表" ends in the byte 0x5C, which is not a separator.
  struct Case { const char* dir; const char* viewer; } cases[] = {
      {"C:\\Tovak", "C:\\Tovak\\TovView.exe"},
      {"C:\\Tovak\\", "C:\\Tovak\\TovView.exe"},
      {"C:\\表", "C:\\表\\TovView.exe"},
      {"D:\\", "D:\\TovView.exe"},
  };
  for (const Case& c : cases) {
    Settings s = Defaults(c.dir);
    EXPECT_STREQ(c.viewer, s.ViewerFile) << c.dir;
  }
  Settings s = Defaults("C:\\表");
  EXPECT_STREQ("C:\\表\\config\\Tovak.key", s.KeyMapFile);
  EXPECT_STREQ("C:\\表", s.TflExclDir);
}

TEST(SettingsFileFormat, ValuesOfEveryKindAreRead) {
  Settings s = ReadOver(Defaults(), WithCrLf(
      "ColorNormal= 0000ff\n"
      "SortType   = 3\n"
      "InfoFontSize= -20\n"
      "PackStatDlg= 4000000000\n"
      "FileSize   = 1\n"
      "ScrollHalf = 0\n"
      "EditorFile =    C:\\ソフト\\秀丸.exe\n"
      "EditorOpti = \n"));
  EXPECT_EQ(255u, s.ColorNormal) << "0000ff is pure red as COLORREF";
  EXPECT_EQ(3, s.SortType);
  EXPECT_EQ(-20, s.InfoFontSize);
  EXPECT_EQ(4000000000u, s.PackStatDlg);
  EXPECT_EQ(1, s.FileSize);
  EXPECT_EQ(0, s.ScrollHalf);
  EXPECT_STREQ("C:\\ソフト\\秀丸.exe", s.EditorFile) << "leading blanks are skipped";
  EXPECT_STREQ("", s.EditorOpti);
}

TEST(SettingsFileFormat, KeyTextMustMatchExactlyIncludingItsBlanks) {
  Settings d = Defaults();
  struct Case { const char* line; } ignored[] = {
      {"SortType=3"}, {"SortType  = 3"}, {"sortType   = 3"}, {" SortType   = 3"}, {"SortType    = 3"},
  };
  for (const Case& c : ignored) {
    Settings s = ReadOver(d, c.line);
    EXPECT_TRUE(SameSettingsValues(SettingsKeyTable(), &d, &s)) << c.line;
  }
}

TEST(SettingsFileFormat, ValueStartsOneCharacterAfterTheKeyText) {
  // The writer's blank is skipped whatever it is; a value written against the "=" loses its
  // first character, as the format has always done.
  Settings s = ReadOver(Defaults(), "SortType   =37\nColorBack  =x123456\nNumDir1  =D:\\x");
  EXPECT_EQ(7, s.SortType);
  EXPECT_EQ(0x123456u, s.ColorBack);
  EXPECT_STREQ(":\\x", s.NumDir1);
}

TEST(SettingsFileFormat, FlagsKeepTheLowByteOnly) {
  struct Case { const char* value; uint8_t expected; } cases[] = {
      {"1", 1}, {"0", 0}, {"256", 0}, {"257", 1}, {"-1", 255}, {"x", 1 /* unchanged */},
  };
  for (const Case& c : cases) {
    Settings s = ReadOver(Defaults(), std::string("ScrollHalf = ") + c.value);
    EXPECT_EQ(c.expected, s.ScrollHalf) << c.value;
  }
}

TEST(SettingsFileFormat, ColoursReadAtMostSixHexDigits) {
  struct Case { const char* value; uint32_t expected; } cases[] = {
      {"0000ff", 0xff}, {"FFA0A0", 0xffa0a0}, {"1234567", 0x123456}, {"0x12", 0x12}, {"  ab", 0xab}, {"-1", 0xffffffffu},
      {"zz", 0x300000 /* unchanged */},
  };
  for (const Case& c : cases) {
    Settings s = ReadOver(Defaults(), std::string("ColorPkBack= ") + c.value);
    EXPECT_EQ(c.expected, s.ColorPkBack) << c.value;
  }
}

TEST(SettingsFileFormat, LastOfTwoEqualKeysWins) {
  Settings s = ReadOver(Defaults(), "SortType   = 1\r\nSortType   = 2\r\nTempDir = a\r\nTempDir = b\r\n");
  EXPECT_EQ(2, s.SortType);
  EXPECT_STREQ("b", s.TempDir);
}

TEST(SettingsFileFormat, EveryValueRoundTripsUpToItsFieldSize) {
  Settings s = Defaults();
  // Texts of size - 1 bytes, double-byte characters with a trail byte of 0x5C included.
  std::string longPath = "C:\\";
  while (longPath.size() + 2 <= sizeof s.TempDir - 1) longPath += "表";
  while (longPath.size() < sizeof s.TempDir - 1) longPath += 'x';
  ASSERT_EQ(303u, longPath.size());
  strcpy(s.TempDir, longPath.c_str());
  strcpy(s.KeyMapFile, longPath.c_str());
  memset(s.SortUserS05, 'E', sizeof s.SortUserS05 - 1);
  s.SortUserS05[sizeof s.SortUserS05 - 1] = '\0';
  strcpy(s.ListFontName, "ＭＳ 明朝");
  s.ColorUser07 = 0xabcdef;
  s.InfoFontSize = -2147483647 - 1;
  s.PackStatDlg = 0xffffffffu;
  s.DelMethod = 1;
  s.EditBlankMeth = 0;

  MemoryConfigStore store;
  SettingsFile(std::string("ini"), SettingsKeyTable(), &s, store).Write();
  Settings back = Defaults("elsewhere", ScreenRect{0, 0, 16, 16});
  ASSERT_TRUE(SettingsFile("ini", SettingsKeyTable(), &back, store).Read());
  EXPECT_TRUE(SameSettingsValues(SettingsKeyTable(), &s, &back));
  EXPECT_STREQ(longPath.c_str(), back.TempDir);
  EXPECT_STREQ(longPath.c_str(), back.KeyMapFile);
  EXPECT_EQ(-2147483647 - 1, back.InfoFontSize);
}

TEST(SettingsFileFormat, LongTextValuesAreCutToTheFieldOnACharacterBoundary) {
  // 40 "表" are 80 bytes; the font name field keeps 31: 15 characters, not 15.5.
  std::string name;
  for (int i = 0; i < 40; ++i) name += "表";
  std::string line = "ListFontName= " + name;
  std::string path = "TempDir = C:\\" + std::string(5000, 'p');
  Settings s = ReadOver(Defaults(), line + "\r\n" + path + "\r\nSortType   = 9\r\n");
  EXPECT_EQ(30u, strlen(s.ListFontName));
  EXPECT_EQ(name.substr(0, 30), s.ListFontName);
  EXPECT_EQ(303u, strlen(s.TempDir));
  EXPECT_EQ(9, s.SortType) << "a long line does not spill into the next";
}

TEST(SettingsFileFormat, BadInputKeepsDefaults) {
  Settings d = Defaults();
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += char(i);
  const std::string inputs[] = {
      "",
      "garbage\r\nmore garbage = 12\r\n= 5\r\n[Tovak.ini  Ver.2]\r\n",
      binary + binary,
      std::string(100000, 'W') + "\r\n",
      std::string("SortType   = \0 5", 16),
      "-- end of tovak.ini --\r\n",
  };
  for (const std::string& input : inputs) {
    Settings s = ReadOver(d, input);
    EXPECT_TRUE(SameSettingsValues(SettingsKeyTable(), &d, &s)) << input.substr(0, 40);
  }
}

TEST(SettingsFileFormat, MissingEndLineAndMissingKeysReadNormally) {
  Settings s = ReadOver(Defaults(), "[Tovak.ini  Ver.2]\r\nSortOrder  = 1\r\nWindowsPosL= 7");
  EXPECT_EQ(1, s.SortOrder);
  EXPECT_EQ(7, s.WindowsPosL);
  EXPECT_EQ(1500, s.WindowsPosR);
}

TEST(SettingsFileObject, MissingFileIsCreatedEmptyAndDefaultsStay) {
  MemoryConfigStore store;
  Settings s = Defaults(), d = Defaults();
  SettingsFile file("config\\Tovak.ini", SettingsKeyTable(), &s, store);
  ASSERT_EQ(1u, store.files.count("config\\Tovak.ini"));
  EXPECT_EQ("", store.files["config\\Tovak.ini"]);
  EXPECT_TRUE(file.Read());
  EXPECT_TRUE(SameSettingsValues(SettingsKeyTable(), &d, &s));
  EXPECT_TRUE(file.Write());
  EXPECT_EQ(WithCrLf(kDefaultFile), store.files["config\\Tovak.ini"]);
}

TEST(SettingsFileObject, ExistingFileIsNotTouchedByTheConstructor) {
  MemoryConfigStore store;
  store.files["ini"] = "SortType   = 4\r\n";
  Settings s = Defaults();
  SettingsFile file("ini", SettingsKeyTable(), &s, store);
  EXPECT_EQ("SortType   = 4\r\n", store.files["ini"]);
  EXPECT_EQ(0, s.SortType) << "the constructor does not read";
  EXPECT_TRUE(file.Read());
  EXPECT_EQ(4, s.SortType);
}

TEST(SettingsFileObject, FailuresAreReportedAndLeaveTheRecord) {
  MemoryConfigStore store;
  store.files["ini"] = "SortType   = 4\r\n";
  store.unreadable.insert("ini");
  store.unwritable.insert("ini");
  Settings s = Defaults(), d = Defaults();
  SettingsFile file("ini", SettingsKeyTable(), &s, store);
  EXPECT_FALSE(file.Read());
  EXPECT_FALSE(file.Write());
  EXPECT_TRUE(SameSettingsValues(SettingsKeyTable(), &d, &s));
}

}  // namespace
