// The file list window over generated trees on the test drive: creation, keys as a user types
// them, marks, incremental search, navigation, views, drawing and dropped files.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "filelist_support.h"
#include "filer/list/file_drop_data.h"
#include "filer/list/wildcard_dialog_ids.h"

namespace {

using namespace filelist_test;

// Virtual-key code the tests press to turn incremental search on.
constexpr UINT kVkAt = 0xC0;

// A directory of 24 files and its parent entry: 25 entries.
std::string TwentyFiveEntries() {
  const std::string dir = ScratchDir("filelist", "twentyfive");
  for (int i = 1; i <= 24; ++i) {
    char name[32];
    // Two-digit names, f01 to f24, so alphabetical order matches number order; each file's size
    // equals its number.
    std::snprintf(name, sizeof name, "f%02d.txt", i);
    MakeFile(dir, name, static_cast<size_t>(i));
  }
  return dir;
}

// Tree used by most tests: two directories, one with a double-byte name, plus eight files
// including a hidden and a system one, and a file inside the double-byte directory.
std::string MixedTree() {
  const std::string dir = ScratchDir("filelist", "mixed");
  MakeDir(dir, "表示");  // trail byte 0x5C
  MakeDir(dir, "sub");
  MakeFile(dir, "README", 10);
  MakeFile(dir, "A.txt", 1);
  MakeFile(dir, "B.txt", 22);
  MakeFile(dir, "C.txt", 333);
  MakeFile(dir, "ソフト能力.doc", 4444);
  MakeFile(dir, "hidden.dat", 5, FILE_ATTRIBUTE_HIDDEN);
  MakeFile(dir, "system.sys", 6, FILE_ATTRIBUTE_SYSTEM);
  MakeFile(dir, "run.exe", 7);
  MakeFile(dir, "表示\\inner.txt", 8);
  return dir;
}

// Settings that show everything, with the defaults otherwise.
Settings VisibleSettings() {
  Settings s;
  // Defaults are filled first so every other field has a known value before the two display
  // switches are turned on.
  SetSettingsDefaults(&s, "", ScreenRect{0, 0, 1024, 768});
  s.FileHidden = 1;
  s.FileSystem = 1;
  return s;
}

// Client point a few pixels inside an entry's cell. In multi-column view x is the margin plus
// column × lineWidth characters; for example column 2, lineWidth 30, char width 8 and margin 8
// give 8 + 480 + 3 = 491. In one-per-line view every entry starts at the margin.
POINT PointOf(const FileListControl* list, int index) {
  const list_layout::ListView::Cell cell = list->View().CellOf(index);
  const int x = list->View().multiColumn
                    ? list->LeftMargin() + cell.column * list->View().lineWidth * list->CharWidth() + 3
                    : list->LeftMargin() + 3;
  return {x, list->TopMargin() + cell.row * list->LineHeight() + 2};
}

// Sends a press and a release at the entry with the given modifier flags, then calls Pump so work
// the click posted is done before the caller checks state.
void Click(FileListControl* list, int index, WPARAM modifiers) {
  const POINT p = PointOf(list, index);
  const LPARAM at = MAKELPARAM(p.x, p.y);
  SendMessageA(list->hwnd, WM_LBUTTONDOWN, MK_LBUTTON | modifiers, at);
  SendMessageA(list->hwnd, WM_LBUTTONUP, modifiers, at);
  Pump();
}

// True once the host has recorded the notification id; callers poll it with WaitFor because it can
// come after the triggering call returns.
bool Notified(const ListHost& host, int id) {
  for (int n : host.notifications)
    if (n == id) return true;
  return false;
}

TEST(FileListWindow, IsTheListChildWithAFixedPitchJapaneseFont) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(MixedTree());
  char className[64], text[64];
  GetClassNameA(list->hwnd, className, sizeof className);
  GetWindowTextA(list->hwnd, text, sizeof text);
  EXPECT_STREQ("FileListControl", className);
  EXPECT_STREQ("Tovak:List", text);
  const LONG style = GetWindowLongA(list->hwnd, GWL_STYLE);
  EXPECT_TRUE((style & WS_HSCROLL) && (style & WS_VSCROLL) && (style & WS_CHILD));
  EXPECT_TRUE(GetWindowLongA(list->hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(kFileListChildId, GetDlgCtrlID(list->hwnd));
  EXPECT_TRUE(GetClassLongA(list->hwnd, GCL_STYLE) & CS_DBLCLKS);

  HDC dc = GetDC(list->hwnd);
  HGDIOBJ old = SelectObject(dc, list->ListFont());
  SIZE w, i, a;
  GetTextExtentPoint32A(dc, "W", 1, &w);
  GetTextExtentPoint32A(dc, "I", 1, &i);
  // The kana is passed with a length of 2 because it is two bytes in the ANSI code page.
  GetTextExtentPoint32A(dc, "あ", 2, &a);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(list->hwnd, dc);
  EXPECT_EQ(w.cx, i.cx);
  EXPECT_EQ(2 * i.cx, a.cx);
  EXPECT_EQ(SHIFTJIS_CHARSET, tm.tmCharSet);
  EXPECT_EQ(list->CharWidth(), i.cx);
  EXPECT_EQ(list->CharWidth(), list->LeftMargin());
  EXPECT_EQ(list->LineHeight() / 3, list->TopMargin());
}

TEST(FileListWindow, ReadsTheDirectoryWithTheParentFirst) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  Settings s = VisibleSettings();
  FileListControl* list = host.Open(dir, &s);
  EXPECT_STREQ(dir.c_str(), list->CurrentDirectory());
  ASSERT_EQ(11, list->Count());  // .. + 2 directories + 8 files
  // Entries count from 1 and index 1 is the parent, so IndexOf returning 0 means the name was not
  // found.
  EXPECT_TRUE(list->EntryAt(1)->IsParent());
  EXPECT_NE(0, IndexOf(list, "表示"));
  EXPECT_NE(0, IndexOf(list, "ソフト能力.doc"));
  EXPECT_NE(0, IndexOf(list, "hidden.dat"));
  // The read notification reaches the host apart from Open's return, so it is polled.
  EXPECT_TRUE(WaitFor([&] { return Notified(host, kNotifyListingRead); }));
  // Hidden and system files stay out when they are not to be shown.
  Settings plain = VisibleSettings();
  plain.FileHidden = 0;
  plain.FileSystem = 0;
  list->ApplySettings(plain);
  // Reread reads the directory again under the new filters that ApplySettings set.
  ASSERT_TRUE(list->Reread());
  EXPECT_EQ(0, IndexOf(list, "hidden.dat"));
  EXPECT_EQ(0, IndexOf(list, "system.sys"));
}

// The cursor starts on 1, the parent. Down goes to 2 and Up back to 1. A repeated Up stays on 1,
// while a fresh Up wraps to 25; with Cylindrical off, Down on 25 stays there.
TEST(FileListWindow, ArrowKeysMoveAndUpWrapsOnlyWithoutRepeat) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(TwentyFiveEntries());
  ASSERT_EQ(25, list->Count());
  PressKey(list, VK_DOWN);
  EXPECT_EQ(2, list->Cursor());
  PressKey(list, VK_UP);
  EXPECT_EQ(1, list->Cursor());
  PressKey(list, VK_UP, /*repeat=*/true);
  EXPECT_EQ(1, list->Cursor());
  PressKey(list, VK_UP);
  EXPECT_EQ(25, list->Cursor());
  EXPECT_TRUE(WaitFor([&] { return Notified(host, kNotifyCursorMoved); }));
  Settings s = VisibleSettings();
  s.Cylindrical = 0;
  list->ApplySettings(s);
  PressKey(list, VK_DOWN);
  EXPECT_EQ(25, list->Cursor());
}

