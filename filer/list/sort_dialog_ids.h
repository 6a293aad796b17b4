// Control identifiers of the sort dialogs ("DialogSetSortType", "DialogSetDefSort").
#pragma once

#define IDC_SORT_METHOD_FIRST 201  /* 201-206: name, extension, date, size, attributes, none */
#define IDC_SORT_ASCENDING 211
#define IDC_SORT_DESCENDING 212
#define IDC_SORT_LIST_NAME 221
#define IDC_SORT_LIST_FULL 222
#define IDC_SORT_GROUP_DIR 230
#define IDC_SORT_BY_ATTRIBUTES 231
#define IDC_SORT_GROUP_SYSTEM 232
#define IDC_SORT_GROUP_HIDDEN 233
#define IDC_SORT_GROUP_RDONLY 234
#define IDC_SORT_GROUP_PACKED 235
#define IDC_SORT_GROUP_LOG 236
#define IDC_SORT_GROUP_EXE 237
#define IDC_SORT_GROUP_USER_FIRST 240 /* 240-251: user groups 1-12 */
#define IDC_SORT_EXT_EXE 259
#define IDC_SORT_EXT_USER_FIRST 260   /* 260-271: extension lists of user groups 1-12 */
#define IDC_SORT_RESET 290
#define IDC_SORT_SYSTEM_TOP 281
#define IDC_SORT_DIR_TOP 282
