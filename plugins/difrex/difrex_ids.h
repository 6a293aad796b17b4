// Control identifiers of the file-compare plug-in's dialog.
#pragma once
#define IDC_DIFREX_FILE1 101
#define IDC_DIFREX_BROWSE1 102
#define IDC_DIFREX_FILE2 103
#define IDC_DIFREX_BROWSE2 104
#define IDC_DIFREX_COMPARE 105
#define IDC_DIFREX_RESULT 106