TEST(FileListWindow, ColumnMovesOnTwentyFiveEntriesInTenRows) {
  ListHost host(900, 400);
  FileListControl* list = host.Open(TwentyFiveEntries());
  // The width is the margin plus three columns of lineWidth characters plus 4 pixels, and the
  // height is the top margin plus ten lines plus 2, so exactly 10 rows and 3 columns fit.
  host.SizeListClient(list->LeftMargin() + 3 * list->View().lineWidth * list->CharWidth() + 4,
                      list->TopMargin() + 10 * list->LineHeight() + 2);
  ASSERT_EQ(10, list->View().rows);
  ASSERT_EQ(3, list->View().columns);
  // 0xB203 adds ten: 8→18, and 18 would pass 25 so it stops at 25, while 24 wraps to 4. 0xB202
  // subtracts ten: 3 wraps to 23, and 7 would wrap to 27, past the end, so it gives 25.
  struct Step { int from, command, to; } steps[] = {
      {8, 0xB203, 18}, {18, 0xB203, 25}, {24, 0xB203, 4}, {3, 0xB202, 23}, {7, 0xB202, 25},
  };
  for (const Step& s : steps) {
    Click(list, s.from, 0);
    ASSERT_EQ(s.from, list->Cursor());
    Command(list, s.command);
    EXPECT_EQ(s.to, list->Cursor()) << "from " << s.from;
  }
  // Auto-repeat does not wrap.
  Click(list, 24, 0);
  // From 24 a fresh command wraps to 4; with the third argument set it stays on 24.
  Command(list, 0xB203, 1);
  EXPECT_EQ(24, list->Cursor());
}

