// Control identifiers of the rename plug-in's dialogs.
#pragma once
#define IDC_RENAME_WILD 101
#define IDC_RENAME_NUMBER 102
#define IDC_RENAME_EXT 103
#define IDC_RENAME_BEFORE 111
#define IDC_RENAME_AFTER 112
#define IDC_RENAME_MASK 121
#define IDC_RENAME_NEW_EXT 131
#define IDC_RENAME_REPORT 141
