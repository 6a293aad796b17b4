// Control identifiers of "DialogSetJumpTree".
#pragma once
// OnCommand of the tree dialog switches on these values; each must match its control in the dialog
// resource.
#define IDC_JUMP_LIST 6501
#define IDC_JUMP_KEY 6502
#define IDC_JUMP_TEXT 6503
#define IDC_JUMP_NEW 6504
#define IDC_JUMP_CURRENT 6505
#define IDC_JUMP_GROUP 6506
#define IDC_JUMP_SEPARATOR 6507
#define IDC_JUMP_UP 6508
#define IDC_JUMP_DOWN 6509
#define IDC_JUMP_DELETE 6510