// Control-clicks mark A, C and B in that order. The marked bytes are 1 + 333 + 22 = 356, and both
// the targets and the clipboard texts follow mark order, not list order.
TEST(FileListWindow, MarksInOrderGiveTargetsAndClipboardText) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  FileListControl* list = host.Open(dir);
  const int a = IndexOf(list, "A.txt"), b = IndexOf(list, "B.txt"), c = IndexOf(list, "C.txt");
  Click(list, a, MK_CONTROL);
  Click(list, c, MK_CONTROL);
  Click(list, b, MK_CONTROL);
  EXPECT_EQ(3u, list->Marks().markedCount);
  EXPECT_DOUBLE_EQ(356, list->Marks().markedBytes);
  EXPECT_TRUE(WaitFor([&] { return Notified(host, kNotifyMarksChanged); }));

  FileEntryList targets;
  list->CollectTargets(targets, false);
  std::vector<std::string> names;
  for (const FileEntry& e : targets.Entries()) names.emplace_back(e.Name());
  EXPECT_EQ((std::vector<std::string>{"A.txt", "C.txt", "B.txt"}), names);

  // One command copies full paths and the other bare names, both joined by CRLF with no line end
  // after the last.
  Command(list, 0xB720);
  EXPECT_EQ(dir + "\\A.txt\r\n" + dir + "\\C.txt\r\n" + dir + "\\B.txt", ClipboardText());
  Command(list, 0xB721);
  EXPECT_EQ("A.txt\r\nC.txt\r\nB.txt", ClipboardText());

  // A plain click clears the marks; the double-byte name arrives intact.
  const int so = IndexOf(list, "ソフト能力.doc");
  Click(list, so, 0);
  EXPECT_EQ(0u, list->Marks().markedCount);
  Command(list, 0xB720);
  EXPECT_EQ(dir + "\\ソフト能力.doc", ClipboardText());
}

// A plain click on 3 sets the anchor. Shift-click on 6 marks 3 through 6 and moves the cursor
// there, leaving 1, 2, 7 and 8 unmarked.
TEST(FileListWindow, ShiftClickMarksFromTheAnchor) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(TwentyFiveEntries());
  Click(list, 3, 0);
  Click(list, 6, MK_SHIFT);
  EXPECT_EQ(6, list->Cursor());
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(i >= 3 && i <= 6, list->EntryAt(i)->markSeq != 0) << i;
}

TEST(FileListWindow, MarkCommandsAndMarkAll) {
  ListHost host(640, 400);
  Settings s = VisibleSettings();
  FileListControl* list = host.Open(MixedTree(), &s);
  // "マークして後へ" on the last entry marks it and stays.
  Command(list, 0xB211);
  Command(list, 0xB301);
  EXPECT_EQ(list->Count(), list->Cursor());
  EXPECT_NE(0u, list->EntryAt(list->Count())->markSeq);
  // 0xB311 toggles: when anything is marked it clears every mark, and when nothing is marked it
  // marks every entry except the parent.
  Command(list, 0xB311);  // something marked: clears
  EXPECT_EQ(0u, list->Marks().markedCount);
  Command(list, 0xB311);
  EXPECT_EQ(static_cast<uint32_t>(list->Count() - 1), list->Marks().markedCount);  // all but ..
  Command(list, 0xB311);
  EXPECT_EQ(0u, list->Marks().markedCount);
  // Without MarkDirec directories stay unmarked, but one can still be marked by hand.
  s.MarkDirec = 0;
  list->ApplySettings(s);
  // With MarkDirec at 0 the mark-all pass skips sub; the 0xB311 that follows clears again because
  // files were marked.
  Command(list, 0xB311);
  const int dir = IndexOf(list, "sub");
  EXPECT_EQ(0u, list->EntryAt(dir)->markSeq);
  Command(list, 0xB311);
  Click(list, dir, MK_CONTROL);
  EXPECT_NE(0u, list->EntryAt(dir)->markSeq);
  // Invert: the directory is unmarked, the files marked.
  Command(list, 0xB312);
  EXPECT_EQ(0u, list->EntryAt(dir)->markSeq);
  EXPECT_NE(0u, list->EntryAt(IndexOf(list, "README"))->markSeq);
}

// "c" finds C.txt. "z" finds nothing, so the text stays "c", and backspace empties it. The kanji's
// two bytes find no name and leave the cursor where it was; "ソフ" then finds the katakana name.
TEST(FileListWindow, IncrementalSearchByTyping) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(MixedTree());
  PressKey(list, kVkAt);
  ASSERT_TRUE(list->SearchOn());
  TypeChars(list, "c");
  EXPECT_EQ("C.txt", std::string(list->CursorEntry()->NamePart()));
  TypeChars(list, "z");  // no match: beep, the text stays
  EXPECT_EQ("c", std::string(list->SearchText()));
  TypeChars(list, "\b");
  // A double-byte character comes as two characters; no name starts with "詠" (89 72), and
  // its trail byte is not the "r" of README.
  TypeChars(list, "詠");
  EXPECT_EQ("C.txt", std::string(list->CursorEntry()->NamePart()));
  EXPECT_EQ("", std::string(list->SearchText()));
  TypeChars(list, "ソフ");
  EXPECT_EQ("ソフト能力.doc", std::string(list->CursorEntry()->NamePart()));
  TypeChars(list, "\t");  // a single match: beep, the cursor stays
  EXPECT_EQ("ソフト能力.doc", std::string(list->CursorEntry()->NamePart()));
  // While search is on, the cursor row starts with "@ "; after Escape the same two columns are
  // blank.
  EXPECT_EQ(list->RowText(list->Cursor(), false).substr(0, 2), "@ ");
  PressKey(list, VK_ESCAPE);
  EXPECT_FALSE(list->SearchOn());
  EXPECT_EQ("  ", list->RowText(list->Cursor(), false).substr(0, 2));
}

