// Control identifiers of the delete dialogs. The buttons of DialogConfirmDelete carry the
// answer codes themselves.
#pragma once

// DialogConfirmDelete
#define IDC_DELCF_TEXT 5600
#define IDC_DELCF_RECYCLE 241
#define IDC_DELCF_DELETE 242

// DialogConfirmDeleteLog
#define IDC_DELLOG_TARGET 5605
#define IDC_DELLOG_NONE 5606
#define IDC_DELLOG_LIST_ONLY 5607
#define IDC_DELLOG_RECYCLE 5608
#define IDC_DELLOG_DELETE 5609

// DialogConfirmDeleteSys
#define IDC_DELSYS_HEADING 5610
#define IDC_DELSYS_LABEL 5611
#define IDC_DELSYS_PATH 5612
#define IDC_DELSYS_KEEP 5613
#define IDC_DELSYS_DELETE 5614
#define IDC_DELSYS_EACH 5615
#define IDC_DELSYS_APPLY_REST 5616

// DialogDeleteStatus
#define IDC_DELST_PATH 5620
#define IDC_DELST_INFO 5621
