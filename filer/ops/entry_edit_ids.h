// Control identifiers of the rename, attribute and time stamp dialogs.
#pragma once

// DialogGetFileRename
#define IDC_RENAME_LABEL 6201
#define IDC_RENAME_NAME 6202
#define IDC_RENAME_UPPER 6203
#define IDC_RENAME_LOWER 6204

// DialogGetAttr
#define IDC_ATTR_NAME 6210
#define IDC_ATTR_READONLY 6211
#define IDC_ATTR_HIDDEN 6212
#define IDC_ATTR_SYSTEM 6213
#define IDC_ATTR_ARCHIVE 6214

// DialogSetTimeStamp: per row (0 last write, 1 creation, 2 last access) the check box, the
// "←" button and seven fields (year … millisecond).
#define IDC_STAMP_CHECK 6220
#define IDC_STAMP_NOW 6225
#define IDC_STAMP_FIELD 6230  // + row * 10 + field