// 表示 has a 0x5C trail byte, so entering and leaving it checks that paths split only at real
// separators; leaving puts the cursor back on the directory left.
TEST(FileListWindow, EnterAndLeaveADirectoryWithATrailByteBackslash) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  FileListControl* list = host.Open(dir);
  Click(list, IndexOf(list, "表示"), 0);
  PressKey(list, VK_RETURN);
  EXPECT_EQ(dir + "\\表示", std::string(list->CurrentDirectory()));
  EXPECT_NE(0, IndexOf(list, "inner.txt"));
  PressKey(list, VK_BACK);
  EXPECT_EQ(dir, std::string(list->CurrentDirectory()));
  EXPECT_EQ("表示", std::string(list->CursorEntry()->NamePart()));
  // Enter on the parent entry goes up as well.
  PressKey(list, VK_RETURN);
  // The cursor goes to the first entry, the parent, so the next Enter goes up.
  Command(list, 0xB210);
  PressKey(list, VK_RETURN);
  EXPECT_EQ(dir, std::string(list->CurrentDirectory()));
}

// In one-per-line view in a narrow window, both scroll commands and the right arrow key shift
// firstColumn by 2 without moving the cursor.
TEST(FileListWindow, OneEntryPerLineScrollsSidewaysByTwo) {
  ListHost host(200, 300);
  FileListControl* list = host.Open(MixedTree());
  list->SetShowItems(list_layout::kShowName | list_layout::kShowOnePerLine);
  ASSERT_FALSE(list->View().multiColumn);
  // hRange above 2 keeps a shift of 2 within range, so the checks are not cut short by clamping.
  ASSERT_GT(list->View().hRange, 2);
  Command(list, 0xB203);
  EXPECT_EQ(2, list->View().firstColumn);
  Command(list, 0xB202);
  EXPECT_EQ(0, list->View().firstColumn);
  const int before = list->Cursor();
  PressKey(list, VK_RIGHT);
  EXPECT_EQ(before, list->Cursor());
  EXPECT_EQ(2, list->View().firstColumn);
}

// Separated, README is padded to nameWidth, then comes the dot column and a blank extension; with
// nameWidth 8 and extWidth 3 that is "  README  .   ". After the toggle the two fields merge into
// nameWidth + extWidth + 1 columns with no dot.
TEST(FileListWindow, ReadmeRowAndExtensionSeparation) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(MixedTree());
  const int readme = IndexOf(list, "README");
  const int nameWidth = list->Widths().nameWidth, extWidth = list->Widths().extWidth;
  const std::string expected = "  README" + std::string(nameWidth - 6, ' ') + "." + std::string(extWidth, ' ');
  EXPECT_EQ(expected, list->RowText(readme, false).substr(0, expected.size()));
  Command(list, 0xB530);
  EXPECT_FALSE(list->ExtSeparate());
  EXPECT_EQ("  README" + std::string(nameWidth + extWidth + 1 - 6, ' '),
            list->RowText(readme, false).substr(0, expected.size()));
}

// The text is split at CRLF. The first line is the directory, and each line after it is one entry
// in list order, giving Count + 1 lines.
TEST(FileListWindow, ListingToClipboardLineByLine) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  FileListControl* list = host.Open(dir);
  Command(list, 0xB722);
  const std::string text = ClipboardText();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  ASSERT_EQ(static_cast<size_t>(list->Count() + 1), lines.size());
  EXPECT_EQ(dir, lines[0]);
  for (int i = 1; i <= list->Count(); ++i) {
    EXPECT_NE(std::string::npos, lines[i].find(std::string(list->EntryAt(i)->NamePart()) == ".." ? "<..>" : ""));
    // No line ends in a blank, so padding after the last column is trimmed.
    EXPECT_NE(' ', lines[i].back());
  }
  // B.txt's 22 bytes are right-aligned in a ten-character field followed by a space.
  EXPECT_NE(std::string::npos, lines[IndexOf(list, "B.txt")].find("        22 "));
}

TEST(FileListWindow, ClipboardRefusals) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(MixedTree());
  SetClipboardText("keep");
  // With only the parent under the cursor, the copy does nothing and "keep" stays on the
  // clipboard.
  Command(list, 0xB210);  // the parent entry alone: nothing to copy
  Command(list, 0xB720);
  EXPECT_EQ("keep", ClipboardText());
  // The clipboard held open by another window: the box, nothing else.
  BoxRecorder boxes;
  ASSERT_TRUE(OpenClipboard(host.hwnd));
  // The cursor leaves the parent first, so the refusal comes from the clipboard held open and not
  // from an empty selection.
  Command(list, 0xB211);
  Command(list, 0xB721);
  // The clipboard is closed before ClipboardText reads it back.
  CloseClipboard();
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("クリップボードが使用できません", boxes.boxes[0].text);
  EXPECT_TRUE(boxes.boxes[0].flags & MB_ICONEXCLAMATION);
  EXPECT_EQ("keep", ClipboardText());
}

