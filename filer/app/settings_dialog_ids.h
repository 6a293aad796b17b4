// Control identifiers of the settings dialogs "DialogSetWindow", "DialogSetFileView",
// "DialogSetFileOperation", "DialogSetPathOperation", "DialogSetViewerEditor" and
// "DialogSetNumJump". The buttons of a radio group are numbered consecutively from its first.
#pragma once

// Window display.
#define IDC_SETWIN_MENU_TOP 1101
#define IDC_SETWIN_MENU_SYS 1102
#define IDC_SETWIN_TOOLBAR 1103
#define IDC_SETWIN_TIP_HELP 1104
#define IDC_SETWIN_DRIVEBAR 1105
#define IDC_SETWIN_DRIVE_ICON 1106 /* 2 buttons: small, large */
#define IDC_SETWIN_INFO_TYPE 1110  /* 3 buttons: full, compact, hidden */
#define IDC_SETWIN_INFO_WATCH 1113
#define IDC_SETWIN_INFO_AWATCH 1114
#define IDC_SETWIN_INFO_MEMBAT 1115
#define IDC_SETWIN_INFO_SYSHID 1116
#define IDC_SETWIN_SCROLL_HALF 1117
#define IDC_SETWIN_TREE_SCROLL_HALF 1118
#define IDC_SETWIN_MAXIMIZE 1119
#define IDC_SETWIN_SAVE_STATUS 1120
#define IDC_SETWIN_CYLINDRICAL 1121

// File display.
#define IDC_SETVIEW_SIZE 1201
#define IDC_SETVIEW_ATTR 1202
#define IDC_SETVIEW_DATE 1203
#define IDC_SETVIEW_TIME 1204
#define IDC_SETVIEW_DATE_C 1205
#define IDC_SETVIEW_TIME_C 1206
#define IDC_SETVIEW_DATE_A 1207
#define IDC_SETVIEW_TIME_A 1208
#define IDC_SETVIEW_PREC 1209
#define IDC_SETVIEW_HIDDEN 1210
#define IDC_SETVIEW_SYSTEM 1211
#define IDC_SETVIEW_LEN_AUTO 1212
#define IDC_SETVIEW_EXT_SEPARATE 1213
#define IDC_SETVIEW_HEAD_LEN 1214
#define IDC_SETVIEW_EXT_LEN 1215
#define IDC_SETVIEW_DIR_LEN 1216
#define IDC_SETVIEW_DIR_END_MARK 1217
#define IDC_SETVIEW_MARK_DIREC 1218
#define IDC_SETVIEW_ARCHIVE_PATH 1220 /* 3 buttons: with path, directory column, tree */
#define IDC_SETVIEW_LIST_FULL_PATH 1223

// File operations.
#define IDC_SETOP_CHK_DEL_DIR 1301
#define IDC_SETOP_CHK_DEL_SYS 1302
#define IDC_SETOP_DEL_DEF_KEY 1303 /* 3 buttons: cancel, recycle bin, delete */
#define IDC_SETOP_DEL_METHOD 1306  /* 2 buttons: keep, delete */
#define IDC_SETOP_DEL_NEXT 1308
#define IDC_SETOP_CHECK_MOVE 1310
#define IDC_SETOP_SAME_2SEC 1311
#define IDC_SETOP_CLR_RDO_CD 1312
#define IDC_SETOP_CPY_ATTR_ARCH 1313
#define IDC_SETOP_OW_CHECK 1320
#define IDC_SETOP_OW_METHOD 1321 /* 7 buttons: the overwrite methods 4 to 10 */
#define IDC_SETOP_OW_NEXT 1328
#define IDC_SETOP_REN_WO_EXT 1330
#define IDC_SETOP_MSG_EDIT_PACKED 1340
#define IDC_SETOP_CHK_PACKED_EXE 1341
#define IDC_SETOP_PACK_STAT 1342 /* 3 buttons: library default, show, hide */

// Path operations.
#define IDC_SETPATH_HIST_ALL 1401
#define IDC_SETPATH_DIR_INPUT 1402 /* 5 buttons: field, list, browse, tree, jump */
#define IDC_SETPATH_BROWSE_BY_TREE 1407
#define IDC_SETPATH_KEEP_CUR_POS 1410
#define IDC_SETPATH_NOT_KEEP_CUR 1411
#define IDC_SETPATH_UPDATE_CHECK 1412
#define IDC_SETPATH_TREE_LZH 1413
#define IDC_SETPATH_TEMP_DIR 1420
#define IDC_SETPATH_TEMP_DIR_BROWSE 1421
#define IDC_SETPATH_TFL_SAVE_EXCL 1422
#define IDC_SETPATH_TFL_EXCL_DIR 1423
#define IDC_SETPATH_TFL_EXCL_DIR_BROWSE 1424
#define IDC_SETPATH_BROWSE_POS 1430
#define IDC_SETPATH_TREE_POS 1431
#define IDC_SETPATH_NETRES_POS 1432

// Viewer and editor.
#define IDC_SETVE_VIEWER_FILE 1501
#define IDC_SETVE_VIEWER_BROWSE 1502
#define IDC_SETVE_VIEWER_OPTI 1503
#define IDC_SETVE_VIEW_RET 1504
#define IDC_SETVE_VIEW_SINGLE 1505
#define IDC_SETVE_VIEW_MULTI 1506
#define IDC_SETVE_EDITOR_FILE 1511
#define IDC_SETVE_EDITOR_BROWSE 1512
#define IDC_SETVE_EDITOR_OPTI 1513
#define IDC_SETVE_EDIT_RET 1514
#define IDC_SETVE_EDIT_SINGLE 1515
#define IDC_SETVE_EDIT_MULTI 1516
#define IDC_SETVE_BLANK_METH 1520 /* 3 buttons: nothing, create empty, ask */

// Number jump: the field of directory n is IDC_SETNUM_DIR + n - 1, its browse button
// IDC_SETNUM_BROWSE + n - 1.
#define IDC_SETNUM_DIR 1601
#define IDC_SETNUM_BROWSE 1611

// Archiver libraries: the use check box of library n (in the order of the settings file) is
// IDC_SETDLL_USE + n, the extension field of archive format n IDC_SETDLL_EXT + n.
#define IDC_SETDLL_USE 1701
#define IDC_SETDLL_EXT 1711
