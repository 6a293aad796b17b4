// Command numbers of the viewer's menu (viewer.rc) and frame.
#pragma once

// Commands are grouped by the second hex digit: 0x620x files and exit, 0x621x copy mode, 0x622x
// display mode, kanji code, tabs and wrapping, 0x623x search and jump, 0x624x settings, 0x625x
// help and information.
#define IDM_V_OPEN 0x6201
#define IDM_V_PREV 0x6202
#define IDM_V_NEXT 0x6203
#define IDM_V_SELECT 0x6204
#define IDM_V_EXIT 0x6205
#define IDM_V_COPYMODE 0x6210
#define IDM_V_COPY 0x6211
#define IDM_V_SELECTALL 0x6212
#define IDM_V_TEXT 0x6220
#define IDM_V_BINARY 0x6221
#define IDM_V_IMAGE 0x6222
#define IDM_V_KANJI 0x6223
#define IDM_V_AS_SJIS 0x6224
#define IDM_V_AS_JIS 0x6225
#define IDM_V_AS_EUC 0x6226
#define IDM_V_TAB 0x6227
#define IDM_V_AUTORET 0x6228
#define IDM_V_MANURET 0x6229
#define IDM_V_FIND 0x6230
#define IDM_V_FINDPREV 0x6231
#define IDM_V_FINDNEXT 0x6232
#define IDM_V_JUMP 0x6233
#define IDM_V_CONFIG 0x6240
#define IDM_V_KEYHELP 0x6250
#define IDM_V_ABOUT 0x6251
#define IDM_V_SPIINFO 0x6252

// Controls of DialogFind and DialogJump.
#define IDC_V_FIND_TEXT 0x6301
#define IDC_V_FIND_CASE 0x6302
#define IDC_V_FIND_DOWN 0x6303
#define IDC_V_FIND_UP 0x6304
#define IDC_V_JUMP_LABEL 0x6311
#define IDC_V_JUMP_TEXT 0x6312
// The list box of DialogSelectFile.
#define IDC_V_SELECT_LIST 0x6321
// The library line of DialogAbout.
#define IDC_V_ABOUT_UNKANJ 0x6331