TEST(FileListWindow, DroppedFilesAreConfirmed) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  FileListControl* list = host.Open(dir);
  const std::string source = ScratchDir("filelist", "dropsource");
  MakeFile(source, "dropped.txt", 3);
  const std::string path = source + "\\dropped.txt";
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
  auto* files = static_cast<DROPFILES*>(GlobalLock(block));
  files->pFiles = sizeof(DROPFILES);
  std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(), path.size() + 1);
  GlobalUnlock(block);
  // Cancel is the answer, so only the confirmation box, naming the destination folder, is recorded
  // and nothing is copied.
  BoxRecorder boxes({IDCANCEL});
  SendMessageA(list->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ドラッグ＆ドロップ", boxes.boxes[0].caption);
  EXPECT_EQ("ドロップされたファイルを " + dir + " にコピーします", boxes.boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION), boxes.boxes[0].flags);
}

TEST(FileListWindow, OperationLockUnderlinesAndNotifies) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(MixedTree());
  // Each 0xB804 toggles the lock, and each change notifies the host.
  Command(list, 0xB804);
  EXPECT_TRUE(list->OperationLock());
  EXPECT_TRUE(WaitFor([&] { return Notified(host, kNotifyLockChanged); }));
  Command(list, 0xB804);
  EXPECT_FALSE(list->OperationLock());
}

// A start directory that is gone or was never given: the window opens at the root of the
// Windows directory's drive without a word; a given one is shown and is the first step back.
TEST(FileListWindow, StartsAtTheWindowsDriveRootWhenTheDirectoryCannotBeEntered) {
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  // The first three characters of the Windows directory, such as "C:\", form its drive root.
  const std::string windowsRoot(windows, 3);
  const std::string dir = ScratchDir("filelist", "start");
  for (const std::string& start : {dir + "\\absent", std::string()}) {
    SCOPED_TRACE(start);
    BoxRecorder boxes;
    ListHost host(640, 400);
    FileListControl* list = host.Open(start);
    EXPECT_EQ(windowsRoot, std::string(list->CurrentDirectory()));
    // Both the current directory and the listing's own path must show the fallback root.
    EXPECT_EQ(windowsRoot, std::string(list->Listing().path));
    EXPECT_GT(list->Count(), 0);
    EXPECT_TRUE(boxes.boxes.empty());
  }
  MakeDir(dir, "next");
  ListHost host(640, 400);
  FileListControl* list = host.Open(dir);
  EXPECT_EQ(dir, std::string(list->CurrentDirectory()));
  ASSERT_TRUE(list->Navigator().ChangeDirectory((dir + "\\next").c_str(), true, true, false));
  ASSERT_TRUE(list->Navigator().HistoryBack());
  EXPECT_EQ(dir, std::string(list->CurrentDirectory()));
}

TEST(FileListWindow, ScreenshotsOfBothViews) {
  const std::string dir = ScratchDir("filelist", "screens");
  const char* names[] = {"表示", "ソフト", "能力表", "docs", "日本語のファイル名.txt", "README",
                         "readme.md", "setup.exe", "archive.lzh", "list.tfl", "backup.bak",
                         "とても長いファイル名の例です.text", "photo.jpeg", "data.csv"};
  for (int i = 0; i < 3; ++i) MakeDir(dir, names[i]);
  MakeDir(dir, names[3]);
  // File i gets 1000 × i bytes; "README", at index 5, gets 5000.
  for (size_t i = 4; i < sizeof names / sizeof *names; ++i) MakeFile(dir, names[i], 1000 * i);
  MakeFile(dir, "hidden.ini", 12, FILE_ATTRIBUTE_HIDDEN);
  MakeFile(dir, "system.bin", 34, FILE_ATTRIBUTE_SYSTEM);
  MakeFile(dir, "readonly.txt", 56, FILE_ATTRIBUTE_READONLY);
  for (int i = 0; i < 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "file%03d.dat", i);
    MakeFile(dir, name, static_cast<size_t>(i * 37));
  }
  ListHost host(900, 480);
  Settings s = VisibleSettings();
  s.FileSize = 1;
  s.FileDate = 1;
  FileListControl* list = host.Open(dir, &s);
  Command(list, 0xB201);
  Command(list, 0xB301);
  Command(list, 0xB301);
  // The cursor line is filled with the colour of its entry's class; an unmarked one shows that
  // colour in its mark column.
  auto expectCursorLineIn = [&](const std::string& name, COLORREF colour) {
    test_support::PutCursorOn(list, name);
    if (list->CursorEntry()->markSeq != 0) {
      Command(list, 0xB301);  // unmarked, and the cursor goes back to it
      test_support::PutCursorOn(list, name);
    }
    ASSERT_EQ("  ", list->RowText(list->Cursor(), false).substr(0, 2)) << name << " is marked";
    // UpdateWindow forces any pending paint now, so GetPixel reads the row as drawn.
    UpdateWindow(list->hwnd);
    const POINT p = PointOf(list, list->Cursor());
    HDC dc = GetDC(list->hwnd);
    EXPECT_EQ(colour, GetPixel(dc, p.x, p.y)) << name;
    ReleaseDC(list->hwnd, dc);
  };
  const int software = IndexOf(list, "ソフト");
  ASSERT_GT(software, 0);
  EXPECT_TRUE(list->View().multiColumn);
  EXPECT_NE(std::string::npos, list->RowText(software, false).find("ソフト"));
  expectCursorLineIn("hidden.ini", s.ColorHidden);
  // SaveScreenshot returns an empty path when it saves nothing; the files are checked only when it
  // returned one.
  const std::string multi = SaveScreenshot(host.hwnd, "filelist_multi_column");
  list->SetShowItems(list_layout::kShowName | list_layout::kShowOnePerLine);
  EXPECT_FALSE(list->View().multiColumn);
  EXPECT_NE(std::string::npos, list->RowText(software, true).find("ソフト"));
  expectCursorLineIn("docs", s.ColorDirec);
  const std::string single = SaveScreenshot(host.hwnd, "filelist_one_column");
  if (multi.empty()) return;  // no build folder for the pictures
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(multi.c_str()));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(single.c_str()));
}

}  // namespace

