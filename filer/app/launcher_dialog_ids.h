// Control identifiers of the launcher settings dialogs; each row's controls are the first id
// plus the slot index (0-8).
#pragma once
#define IDC_NUMLAUNCH_NAME 6401
#define IDC_NUMLAUNCH_PROGRAM 6411
#define IDC_NUMLAUNCH_PARAMS 6421
#define IDC_NUMLAUNCH_DIR 6431
#define IDC_NUMLAUNCH_CONFIRM 6441

// DialogSetLauncher
#define IDC_LAUNCH_LIST 6460
#define IDC_LAUNCH_NAME 6461
#define IDC_LAUNCH_KEY 6462
#define IDC_LAUNCH_PROGRAM 6463
#define IDC_LAUNCH_PARAMS 6464
#define IDC_LAUNCH_DIR 6465
#define IDC_LAUNCH_CONFIRM 6466
#define IDC_LAUNCH_ADD 6467
#define IDC_LAUNCH_ADD_GROUP 6468
#define IDC_LAUNCH_DELETE 6469
#define IDC_LAUNCH_UP 6470
#define IDC_LAUNCH_DOWN 6471
