// Control identifiers of the browse dialog ("DialogBrowse").
#pragma once

// Each value must equal the id the dialog template gives that control, or lookups and command
// routing miss it.
#define IDC_BROWSE_INFO 5301
#define IDC_BROWSE_HINT 5302
#define IDC_BROWSE_PATH 5210
#define IDC_BROWSE_LIST 5600
#define IDC_BROWSE_DRIVE 5501
#define IDC_BROWSE_JUMP 5502
#define IDC_BROWSE_SORT 5503
#define IDC_BROWSE_FIND 5504
#define IDC_BROWSE_MAKE_DIR 5505
#define IDC_BROWSE_RENAME 5506
#define IDC_BROWSE_DELETE 5507