namespace {

// Top-left corner of the popup menu in screen coordinates; it stays -1 until the timer sees a
// menu.
POINT g_menuAt = {-1, -1};

// Timer callback: returns until a visible popup-menu window of class #32768 exists, then records
// its corner, kills its own timer and ends the menu so the command can return.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = FindWindowA("#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  RECT r;
  GetWindowRect(menu, &r);
  g_menuAt = {r.left, r.top};
  KillTimer(nullptr, timer);
  EndMenu();
}

TEST(FileListWindow, FileMenuOpensBelowTheCursorEntry) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(TwentyFiveEntries());
  Click(list, 13, 0);
  g_menuAt = {-1, -1};
  // A thread timer with no window fires inside the menu's own message loop, which is how the menu
  // gets closed while Command is still waiting.
  SetTimer(nullptr, 0, 20, CloseMenu);
  Command(list, 0xB492);
  ASSERT_NE(-1, g_menuAt.x) << "no menu appeared";
  const list_layout::ListView& v = list->View();
  const int offset = 13 - v.FirstVisible();
  // The menu corner sits 8 characters into the cursor's column and one line below its row. With
  // offset 12, rows 10 and lineWidth 30, that is column 1 and row 2, so x = margin + 38 × char
  // width and y = top margin + 3 × line height.
  POINT expected = {list->LeftMargin() + (offset / v.rows * v.lineWidth + 8) * list->CharWidth(),
                    list->TopMargin() + (offset % v.rows + 1) * list->LineHeight()};
  ClientToScreen(list->hwnd, &expected);
  EXPECT_EQ(expected.x, g_menuAt.x);
  EXPECT_EQ(expected.y, g_menuAt.y);
}

}  // namespace

namespace {

TEST(FileListWindow, DragDataCarriesTheTargetsInMarkOrder) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  FileListControl* list = host.Open(dir);
  // With only the parent selectable, no data object is made.
  EXPECT_EQ(nullptr, list->MakeDragData());  // the parent entry alone
  Click(list, IndexOf(list, "C.txt"), MK_CONTROL);
  Click(list, IndexOf(list, "表示"), MK_CONTROL);
  IDataObject* data = list->MakeDragData();
  ASSERT_NE(nullptr, data);
  FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium = {};
  ASSERT_EQ(S_OK, data->GetData(&format, &medium));
  HDROP drop = static_cast<HDROP>(medium.hGlobal);
  // An index of 0xFFFFFFFF asks DragQueryFile for the file count; C.txt comes first, as it was
  // marked first.
  ASSERT_EQ(2u, DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0));
  char path[MAX_PATH];
  DragQueryFileA(drop, 0, path, sizeof path);
  EXPECT_EQ(dir + "\\C.txt", std::string(path));
  DragQueryFileA(drop, 1, path, sizeof path);
  EXPECT_EQ(dir + "\\表示", std::string(path));
  // The medium GetData filled is released before the data object itself.
  ReleaseStgMedium(&medium);
  format.cfFormat = CF_TEXT;
  // Only CF_HDROP is offered; plain text is not.
  EXPECT_NE(S_OK, data->QueryGetData(&format));
  data->Release();
}

}  // namespace

namespace {

// Every drag of the process goes through the one drop source made at start-up; while a drop
// would be taken it shows the program's drag cursor, otherwise the system's no-drop cursor.
TEST(FileListWindow, DragsShareOneDropSourceWithTheDragCursor) {
  ASSERT_TRUE(CreateSharedDropSource());
  IDropSource* first = SharedDropSource();
  IDropSource* second = SharedDropSource();
  EXPECT_EQ(first, second);
  const HCURSOR dragCursor = LoadCursorA(GetModuleHandleA(nullptr), "DRPFIL_START");
  ASSERT_NE(nullptr, dragCursor);
  // The cursor is cleared first, so finding the drag cursor afterwards shows that GiveFeedback set
  // it.
  SetCursor(nullptr);
  EXPECT_EQ(S_OK, first->GiveFeedback(DROPEFFECT_COPY));
  EXPECT_EQ(dragCursor, GetCursor());
  EXPECT_EQ(S_OK, first->GiveFeedback(DROPEFFECT_MOVE));
  EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, first->GiveFeedback(DROPEFFECT_NONE));
  // Escape pressed cancels, and no button held drops. The right button still held, with the left
  // one up, keeps the drag going.
  EXPECT_EQ(DRAGDROP_S_CANCEL, first->QueryContinueDrag(TRUE, MK_LBUTTON));
  EXPECT_EQ(DRAGDROP_S_DROP, first->QueryContinueDrag(FALSE, 0));
  EXPECT_EQ(S_OK, first->QueryContinueDrag(FALSE, MK_RBUTTON));
  // One Release for each SharedDropSource call.
  first->Release();
  second->Release();
  // Released at the end of the program; a list without a main window makes its own.
  ReleaseSharedDropSource();
  IDropSource* own = SharedDropSource();
  ASSERT_NE(nullptr, own);
  own->Release();
}

