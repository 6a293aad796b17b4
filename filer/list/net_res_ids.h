// Controls of the network browser's dialogs.
#pragma once

// DialogNetRes
#define IDC_NETRES_LIST 7201
#define IDC_NETRES_REFRESH 7202
#define IDC_NETRES_MAP 7203
#define IDC_NETRES_FIND 7204
#define IDC_NETRES_REMOVE 7205
// DialogLoninName
#define IDC_LOGON_TARGET 7211
#define IDC_LOGON_USER 7212
#define IDC_LOGON_PASSWORD 7213
// DialogPathSearchStatus
#include "filer/ops/path_search_status_ids.h"
