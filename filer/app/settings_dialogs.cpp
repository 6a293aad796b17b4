/*
 * Describes each settings page as a row table and maps menu commands to pages. RunSettingsDialog
 * finds the command in kPages and runs SettingsPageDlg on the matching table against the caller's
 * Settings record, which that dialog reads at start and writes only when OK passes its number
 * checks. Each row's control identifier must exist in the named template and each SETTING_FIELD
 * must name a field whose width LoadValue and StoreValue handle. Row order sets the order of
 * loading, storing and of the number checks.
 */
#include "filer/app/settings_dialogs.h"

#include <cstddef>
#include <iterator>

#include "core/settings_record.h"
#include "filer/app/settings_binding.h"
#include "filer/app/settings_dialog_ids.h"

namespace {

// Radio rows using kIndex store the button's position, e.g. the third button of
// IDC_SETWIN_INFO_TYPE (1112) stores 2.
const int* const kIndex = kSettingIndexValues;
// OW_Method holds the overwrite method codes 4 (keep) to 10 (number the existing file).
const int kOverwriteMethods[] = {4, 5, 6, 7, 8, 9, 10};
// PackStatDlg: the libraries' own choice, 0x10 show the progress, 0x20 hide it.
const int kPackStatus[] = {0, 0x10, 0x20};

// Check rows store 1 or 0; the two radio counts match the button counts noted in
// settings_dialog_ids.h.
const SettingBinding kWindowRows[] = {
    BindCheck(IDC_SETWIN_MENU_TOP, SETTING_FIELD(MenuTop)),
    BindCheck(IDC_SETWIN_MENU_SYS, SETTING_FIELD(MenuSys)),
    BindCheck(IDC_SETWIN_TOOLBAR, SETTING_FIELD(ToolBar)),
    BindCheck(IDC_SETWIN_TIP_HELP, SETTING_FIELD(TipHelp)),
    BindCheck(IDC_SETWIN_DRIVEBAR, SETTING_FIELD(DriveBar)),
    BindRadio(IDC_SETWIN_DRIVE_ICON, SETTING_FIELD(DriveIcon), 2, kIndex),
    BindRadio(IDC_SETWIN_INFO_TYPE, SETTING_FIELD(InfoWinType), 3, kIndex),
    BindCheck(IDC_SETWIN_INFO_WATCH, SETTING_FIELD(InfoWatch)),
    BindCheck(IDC_SETWIN_INFO_AWATCH, SETTING_FIELD(InfoAWatch)),
    BindCheck(IDC_SETWIN_INFO_MEMBAT, SETTING_FIELD(InfoMemBat)),
    BindCheck(IDC_SETWIN_INFO_SYSHID, SETTING_FIELD(InfoSysHid)),
    BindCheck(IDC_SETWIN_SCROLL_HALF, SETTING_FIELD(ScrollHalf)),
    BindCheck(IDC_SETWIN_TREE_SCROLL_HALF, SETTING_FIELD(TreeScrollHalf)),
    BindCheck(IDC_SETWIN_CYLINDRICAL, SETTING_FIELD(Cylindrical)),
    BindCheck(IDC_SETWIN_MAXIMIZE, SETTING_FIELD(WindowMaximize)),
    BindCheck(IDC_SETWIN_SAVE_STATUS, SETTING_FIELD(SaveStatus)),
};

// The only page with number rows, so the only one whose OK can be refused; bad widths are reported
// in row order, the name width first.
const SettingBinding kFileViewRows[] = {
    BindCheck(IDC_SETVIEW_SIZE, SETTING_FIELD(FileSize)),
    BindCheck(IDC_SETVIEW_ATTR, SETTING_FIELD(FileAttr)),
    BindCheck(IDC_SETVIEW_DATE, SETTING_FIELD(FileDate)),
    BindCheck(IDC_SETVIEW_TIME, SETTING_FIELD(FileTime)),
    BindCheck(IDC_SETVIEW_DATE_C, SETTING_FIELD(FileDateC)),
    BindCheck(IDC_SETVIEW_TIME_C, SETTING_FIELD(FileTimeC)),
    BindCheck(IDC_SETVIEW_DATE_A, SETTING_FIELD(FileDateA)),
    BindCheck(IDC_SETVIEW_TIME_A, SETTING_FIELD(FileTimeA)),
    BindCheck(IDC_SETVIEW_PREC, SETTING_FIELD(FilePrec)),
    BindCheck(IDC_SETVIEW_HIDDEN, SETTING_FIELD(FileHidden)),
    BindCheck(IDC_SETVIEW_SYSTEM, SETTING_FIELD(FileSystem)),
    BindCheck(IDC_SETVIEW_LEN_AUTO, SETTING_FIELD(FileLenAuto)),
    BindCheck(IDC_SETVIEW_EXT_SEPARATE, SETTING_FIELD(ExtSeparate)),
    // The list keeps at least 8 name and 3 extension columns whatever is set.
    BindNumber(IDC_SETVIEW_HEAD_LEN, SETTING_FIELD(FileHeadLen), 8, 255, "ファイル名の幅"),
    BindNumber(IDC_SETVIEW_EXT_LEN, SETTING_FIELD(FileExtLen), 3, 255, "拡張子の幅"),
    BindNumber(IDC_SETVIEW_DIR_LEN, SETTING_FIELD(LogDirLen), 1, 255, "ディレクトリの幅"),
    BindText(IDC_SETVIEW_DIR_END_MARK, SETTING_FIELD(DirEndMark)),
    BindCheck(IDC_SETVIEW_MARK_DIREC, SETTING_FIELD(MarkDirec)),
    BindRadio(IDC_SETVIEW_ARCHIVE_PATH, SETTING_FIELD(ShowLogName), 3, kIndex),
    BindCheck(IDC_SETVIEW_LIST_FULL_PATH, SETTING_FIELD(ShowPackName)),
};

// Each radio count here equals the length of the value array it uses: 3 and 2 over kIndex, 7 over
// kOverwriteMethods, 3 over kPackStatus.
const SettingBinding kFileOperationRows[] = {
    BindCheck(IDC_SETOP_CHK_DEL_DIR, SETTING_FIELD(ChkDelDir)),
    BindCheck(IDC_SETOP_CHK_DEL_SYS, SETTING_FIELD(ChkDelSys)),
    BindRadio(IDC_SETOP_DEL_DEF_KEY, SETTING_FIELD(DelDefKey), 3, kIndex),
    BindRadio(IDC_SETOP_DEL_METHOD, SETTING_FIELD(DelMethod), 2, kIndex),
    BindCheck(IDC_SETOP_DEL_NEXT, SETTING_FIELD(DelNext)),
    BindCheck(IDC_SETOP_CHECK_MOVE, SETTING_FIELD(CheckMove)),
    BindCheck(IDC_SETOP_SAME_2SEC, SETTING_FIELD(Same2Sec)),
    BindCheck(IDC_SETOP_CLR_RDO_CD, SETTING_FIELD(ClrRDO_CD)),
    BindCheck(IDC_SETOP_CPY_ATTR_ARCH, SETTING_FIELD(CpyAttrArch)),
    BindCheck(IDC_SETOP_OW_CHECK, SETTING_FIELD(OW_Check)),
    BindRadio(IDC_SETOP_OW_METHOD, SETTING_FIELD(OW_Method), 7, kOverwriteMethods),
    BindCheck(IDC_SETOP_OW_NEXT, SETTING_FIELD(OW_Next)),
    BindCheck(IDC_SETOP_REN_WO_EXT, SETTING_FIELD(Ren_woExt)),
    BindCheck(IDC_SETOP_MSG_EDIT_PACKED, SETTING_FIELD(MsgEditPacked)),
    BindCheck(IDC_SETOP_CHK_PACKED_EXE, SETTING_FIELD(ChkPackedExe)),
    BindRadio(IDC_SETOP_PACK_STAT, SETTING_FIELD(PackStatDlg), 3, kPackStatus),
};

// Each browse row targets the edit of the text row just above it, so the chosen directory lands in
// the control that TransferOut copies into TempDir or TflExclDir.
const SettingBinding kPathOperationRows[] = {
    BindCheck(IDC_SETPATH_HIST_ALL, SETTING_FIELD(PathHistAll)),
    BindRadio(IDC_SETPATH_DIR_INPUT, SETTING_FIELD(DefDirInput), 5, kIndex),
    BindCheck(IDC_SETPATH_BROWSE_BY_TREE, SETTING_FIELD(BrowseByTree)),
    BindCheck(IDC_SETPATH_KEEP_CUR_POS, SETTING_FIELD(KeepCurPos)),
    BindCheck(IDC_SETPATH_NOT_KEEP_CUR, SETTING_FIELD(NotKeepCur)),
    BindCheck(IDC_SETPATH_UPDATE_CHECK, SETTING_FIELD(UpdateCheck)),
    BindCheck(IDC_SETPATH_TREE_LZH, SETTING_FIELD(TreeLZH)),
    BindText(IDC_SETPATH_TEMP_DIR, SETTING_FIELD(TempDir)),
    BindBrowseDir(IDC_SETPATH_TEMP_DIR_BROWSE, IDC_SETPATH_TEMP_DIR),
    BindCheck(IDC_SETPATH_TFL_SAVE_EXCL, SETTING_FIELD(TflSaveExcl)),
    BindText(IDC_SETPATH_TFL_EXCL_DIR, SETTING_FIELD(TflExclDir)),
    BindBrowseDir(IDC_SETPATH_TFL_EXCL_DIR_BROWSE, IDC_SETPATH_TFL_EXCL_DIR),
    BindCheck(IDC_SETPATH_BROWSE_POS, SETTING_FIELD(BrowsePos)),
    BindCheck(IDC_SETPATH_TREE_POS, SETTING_FIELD(TreePos)),
    BindCheck(IDC_SETPATH_NETRES_POS, SETTING_FIELD(NetResPos)),
};

// Browse rows open the program chooser, whose choice fills the viewer or editor path edit; the
// option edits have no browse row.
const SettingBinding kViewerEditorRows[] = {
    BindText(IDC_SETVE_VIEWER_FILE, SETTING_FIELD(ViewerFile)),
    BindBrowseFile(IDC_SETVE_VIEWER_BROWSE, IDC_SETVE_VIEWER_FILE),
    BindText(IDC_SETVE_VIEWER_OPTI, SETTING_FIELD(ViewerOpti)),
    BindCheck(IDC_SETVE_VIEW_RET, SETTING_FIELD(DefViewRet)),
    BindCheck(IDC_SETVE_VIEW_SINGLE, SETTING_FIELD(DefViewSingle)),
    BindCheck(IDC_SETVE_VIEW_MULTI, SETTING_FIELD(DefViewMulti)),
    BindText(IDC_SETVE_EDITOR_FILE, SETTING_FIELD(EditorFile)),
    BindBrowseFile(IDC_SETVE_EDITOR_BROWSE, IDC_SETVE_EDITOR_FILE),
    BindText(IDC_SETVE_EDITOR_OPTI, SETTING_FIELD(EditorOpti)),
    BindCheck(IDC_SETVE_EDIT_RET, SETTING_FIELD(DefEditRet)),
    BindCheck(IDC_SETVE_EDIT_SINGLE, SETTING_FIELD(DefEditSingle)),
    BindCheck(IDC_SETVE_EDIT_MULTI, SETTING_FIELD(DefEditMulti)),
    BindRadio(IDC_SETVE_BLANK_METH, SETTING_FIELD(EditBlankMeth), 3, kIndex),
};

// Makes the two rows of number-jump directory n; for n = 3 the text row binds 1603 to NumDir3 and
// the browse row 1613 targets 1603.
#define NUMBER_JUMP_ROWS(n)                                                   \
  BindText(IDC_SETNUM_DIR + (n)-1, SETTING_FIELD(NumDir##n)),                 \
      BindBrowseDir(IDC_SETNUM_BROWSE + (n)-1, IDC_SETNUM_DIR + (n)-1)
// Nine directories, eighteen rows, using identifiers 1601 to 1609 and 1611 to 1619.
const SettingBinding kNumberJumpRows[] = {
    NUMBER_JUMP_ROWS(1), NUMBER_JUMP_ROWS(2), NUMBER_JUMP_ROWS(3), NUMBER_JUMP_ROWS(4), NUMBER_JUMP_ROWS(5),
    NUMBER_JUMP_ROWS(6), NUMBER_JUMP_ROWS(7), NUMBER_JUMP_ROWS(8), NUMBER_JUMP_ROWS(9),
};
#undef NUMBER_JUMP_ROWS

// Which archiver libraries are loaded and which extensions make an archive of each format.
const SettingBinding kLibraryRows[] = {
    BindCheck(IDC_SETDLL_USE + 0, SETTING_FIELD(UseDll_Lha)), BindCheck(IDC_SETDLL_USE + 1, SETTING_FIELD(UseDll_Zip)),
    BindCheck(IDC_SETDLL_USE + 2, SETTING_FIELD(UseDll_IZp)), BindCheck(IDC_SETDLL_USE + 3, SETTING_FIELD(UseDll_Arj)),
    BindCheck(IDC_SETDLL_USE + 4, SETTING_FIELD(UseDll_Tar)), BindCheck(IDC_SETDLL_USE + 5, SETTING_FIELD(UseDll_Cab)),
    BindCheck(IDC_SETDLL_USE + 6, SETTING_FIELD(UseDll_Rar)), BindCheck(IDC_SETDLL_USE + 7, SETTING_FIELD(UseDll_Ish)),
    BindCheck(IDC_SETDLL_USE + 8, SETTING_FIELD(UseDll_Knj)),
    BindText(IDC_SETDLL_EXT + 0, SETTING_FIELD(Ext_Lha)),    BindText(IDC_SETDLL_EXT + 1, SETTING_FIELD(Ext_Zip)),
    BindText(IDC_SETDLL_EXT + 2, SETTING_FIELD(Ext_Arj)),    BindText(IDC_SETDLL_EXT + 3, SETTING_FIELD(Ext_Tar)),
    BindText(IDC_SETDLL_EXT + 4, SETTING_FIELD(Ext_Cab)),    BindText(IDC_SETDLL_EXT + 5, SETTING_FIELD(Ext_Rar)),
};

// N is deduced from the array, so a page's row count always follows its table.
template <size_t N>
constexpr SettingsPage Page(const char* templateName, const SettingBinding (&rows)[N]) {
  return {templateName, rows, N};
}

// Pairs a menu command with its page; the command values are compared with the id
// RunSettingsDialog receives.
struct CommandPage {
  int command;
  SettingsPage page;
};

// Seven pages; a command listed twice would only ever reach its first entry, since the lookup
// stops at the first match.
const CommandPage kPages[] = {
    {0xBC01, Page("DialogSetFileOperation", kFileOperationRows)},
    {0xBC02, Page("DialogSetPathOperation", kPathOperationRows)},
    {0xBC03, Page("DialogSetWindow", kWindowRows)},
    {0xBC04, Page("DialogSetFileView", kFileViewRows)},
    {0xBC06, Page("DialogSetViewerEditor", kViewerEditorRows)},
    {0xBC23, Page("DialogSetNumJump", kNumberJumpRows)},
    {0xBC3F, Page("DialogSetUseDll", kLibraryRows)},
};

}  // namespace

// Returns true only when the command has a page, the dialog was created and it ended with IDOK; an
// unknown command opens nothing and returns false, leaving settings untouched.
bool RunSettingsDialog(W_Win* parent, int command, Settings* settings) {
  for (const CommandPage& entry : kPages) {
    if (entry.command != command) continue;
    SettingsPageDlg dialog(parent, entry.page, settings);
    return dialog.Create() && dialog.result == IDOK;
  }
  return false;
}