// After "su" the cursor is on sub. The '/' key enters it and restarts search with empty text, and
// the WM_CHAR of that same key must not add '/' to the new search.
TEST(FileListWindow, SlashDuringSearchEntersAndSearchesAgain) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  FileListControl* list = host.Open(dir);
  PressKey(list, kVkAt);
  TypeChars(list, "su");
  ASSERT_EQ("sub", std::string(list->CursorEntry()->NamePart()));
  PressKey(list, 0xBF);  // '/'
  SendMessageA(list->hwnd, WM_CHAR, '/', 1);  // the character of the same key is not typed
  Pump();
  EXPECT_EQ(dir + "\\sub", std::string(list->CurrentDirectory()));
  EXPECT_TRUE(list->SearchOn());
  EXPECT_EQ("", std::string(list->SearchText()));
}

TEST(FileListWindow, LockedOperationsAreRefusedByName) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(MixedTree());
  EXPECT_TRUE(list->OperationAllowed("削除"));
  Command(list, 0xB804);
  // The recorder is made after the unlocked check, so only the box from the locked call is
  // counted.
  BoxRecorder boxes;
  EXPECT_FALSE(list->OperationAllowed("削除"));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ファイル処理禁止モードでは 削除 はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい",
            boxes.boxes[0].text);
}

}  // namespace

namespace {

TEST(FileListWindow, ListFilePathsGoToTheClipboardAsListed) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  const std::string other = ScratchDir("filelist", "listed");
  MakeFile(other, "ソース.c", 9);
  const std::string list = dir + "\\found.tfl";
  HANDLE f = CreateFileA(list.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  const std::string text = "[TovakListFile]\r\n" + other + "\\ソース.c\r\n" + dir + "\\README\r\n";
  DWORD n;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
  CloseHandle(f);
  FileListControl* control = host.Open(dir);
  // The list file holds paths from two folders; the count of 3 is the parent plus both listed
  // files.
  ASSERT_TRUE(control->ReadDirectory(list.c_str()));
  ASSERT_EQ(ListingMode::ListFile, control->Mode());
  ASSERT_EQ(3, control->Count());
  Command(control, 0xB311);  // both listed files
  Command(control, 0xB720);
  const std::string copied = ClipboardText();
  EXPECT_NE(std::string::npos, copied.find(other + "\\ソース.c")) << copied;
  EXPECT_NE(std::string::npos, copied.find(dir + "\\README")) << copied;
  Command(control, 0xB722);
  // For a list file the listing text starts with the list file's own path instead of a folder.
  EXPECT_EQ(list + "\r\n", ClipboardText().substr(0, list.size() + 2));
}

}  // namespace

