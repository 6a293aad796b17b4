// Control identifiers of the key customisation and key help dialogs (shared with keys.rc, so
// only #define lines here).
#pragma once

#define IDC_KEY_CATEGORIES 101
#define IDC_KEY_KEYS 102
#define IDC_KEY_SHIFT 103
#define IDC_KEY_CTRL 104
#define IDC_KEY_GROUPS 105
#define IDC_KEY_COMMANDS 106
#define IDC_KEY_FILE_NAME 107
#define IDC_KEY_LOAD 5501
#define IDC_KEY_SAVE_AS 5502

#define IDC_KEY_HELP_LIST 201
#define IDC_KEY_HELP_FILE 202
