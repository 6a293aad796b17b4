// Control identifiers of the line-count plug-in's report dialog.
#pragma once
#define IDC_TALVEX_REPORT 101
#define IDC_TALVEX_SAVE 102
