// Controls of the display-items dialog ("DialogSetShowItems").
#pragma once

#define IDC_SHOWITEM_SIZE 7301
#define IDC_SHOWITEM_ATTR 7302
#define IDC_SHOWITEM_DATE 7303
#define IDC_SHOWITEM_TIME 7304
#define IDC_SHOWITEM_DATE_C 7305
#define IDC_SHOWITEM_TIME_C 7306
#define IDC_SHOWITEM_DATE_A 7307
#define IDC_SHOWITEM_TIME_A 7308
#define IDC_SHOWITEM_ONE_LINE 7309
#define IDC_SHOWITEM_ARCHIVE 7310 /* 7310-7312: path with the name, directory field, tree */
#define IDC_SHOWITEM_LIST_FULL 7320
