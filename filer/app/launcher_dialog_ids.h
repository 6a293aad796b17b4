// Control identifiers of the launcher settings dialogs; each row's controls are the first id
// plus the slot index (0-8).
#pragma once
#define IDC_NUMLAUNCH_NAME 6401
#define IDC_NUMLAUNCH_PROGRAM 6411
#define IDC_NUMLAUNCH_PARAMS 6421
#define IDC_NUMLAUNCH_DIR 6431
#define IDC_NUMLAUNCH_CONFIRM 6441
