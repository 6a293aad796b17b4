// Control identifiers of the test dialog templates.
#pragma once
#define IDC_NAME 201
#define IDC_CHECK 202
#define IDC_GROUP 210
#define IDC_LIST 220
#define IDC_COMBO 221
#define IDC_SCROLL 230
#define IDC_COLOR 240