namespace {

// Pattern the timer types into the dialog and the title it read, shared between the test and
// AnswerWildcard.
std::string g_pattern;
std::string g_dialogTitle;

// Fills the wildcard dialog as a user would and presses OK.
void CALLBACK AnswerWildcard(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA("#32770", nullptr);
  // The timer keeps firing until a visible dialog of the standard class #32770 exists, and only
  // then stops itself.
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  char title[128] = {};
  GetWindowTextA(dialog, title, sizeof title);
  g_dialogTitle = title;
  SetDlgItemTextA(dialog, IDC_WILDCARD_PATTERN, g_pattern.c_str());
  // OK is sent with the button's handle as lParam, as a real click on it would send it.
  SendMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

std::vector<std::string> MarkedNames(const FileListControl* list) {
  FileEntryList targets;
  list->CollectTargets(targets, false);
  std::vector<std::string> names;
  // With no marks an empty list is returned, whatever CollectTargets gathered.
  if (list->Marks().markedCount == 0) return names;
  for (const FileEntry& e : targets.Entries()) names.emplace_back(e.Name());
  return names;
}

TEST(FileListWindow, MarkByWildcardTakesTheWholeTextAsOnePattern) {
  ListHost host(640, 400);
  FileListControl* list = host.Open(MixedTree());
  struct Case { std::string pattern; std::vector<std::string> marked; } cases[] = {
      {"*.txt", {"A.txt", "B.txt", "C.txt"}},
      {"*.txt;*.doc", {}},  // ';' is part of the pattern here
      {"表*", {}},           // directories are never marked this way
  };
  for (const Case& c : cases) {
    // Marks left by the previous case are cleared; 0xB311 clears when anything is marked.
    if (list->Marks().markedCount) Command(list, 0xB311);
    g_pattern = c.pattern;
    g_dialogTitle.clear();
    // The timer answers the dialog from inside its modal loop, because Command returns only once
    // the dialog is closed.
    SetTimer(nullptr, 0, 20, AnswerWildcard);
    Command(list, 0xB313);
    EXPECT_EQ("ワイルドカードマーク", g_dialogTitle);
    std::vector<std::string> names = MarkedNames(list);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(c.marked, names) << c.pattern;
  }
}

}  // namespace

namespace {

TEST(FileListWindow, ScrollBarsMoveTheViewAndKeepTheCursorInIt) {
  ListHost host(900, 400);
  FileListControl* list = host.Open(TwentyFiveEntries());
  host.SizeListClient(list->LeftMargin() + 2 * list->View().lineWidth * list->CharWidth() + 4,
                      list->TopMargin() + 10 * list->LineHeight() + 2);
  ASSERT_EQ(2, list->View().columns);
  SCROLLINFO info = {sizeof info, SIF_ALL};
  GetScrollInfo(list->hwnd, SB_HORZ, &info);
  EXPECT_EQ(2, info.nMax);  // hRange 1 + 2 columns − 1
  EXPECT_EQ(2u, info.nPage);
  // Line right is "１列後へ".
  SendMessageA(list->hwnd, WM_HSCROLL, SB_LINERIGHT, 0);
  // One line right moves the cursor from 1 to 11, the same row one column on.
  EXPECT_EQ(11, list->Cursor());
  // The box dragged to the right end: the cursor comes into view.
  Command(list, 0xB210);
  // With the cursor back on 1, dragging the box to column 1 scrolls column 0 out of view, so the
  // cursor moves into the shown column, to 11.
  SendMessageA(list->hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
  EXPECT_EQ(1, list->View().firstColumn);
  EXPECT_EQ(11, list->Cursor());
  // One entry per line: the vertical bar moves lines.
  list->SetShowItems(list_layout::kShowName | list_layout::kShowOnePerLine);
  SendMessageA(list->hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 15), 0);
  EXPECT_EQ(15, list->View().topLine);
  EXPECT_EQ(16, list->Cursor());
  // Scrolling up a line takes the cursor, which sat on the top line, up with it to 15.
  SendMessageA(list->hwnd, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(15, list->Cursor());
}

}  // namespace

namespace {

// Files dropped on a shown list file become its last entries after the question; the list is
// then changed, so leaving it asks whether to save, and Yes writes them at the end of the file.
TEST(FileListWindow, FilesDroppedOnAListFileAreAddedAtItsEnd) {
  ListHost host(640, 400);
  const std::string dir = MixedTree();
  const std::string other = ScratchDir("filelist", "dropped_to_list");
  MakeFile(other, "ソース.c", 9);
  MakeFile(other, "b.txt", 4);
  const std::string list = dir + "\\kept.tfl";
  const std::string text = "[TovakListFile]\r\n" + dir + "\\README\r\n";
  ASSERT_TRUE(test_support::WriteFileBytes(list, text));
  FileListControl* control = host.Open(dir);
  ASSERT_TRUE(control->ReadDirectory(list.c_str()));
  ASSERT_EQ(2, control->Count());
  const std::vector<std::string> dropped = {other + "\\ソース.c", other + "\\b.txt"};
  // Cancel first, which must leave the list as it is, then OK; each drop asks the same question
  // exactly once.
  for (int answer : {IDCANCEL, IDOK}) {
    BoxRecorder boxes({answer});
    SendMessageA(control->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDropBlock(dropped)), 0);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ドロップされたファイルをリストに加えます", boxes.boxes[0].text);
    EXPECT_EQ("ドラッグ＆ドロップ", boxes.boxes[0].caption);
  }
  // Only the OK round added entries: the parent, README and the two dropped files.
  ASSERT_EQ(4, control->Count());
  EXPECT_EQ(dropped[0], std::string(control->EntryAt(3)->Name()));
  EXPECT_EQ(dropped[1], std::string(control->EntryAt(4)->Name()));
  // readIndex grows with each addition, so the dropped entries come later in read order than the
  // ones read from the file.
  EXPECT_GT(control->EntryAt(3)->readIndex, control->EntryAt(2)->readIndex);
  EXPECT_GT(control->EntryAt(4)->readIndex, control->EntryAt(3)->readIndex);
  // The size comes from the dropped file itself, which was made with 9 bytes.
  EXPECT_EQ(9.0, control->EntryAt(3)->size);
  EXPECT_TRUE(control->Navigator().ListModified());

  BoxRecorder boxes({IDYES});
  // Moving to the folder leaves the changed list; Yes writes the two paths, each ending in CRLF,
  // after the file's original text.
  ASSERT_TRUE(control->ReadDirectory(dir.c_str()));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("リストファイル確認", boxes.boxes[0].caption);
  EXPECT_EQ(text + dropped[0] + "\r\n" + dropped[1] + "\r\n", test_support::ReadFileBytes(list));
}

}  // namespace
