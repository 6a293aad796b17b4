// Control identifiers of the copy engine's dialogs.
#pragma once

// DialogCopyStatus
#define IDC_CPYST_SOURCE_LABEL 5301
#define IDC_CPYST_SOURCE 5302
#define IDC_CPYST_TARGET_LABEL 5303
#define IDC_CPYST_TARGET 5304
#define IDC_CPYST_COUNT 5305
#define IDC_CPYST_FILE_BAR 5306
#define IDC_CPYST_TOTAL_LABEL 5307
#define IDC_CPYST_TOTAL_BAR 5308
#define IDC_CPYST_DISK 5309
#define IDC_CPYST_INFO 5310

// DialogCheckOverWrite: the button of method m (4-10) is IDC_CPYOW_METHOD + m.
#define IDC_CPYOW_METHOD 5100
#define IDC_CPYOW_SOURCE_NAME 5120
#define IDC_CPYOW_SOURCE_INFO 5121
#define IDC_CPYOW_TARGET_NAME 5122
#define IDC_CPYOW_TARGET_INFO 5123
#define IDC_CPYOW_CANDIDATE_NEW 5124
#define IDC_CPYOW_CANDIDATE_OLD 5125
#define IDC_CPYOW_EACH_FILE 5126
#define IDC_CPYOW_APPLY_REST 5127

// DialogGetFileName (the same items as the framework's string prompt)
#define IDC_GETFN_LABEL 101
#define IDC_GETFN_EDIT 102

// DialogEditBox
#define IDC_EDITBOX_TEXT 5210
