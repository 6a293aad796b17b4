/*
 * Drives a ListingNavigator, built with no window, through changes of directory and drive, parent
 * moves, history, refreshes, list files, switches and re-sorts, checking the current directory,
 * the listing, the cursor and the recorded message boxes after each step. SetUp applies the
 * default sort grouping, and Make passes those sort options and the two cursor-keeping switches to
 * a new navigator, so each test starts from a fresh one. Failures are checked through Boxes(), and
 * AnswerWith scripts the reply where the navigator asks before acting.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "core/sort_commands.h"
#include "filer/fs/find_data.h"
#include "filer/list/navigation.h"
#include "listing_fixture.h"

namespace {

using Names = std::vector<std::string>;

const std::string kHyo = "表";  // trail byte 0x5C
const std::string kSo = "ソ";

class Navigation : public ListingFixture {
 protected:
  void SetUp() override {
    ListingFixture::SetUp();
    // The default group settings, which the listing tests use to put directories before files.
    GroupsFromSettings(SortGroupSettings{}, &sort_.groupFirst, &sort_.groupLast);
  }
  ListingNavigator Make(bool keepCursor = false, bool notKeepCursor = false) {
    NavigationOptions options;
    options.keepCursorPosition = keepCursor;
    options.notKeepCursor = notKeepCursor;
    return ListingNavigator(nullptr, options, sort_);
  }
  static std::string CursorName(ListingNavigator& nav) {
    const FileEntry* e = nav.CursorEntry();
    // Empty when there is no cursor entry, so the comparison fails plainly instead of
    // dereferencing null.
    return e ? e->name : "";
  }
  static void PutCursorOn(ListingNavigator& nav, const std::string& name) {
    // Moves the cursor by index; a FindName result of 0 fails the test.
    nav.cursor = nav.Listing().FindName(name);
    ASSERT_NE(0u, nav.cursor) << name;
  }
  SortOptions sort_;
};

TEST_F(Navigation, ParentLandsOnTheDirectoryLeft) {
  MakeDir("a");
  MakeDir(kHyo + "dir");
  MakeDir(kHyo + "dir\\" + kSo);
  MakeFile("z.txt");
  ListingNavigator nav = Make();
  // The innermost directory is empty, so its listing holds only the parent.
  ASSERT_TRUE(nav.ChangeDirectory(At(kHyo + "dir\\" + kSo).c_str(), true, true, false));
  EXPECT_EQ((Names{".."}), NamesOf(nav.Listing()));
  ASSERT_TRUE(nav.ToParent());
  EXPECT_EQ(At(kHyo + "dir"), std::string(nav.CurrentDirectory()));
  // Each move up lands the cursor on the directory just left.
  EXPECT_EQ(kSo, CursorName(nav));
  ASSERT_TRUE(nav.ToParent());
  EXPECT_EQ(kHyo + "dir", CursorName(nav));
  EXPECT_EQ("..", std::string(nav.Listing().Entries().front().name));
  // Three entries: the starting directory and the two parent moves.
  EXPECT_EQ(3u, nav.History().Count());
}

TEST_F(Navigation, EnteringAVanishedDirectoryIsReportedAndChangesNothing) {
  MakeDir("gone");
  MakeFile("keep.txt");
  ListingNavigator nav = Make();
  ASSERT_TRUE(nav.ChangeDirectory(root_.c_str(), true, true, false));
  PutCursorOn(nav, "gone");
  const Names before = NamesOf(nav.Listing());
  // The directory disappears after the listing was read, so the listing still shows it when it is
  // entered.
  Remove("gone");
  EXPECT_FALSE(nav.EnterEntry());
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("ディレクトリ変更に失敗しました\n\n  " + At("gone"), Boxes()[0].text);
  // The failure leaves both the listing and the current directory as they were.
  EXPECT_EQ(before, NamesOf(nav.Listing()));
  EXPECT_EQ(root_, std::string(nav.CurrentDirectory()));
}

TEST_F(Navigation, ReadingAVanishedCurrentDirectoryIsReported) {
  MakeDir("d");
  ListingNavigator nav = Make();
  ASSERT_TRUE(nav.ChangeDirectory(At("d").c_str(), true, true, false));
  Remove("d");
  // The current directory itself is gone; after the reported failure the listing keeps only the
  // parent entry.
  EXPECT_FALSE(nav.ReadCurrent(true, false, true));
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("ディレクトリ " + At("d") + " の準備が出来ていません", Boxes()[0].text);
  EXPECT_EQ((Names{".."}), NamesOf(nav.Listing()));
}

TEST_F(Navigation, BackAndForward) {
  for (const char* d : {"A", "B", "C", "D"}) MakeDir(d);
  ListingNavigator nav = Make();
  // History A, B, C: back gives B, back again A, forward B; the change to D then drops the forward
  // entries, so forward fails and back returns to B.
  for (const char* d : {"A", "B", "C"}) ASSERT_TRUE(nav.ChangeDirectory(At(d).c_str(), true, true, false));
  ASSERT_TRUE(nav.HistoryBack());
  EXPECT_EQ(At("B"), std::string(nav.CurrentDirectory()));
  ASSERT_TRUE(nav.HistoryBack());
  ASSERT_TRUE(nav.HistoryForward());
  EXPECT_EQ(At("B"), std::string(nav.CurrentDirectory()));
  ASSERT_TRUE(nav.ChangeDirectory(At("D").c_str(), true, true, false));
  EXPECT_FALSE(nav.HistoryForward());
  ASSERT_TRUE(nav.HistoryBack());
  EXPECT_EQ(At("B"), std::string(nav.CurrentDirectory()));
}

TEST_F(Navigation, RememberedCursorWinsUnlessNotKeepCur) {
  MakeDir("sub");
  MakeFile("f1");
  MakeFile("f2");
  for (bool notKeep : {false, true}) {
    // keepCursor is on in both passes; notKeepCursor decides whether the parent move restores the
    // remembered f2 or lands on the directory just left.
    ListingNavigator nav = Make(true, notKeep);
    ASSERT_TRUE(nav.ChangeDirectory(root_.c_str(), true, true, false));
    PutCursorOn(nav, "f2");
    ASSERT_TRUE(nav.ChangeDirectory(At("sub").c_str(), true, true, false));
    ASSERT_TRUE(nav.ToParent());
    EXPECT_EQ(notKeep ? "sub" : "f2", CursorName(nav)) << notKeep;
    // A change of directory other than a parent move restores the remembered cursor in both
    // passes.
    PutCursorOn(nav, "f1");
    ASSERT_TRUE(nav.ChangeDirectory(At("sub").c_str(), true, true, false));
    ASSERT_TRUE(nav.ChangeDirectory(root_.c_str(), true, true, false));
    EXPECT_EQ("f1", CursorName(nav)) << "a plain change of directory restores the cursor";
  }
}

TEST_F(Navigation, RefreshKeepsMarksUntilSomethingChanges) {
  MakeFile("a.txt", "1");
  MakeFile("b.txt", "2");
  // Both files get the same day, so each later change is only the one a step makes.
  SetWriteTime("a.txt", 2001, 1, 1);
  SetWriteTime("b.txt", 2001, 1, 1);
  ListingNavigator nav = Make();
  ASSERT_TRUE(nav.ChangeDirectory(root_.c_str(), true, true, false));
  auto mark = [&] { nav.Listing().At(nav.Listing().FindName("a.txt"))->markSeq = 1; };
  auto marked = [&] { return nav.Listing().At(nav.Listing().FindName("a.txt"))->markSeq != 0; };
  mark();
  // Nothing changed: no refresh, and the mark survives.
  EXPECT_FALSE(nav.RefreshIfChanged());
  EXPECT_TRUE(marked());
  SetWriteTime("b.txt", 2002, 1, 1);
  // A newer write time counts as a change, and the new read drops the mark.
  EXPECT_TRUE(nav.RefreshIfChanged());
  EXPECT_FALSE(marked());
  mark();
  SetWriteTime("b.txt", 2001, 6, 1);  // older and same size: not seen as a change
  EXPECT_FALSE(nav.RefreshIfChanged());
  // Rewriting b.txt with more bytes but the same older time is seen, so a change of size alone
  // counts.
  MakeFile("b.txt", "longer");
  SetWriteTime("b.txt", 2001, 6, 1);
  EXPECT_TRUE(nav.RefreshIfChanged());
  EXPECT_FALSE(marked());
}

TEST_F(Navigation, ListFileRefreshDropsVanishedFilesAndMarks) {
  MakeFile("one.txt");
  MakeFile("two.txt");
  MakeFile("list.tfl", "[TovakListFile]\r\none.txt\r\ntwo.txt\r\n");
  ListingNavigator nav = Make();
  // Opening a list file sets ListFilePath while the current directory is the folder holding the
  // list.
  ASSERT_TRUE(nav.ChangeDirectory(At("list.tfl").c_str(), true, true, false));
  EXPECT_EQ(At("list.tfl"), std::string(nav.ListFilePath()));
  EXPECT_EQ(root_, std::string(nav.CurrentDirectory()));
  EXPECT_EQ((Names{"..", "one.txt", "two.txt"}), NamesOf(nav.Listing()));
  nav.Listing().At(2)->markSeq = 1;
  // A mark survives a refresh when nothing changed; once two.txt is gone, the refresh rereads the
  // list, dropping the file and the mark.
  EXPECT_FALSE(nav.RefreshIfChanged());
  EXPECT_EQ(1u, nav.Listing().At(2)->markSeq);
  Remove("two.txt");
  EXPECT_TRUE(nav.RefreshIfChanged());
  EXPECT_EQ((Names{"..", "one.txt"}), NamesOf(nav.Listing()));
  EXPECT_EQ(0u, nav.Listing().At(2)->markSeq);
}

TEST_F(Navigation, EnteringADirectoryOfAListFileAsksFirst) {
  MakeDir("target");
  MakeFile("list.tfl", "[TovakListFile]  <" + root_ + ">\r\ntarget\r\n");
  ListingNavigator nav = Make();
  ASSERT_TRUE(nav.ChangeDirectory(At("list.tfl").c_str(), true, true, false));
  PutCursorOn(nav, "target");
  // The navigator asks before leaving the list file for a directory it names; a Cancel reply keeps
  // it where it is.
  AnswerWith(IDCANCEL);
  EXPECT_FALSE(nav.EnterEntry());
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("カレントディレクトリ変更確認", Boxes()[0].caption);
  EXPECT_EQ("指定のディレクトリ／圧縮ファイルに移ります\n\n" + At("target"), Boxes()[0].text);
  AnswerWith(IDOK);
  // With OK it enters the directory and clears the list-file path.
  ASSERT_TRUE(nav.EnterEntry());
  EXPECT_EQ(At("target"), std::string(nav.CurrentDirectory()));
  EXPECT_EQ("", std::string(nav.ListFilePath()));
}

TEST_F(Navigation, ToggleTurnsBothSwitchesTogether) {
  ListingNavigator nav = Make();
  ASSERT_TRUE(nav.ChangeDirectory(root_.c_str(), true, true, false));
  // Starting from system on and hidden off, one toggle turns both off and a second turns both on.
  nav.SetShowSystemHidden(true, false);
  ASSERT_TRUE(nav.ToggleSystemHidden());
  EXPECT_FALSE(nav.ShowSystem());
  EXPECT_FALSE(nav.ShowHidden());
  ASSERT_TRUE(nav.ToggleSystemHidden());
  EXPECT_TRUE(nav.ShowSystem());
  EXPECT_TRUE(nav.ShowHidden());
}

TEST_F(Navigation, ResortKeepsTheCursorOnTheSameName) {
  for (const char* f : {"a", "b", "c", "d"}) MakeFile(f);
  ListingNavigator nav = Make();
  ASSERT_TRUE(nav.ChangeDirectory(root_.c_str(), true, true, false));
  PutCursorOn(nav, "b");
  // Toggling the order gives names in descending order while the parent stays first.
  ASSERT_TRUE(ApplySortCommand(CmdSortToggleOrder, &nav.Sort()));
  nav.Resort(true);
  EXPECT_EQ((Names{"..", "d", "c", "b", "a"}), NamesOf(nav.Listing()));
  EXPECT_EQ("b", CursorName(nav));
  nav.Resort(false);
  EXPECT_EQ("b", CursorName(nav)) << "sorting the same order again moves nothing";
}

TEST_F(Navigation, DriveChangesReportAbsentDrivesAndLostDirectories) {
  ListingNavigator nav = Make();
  ASSERT_TRUE(nav.ChangeDirectory(root_.c_str(), true, true, false));
  char absent = 0;
  // Looks for a letter from Q to Y with no drive behind it; the test fails when all of them are
  // taken.
  for (char c = 'Q'; c <= 'Y' && !absent; ++c)
    if (GetDriveTypeA((std::string(1, c) + ":\\").c_str()) == DRIVE_NO_ROOT_DIR) absent = c;
  ASSERT_NE(0, absent);
  // Changing to the absent drive fails with one box and keeps the current directory.
  EXPECT_FALSE(nav.ChangeDrive(absent, true, true));
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ(std::string("ﾄﾞﾗｲﾌﾞ  ") + absent + ": は接続されていません", Boxes()[0].text);
  EXPECT_EQ(root_, std::string(nav.CurrentDirectory()));

  const char letter = root_[0];
  // The drive's remembered directory is set to a path that never existed, so the change falls back
  // to the root, reports that, and still succeeds.
  SetDriveLastDirectory(letter, At("vanished").c_str());
  Boxes().clear();
  ASSERT_TRUE(nav.ChangeDrive(letter, true, true));
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("ドライブエラー", Boxes()[0].caption);
  EXPECT_EQ("以前のディレクトリ " + At("vanished") + " にアクセスできません。\nルートディレクトリ " + letter +
                ":\\ に変更します",
            Boxes()[0].text);
  EXPECT_EQ(std::string(1, letter) + ":\\", std::string(nav.CurrentDirectory()));
  // The remembered directory for the drive follows the new current one, the root.
  EXPECT_STREQ(nav.CurrentDirectory(), DriveLastDirectory(letter));
}

}  // namespace

namespace {

TEST_F(Navigation, StartsInTheGivenDirectoryOrAtTheWindowsDrive) {
  MakeDir("Start");
  ListingNavigator given = Make();
  // Start accepts a path with a trailing separator and reports the directory without it.
  ASSERT_TRUE(given.Start(At("Start\\").c_str()));
  EXPECT_EQ(At("Start"), std::string(given.CurrentDirectory())) << "the system's spelling";
  ListingNavigator fallback = Make();
  // A missing start directory falls back, with no box, to the root of the drive holding the
  // Windows directory, its first three characters such as "C:\\".
  ASSERT_TRUE(fallback.Start(At("absent").c_str()));
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, sizeof windows);
  EXPECT_EQ(std::string(windows, 3), std::string(fallback.CurrentDirectory()));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Navigation, SetNameWithLookUpTakesTheShortNameOrNone) {
  MakeFile("a long file name.text");
  FileEntry e;
  SetNameLookingUp(e, At("a long file name.text").c_str());
  // The drive must give a short form for this long name, while a missing file leaves shortName
  // empty.
  EXPECT_NE("", std::string(e.shortName));
  EXPECT_EQ("text", std::string(e.Extension()));
  SetNameLookingUp(e, At("missing.txt").c_str());
  EXPECT_EQ("", std::string(e.shortName));
}

}  // namespace

namespace {

// A bare drive ("T:", as typed, on the command line or in the default number jumps) leads to
// the drive's current directory: the listing shown is that directory, the one the window then
// works in, for the change of directory and for the start alike.
TEST_F(Navigation, ABareDriveListsTheDirectoryItMakesCurrent) {
  MakeDir("deep");
  MakeFile("deep\\marker.txt");
  // The drive letter and a colon with no separator, as a user would type it.
  const std::string bare = std::string(1, root_[0]) + ":";
  struct Case {
    const char* name;
    std::function<bool(ListingNavigator&)> go;
  };
  const Case cases[] = {
      {"change_directory", [&](ListingNavigator& nav) { return nav.ChangeDirectory(bare.c_str(), true, true, false); }},
      {"start", [&](ListingNavigator& nav) { return nav.Start(bare.c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListingNavigator nav = Make();
    // Making deep the process's current directory also makes it that drive's current directory,
    // which the bare drive resolves to; TearDown moves the process away again.
    ASSERT_TRUE(SetCurrentDirectoryA(At("deep").c_str()));
    ASSERT_TRUE(c.go(nav));
    char process[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof process, process);
    // Both ways must land in deep: the process's current directory, the navigator's and the
    // listing's path all agree, and deep's marker file is listed.
    EXPECT_EQ(std::string(process), std::string(nav.CurrentDirectory()));
    EXPECT_EQ(std::string(nav.CurrentDirectory()), std::string(nav.Listing().path)) << "shown and worked-in differ";
    const Names names = NamesOf(nav.Listing());
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "marker.txt"));
  }
}

}  // namespace
