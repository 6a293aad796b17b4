// Control identifiers of the directory tree dialog ("DialogTree") and its drive choice
// ("DialogTreeDrive").
#pragma once

#define IDC_TREE_PATH 7101
#define IDC_TREE_LIST 7102
#define IDC_TREE_DRIVE 7103
#define IDC_TREE_SORT 7104
#define IDC_TREE_RENAME 7105
#define IDC_TREE_MAKE_DIR 7106
#define IDC_TREE_REFRESH 7107
#define IDC_TREE_DRIVES 7110
