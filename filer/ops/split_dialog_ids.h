// Control identifiers of "DialogGetDivideDir".
#pragma once
#define IDC_DIVIDE_PATH 6301
#define IDC_DIVIDE_RUNNING 6302
#define IDC_DIVIDE_BROWSE 6303
#define IDC_DIVIDE_TREE 6304
#define IDC_DIVIDE_JUMP 6305
#define IDC_DIVIDE_SIZE_FIRST 6310  // the four presets, then "任意(&F)"
#define IDC_DIVIDE_CUSTOM 6315
#define IDC_DIVIDE_BATCH 6316
