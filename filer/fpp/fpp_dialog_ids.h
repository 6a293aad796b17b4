// Control identifiers of the plug-in dialogs; each row's controls are the first id plus the
// slot index (0-7).
#pragma once

// DialogSetFpp
#define IDC_SETFPP_PATH 6001
#define IDC_SETFPP_BROWSE 6011
#define IDC_SETFPP_OPTIONS 6021
#define IDC_SETFPP_CONFIG 6031
#define IDC_SETFPP_INFO 6041

// DialogRunFpp
#define IDC_RUNFPP_SLOT 6101
#define IDC_RUNFPP_NAME 6111
#define IDC_RUNFPP_OPTIONS 6121
