// The six settings dialogs driven as a user would: what is changed on screen reaches exactly
// the settings it names on OK, nothing on Cancel, and the dialogs show the values they edit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/sjis.h"
#include "filer/app/settings_dialog_ids.h"
#include "tests/shared/screenshot.h"
#include "tests/win/setdlg/settings_dialog_run.h"

namespace {

using setdlg_test::DialogRun;
using setdlg_test::Input;
using setdlg_test::SameBytes;

// Copy takes a plain C string so the expect lambdas can pass literals to the bounded copy.
void Copy(char* field, size_t size, const char* text) { sjis::CopyBounded(field, size, text); }

struct EditCase {
  const char* name;
  int command;
  std::vector<Input> inputs;
  void (*expect)(Settings* s);  // the changes the inputs stand for, on the defaults
};

// Defaults these cases start from: ToolBar 1, InfoWinType 0, DriveIcon 0, Cylindrical 1,
// SaveStatus 1, FileLenAuto 1, ChkDelDir 1, Ren_woExt 1, OW_Method 5, DelDefKey 0,
// DefEditSingle 1, EditBlankMeth 2, DefDirInput 0; other flags named here 0.
const EditCase kEditCases[] = {
    {"WindowBarsInfoAndStart", 0xBC03,
     {{IDC_SETWIN_TOOLBAR, nullptr},
      {IDC_SETWIN_INFO_TYPE + 1, nullptr},
      {IDC_SETWIN_MAXIMIZE, nullptr},
      {IDC_SETWIN_DRIVE_ICON + 1, nullptr},
      {IDC_SETWIN_INFO_AWATCH, nullptr}},
     [](Settings* s) {
       // Clicking a checkbox whose default is 1 clears it, and clicking one whose default is 0
       // sets it.
       s->ToolBar = 0;
       // A radio button at offset n from its group's first id stores n: INFO_TYPE + 1 stores 1.
       s->InfoWinType = 1;
       s->WindowMaximize = 1;
       s->DriveIcon = 1;
       s->InfoAWatch = 1;
     }},
    {"WindowCursorAndHiddenInfo", 0xBC03,
     {{IDC_SETWIN_CYLINDRICAL, nullptr}, {IDC_SETWIN_INFO_TYPE + 2, nullptr}, {IDC_SETWIN_SAVE_STATUS, nullptr}},
     [](Settings* s) {
       s->Cylindrical = 0;
       s->InfoWinType = 2;
       s->SaveStatus = 0;
     }},
    {"FileViewColumnsWidthsMark", 0xBC04,
     {{IDC_SETVIEW_SIZE, nullptr},
      {IDC_SETVIEW_HIDDEN, nullptr},
      {IDC_SETVIEW_ARCHIVE_PATH + 2, nullptr},
      {IDC_SETVIEW_HEAD_LEN, "20"},
      {IDC_SETVIEW_DIR_END_MARK, "/"}},
     [](Settings* s) {
       s->FileSize = 1;
       s->FileHidden = 1;
       s->ShowLogName = 2;
       // The typed text "20" is stored as the number 20.
       s->FileHeadLen = 20;
       Copy(s->DirEndMark, sizeof s->DirEndMark, "/");
     }},
    {"FileViewListPathAndLimits", 0xBC04,
     {{IDC_SETVIEW_LIST_FULL_PATH, nullptr},
      {IDC_SETVIEW_EXT_LEN, " 6 "},
      {IDC_SETVIEW_DIR_LEN, "255"},
      {IDC_SETVIEW_LEN_AUTO, nullptr},
      {IDC_SETVIEW_DIR_END_MARK, ""}},
     [](Settings* s) {
       s->ShowPackName = 1;
       // " 6 " with blanks around it is accepted and stored as 6.
       s->FileExtLen = 6;
       // 255 is the top of the accepted range and is stored as typed.
       s->LogDirLen = 255;
       s->FileLenAuto = 0;
       // An emptied text field stores an empty string.
       s->DirEndMark[0] = '\0';
     }},
    {"FileOperationOverwriteDelete", 0xBC01,
     {{IDC_SETOP_OW_METHOD + 6, nullptr},
      {IDC_SETOP_DEL_DEF_KEY + 1, nullptr},
      {IDC_SETOP_CHK_DEL_DIR, nullptr},
      {IDC_SETOP_PACK_STAT + 2, nullptr}},
     [](Settings* s) {
       // Overwrite buttons store 4 plus their offset: +6 stores 10 here, +0 stores 4 below, and +3
       // stands for 7 in the display test.
       s->OW_Method = 10;
       s->DelDefKey = 1;
       s->ChkDelDir = 0;
       // Buttons of this group store offset times 0x10: +2 gives 0x20, and +1 gives 0x10 below.
       s->PackStatDlg = 0x20;
     }},
    {"FileOperationKeepRenameShow", 0xBC01,
     {{IDC_SETOP_OW_METHOD + 0, nullptr},
      {IDC_SETOP_DEL_METHOD + 1, nullptr},
      {IDC_SETOP_REN_WO_EXT, nullptr},
      {IDC_SETOP_PACK_STAT + 1, nullptr},
      {IDC_SETOP_SAME_2SEC, nullptr}},
     [](Settings* s) {
       s->OW_Method = 4;
       s->DelMethod = 1;
       s->Ren_woExt = 0;
       s->PackStatDlg = 0x10;
       s->Same2Sec = 1;
     }},
    {"PathInputTempCursor", 0xBC02,
     {{IDC_SETPATH_DIR_INPUT + 4, nullptr},
      {IDC_SETPATH_TEMP_DIR, "T:\\temp\\表示"},
      {IDC_SETPATH_KEEP_CUR_POS, nullptr},
      {IDC_SETPATH_NETRES_POS, nullptr}},
     [](Settings* s) {
       s->DefDirInput = 4;
       Copy(s->TempDir, sizeof s->TempDir, "T:\\temp\\表示");
       s->KeepCurPos = 1;
       s->NetResPos = 1;
     }},
    {"PathListFileAndTree", 0xBC02,
     {{IDC_SETPATH_TFL_EXCL_DIR, ""},
      {IDC_SETPATH_TFL_SAVE_EXCL, nullptr},
      {IDC_SETPATH_TREE_LZH, nullptr},
      {IDC_SETPATH_DIR_INPUT + 1, nullptr}},
     [](Settings* s) {
       // Clearing the field stores an empty string in place of the default "T:\prog\".
       s->TflExclDir[0] = '\0';
       s->TflSaveExcl = 1;
       s->TreeLZH = 1;
       s->DefDirInput = 1;
     }},
    {"ViewerProgramAndOptions", 0xBC06,
     {{IDC_SETVE_VIEWER_FILE, "T:\\bin\\view.exe"},
      {IDC_SETVE_VIEWER_OPTI, "/r"},
      {IDC_SETVE_BLANK_METH + 0, nullptr},
      {IDC_SETVE_VIEW_MULTI, nullptr}},
     [](Settings* s) {
       Copy(s->ViewerFile, sizeof s->ViewerFile, "T:\\bin\\view.exe");
       Copy(s->ViewerOpti, sizeof s->ViewerOpti, "/r");
       s->EditBlankMeth = 0;
       s->DefViewMulti = 1;
     }},
    {"EditorProgramAndOptions", 0xBC06,
     {{IDC_SETVE_EDITOR_FILE, "T:\\表示\\edit.exe"},
      {IDC_SETVE_EDITOR_OPTI, "-n"},
      {IDC_SETVE_EDIT_SINGLE, nullptr},
      {IDC_SETVE_BLANK_METH + 1, nullptr},
      {IDC_SETVE_EDIT_RET, nullptr}},
     [](Settings* s) {
       // A path with double-byte characters is stored intact.
       Copy(s->EditorFile, sizeof s->EditorFile, "T:\\表示\\edit.exe");
       Copy(s->EditorOpti, sizeof s->EditorOpti, "-n");
       s->DefEditSingle = 0;
       s->EditBlankMeth = 1;
       s->DefEditRet = 1;
     }},
    {"NumberJumpFirstAndLast", 0xBC23,
     {{IDC_SETNUM_DIR + 0, "T:\\one"}, {IDC_SETNUM_DIR + 8, "T:\\nine\\表示"}, {IDC_SETNUM_DIR + 4, ""}},
     [](Settings* s) {
       // IDC_SETNUM_DIR + n edits NumDir(n + 1): +0 is NumDir1, +8 is NumDir9, and +4 is NumDir5.
       Copy(s->NumDir1, sizeof s->NumDir1, "T:\\one");
       Copy(s->NumDir9, sizeof s->NumDir9, "T:\\nine\\表示");
       s->NumDir5[0] = '\0';
     }},
    {"LibrariesAndExtensions", 0xBC3F,
     {{IDC_SETDLL_USE + 4, nullptr}, {IDC_SETDLL_USE + 8, nullptr}, {IDC_SETDLL_EXT + 3, "TAR;TGZ"},
      {IDC_SETDLL_EXT + 0, ""}},
     [](Settings* s) {
       // USE + 4 is the Tar switch and USE + 8 the Knj switch; EXT + 3 is Ext_Tar and EXT + 0 is
       // Ext_Lha.
       s->UseDll_Tar = 0;
       s->UseDll_Knj = 0;
       Copy(s->Ext_Tar, sizeof s->Ext_Tar, "TAR;TGZ");
       s->Ext_Lha[0] = '\0';
     }},
};

class SettingsEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(SettingsEdit, OkStoresExactlyTheChangesMade) {
  const EditCase& c = GetParam();
  DialogRun run(c.command);
  for (const Input& input : c.inputs) run.Do(input);
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_TRUE(run.ok);
  // The expected record is the defaults plus the case's changes, and the whole-record byte compare
  // also catches a change to any setting the case did not name.
  Settings expected = run.before;
  c.expect(&expected);
  EXPECT_TRUE(SameBytes(expected, run.settings)) << "another setting changed, or one did not";
}

// Even after every input has been made on screen, Cancel must report false and leave each byte of
// the record as it was.
TEST_P(SettingsEdit, CancelKeepsEverything) {
  const EditCase& c = GetParam();
  DialogRun run(c.command);
  for (const Input& input : c.inputs) run.Do(input);
  ASSERT_TRUE(run.Close(IDCANCEL));
  EXPECT_FALSE(run.ok);
  EXPECT_TRUE(SameBytes(run.before, run.settings));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SettingsEdit, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

struct DialogCase {
  int command;
  const char* templateName;
  const char* title;
};

const DialogCase kDialogs[] = {
    {0xBC01, "DialogSetFileOperation", "ファイル操作設定"},
    {0xBC02, "DialogSetPathOperation", "パス操作設定"},
    {0xBC03, "DialogSetWindow", "ウインドウ表示設定"},
    {0xBC04, "DialogSetFileView", "ファイル表示設定"},
    {0xBC06, "DialogSetViewerEditor", "ビュワー／エディター設定"},
    {0xBC23, "DialogSetNumJump", "ナンバージャンプ設定"},
    {0xBC3F, "DialogSetUseDll", "圧縮／解凍 DLL の設定"},
};

class EachDialog : public ::testing::TestWithParam<DialogCase> {};

// Every control takes its value from the record and gives the same value back: OK without a
// change leaves every byte as it was, for the defaults and for a record where each flag is
// the other way round.
TEST_P(EachDialog, OkWithoutChangesKeepsEveryValue) {
  // The same dialog runs twice, once on the defaults and once on the altered record.
  for (bool inverted : {false, true}) {
    DialogRun run(GetParam().command);
    if (inverted) {
      Settings& s = run.before;
      // Logical not turns each flag into the other of 0 and 1.
      for (uint8_t* flag : {&s.ToolBar, &s.MenuTop, &s.FileHidden, &s.FileSize, &s.ChkDelDir, &s.OW_Next,
                            &s.DelMethod, &s.PathHistAll, &s.KeepCurPos, &s.DefViewRet, &s.DefEditSingle,
                            &s.Cylindrical, &s.TflSaveExcl, &s.TreeLZH, &s.InfoWatch})
        *flag = !*flag;
      // These radio and number values differ from the defaults, so that a control which wrote back
      // a fixed value would be caught.
      s.InfoWinType = 1;
      s.OW_Method = 9;
      s.DelDefKey = 2;
      s.PackStatDlg = 0x10;
      s.EditBlankMeth = 0;
      s.DefDirInput = 3;
      s.ShowLogName = 1;
      s.FileHeadLen = 30;
      Copy(s.NumDir4, sizeof s.NumDir4, "T:\\表示\\四");
      Copy(s.ViewerOpti, sizeof s.ViewerOpti, "-x 表示");
      // settings was copied from before when run was built, so it must be copied again after
      // before is changed.
      run.settings = s;
    }
    ASSERT_TRUE(run.Close(IDOK));
    EXPECT_TRUE(run.ok);
    EXPECT_TRUE(SameBytes(run.before, run.settings)) << (inverted ? "inverted record" : "defaults");
  }
}

TEST_P(EachDialog, HasTheMenuTitleAndIsDrawnForTheScreenshot) {
  const DialogCase& c = GetParam();
  DialogRun run(c.command);
  std::string title, shot;
  run.Then([&] {
    char text[128] = {};
    GetWindowTextA(run.dialog, text, sizeof text);
    title = text;
    // The screenshot is taken while the dialog is up inside its modal loop.
    shot = test_screenshot::Save(run.dialog, std::string("settings_") + c.templateName);
    return true;
  });
  ASSERT_TRUE(run.Close(IDCANCEL));
  EXPECT_EQ(c.title, title);
  // A non-empty screenshot path is required only when this environment variable is set.
  if (std::getenv("TOVAK_BUILD_DIR")) {
    EXPECT_FALSE(shot.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(All, EachDialog, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.templateName; });

TEST(SettingsDialogs, ShowTheValuesOfTheRecord) {
  DialogRun run(0xBC01);
  run.before.OW_Method = 7;
  run.before.DelDefKey = 2;
  run.before.PackStatDlg = 0x20;
  // As in the inverted run, the changed before is copied into the record the dialog edits.
  run.settings = run.before;
  UINT rename = 0, keep = 0, deleteDefault = 0, hide = 0;
  run.Then([&] {
    // OW_Method 7 should check the button at offset 3 (7 − 4), and not the one at offset 0.
    rename = IsDlgButtonChecked(run.dialog, IDC_SETOP_OW_METHOD + 3);
    keep = IsDlgButtonChecked(run.dialog, IDC_SETOP_OW_METHOD + 0);
    // DelDefKey 2 checks the button at offset 2, and PackStatDlg 0x20 checks PACK_STAT + 2.
    deleteDefault = IsDlgButtonChecked(run.dialog, IDC_SETOP_DEL_DEF_KEY + 2);
    hide = IsDlgButtonChecked(run.dialog, IDC_SETOP_PACK_STAT + 2);
    return true;
  });
  ASSERT_TRUE(run.Close(IDCANCEL));
  EXPECT_EQ(UINT(BST_CHECKED), rename);
  EXPECT_EQ(UINT(BST_UNCHECKED), keep);
  EXPECT_EQ(UINT(BST_CHECKED), deleteDefault);
  EXPECT_EQ(UINT(BST_CHECKED), hide);

  DialogRun view(0xBC04);
  std::string headLen, mark;
  view.Then([&] {
    headLen = view.Text(IDC_SETVIEW_HEAD_LEN);
    mark = view.Text(IDC_SETVIEW_DIR_END_MARK);
    return true;
  });
  ASSERT_TRUE(view.Close(IDCANCEL));
  // The defaults are shown as text: a head length of 14 and the mark "-".
  EXPECT_EQ("14", headLen);
  EXPECT_EQ("-", mark);
}

// A value no button stands for checks none, and OK keeps it.
TEST(SettingsDialogs, RadioValueWithoutAButtonIsKept) {
  DialogRun run(0xBC03);
  // 7 lies outside the three buttons at offsets 0 to 2.
  run.before.InfoWinType = 7;
  run.settings = run.before;
  bool anyChecked = true;
  run.Then([&] {
    anyChecked = false;
    for (int i = 0; i < 3; ++i) anyChecked |= IsDlgButtonChecked(run.dialog, IDC_SETWIN_INFO_TYPE + i) == BST_CHECKED;
    return true;
  });
  ASSERT_TRUE(run.Close(IDOK));
  EXPECT_FALSE(anyChecked);
  // OK must leave the unmatched value in place rather than overwrite it from the unchecked
  // buttons.
  EXPECT_EQ(7, run.settings.InfoWinType);
}

TEST(SettingsDialogs, CommandWithoutADialogHereShowsNothing) {
  Settings settings = setdlg_test::Defaults();
  // For these two command ids RunSettingsDialog returns false without showing a dialog; no script
  // is running here, so a dialog that opened would not be closed.
  EXPECT_FALSE(RunSettingsDialog(nullptr, 0xBC05, &settings));
  EXPECT_FALSE(RunSettingsDialog(nullptr, 0xBC08, &settings));
}

}  // namespace
