// Control identifiers of the colour settings dialog (shared with colour_dialog.rc, so only
// #define lines here).
#pragma once

#define IDC_COLOUR_LIST 101
#define IDC_COLOUR_CHANGE 102
#define IDC_COLOUR_DEFAULT 103
#define IDC_COLOUR_SAMPLE 104
