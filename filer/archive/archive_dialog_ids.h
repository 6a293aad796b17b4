// Control identifiers of the archive dialogs.
#pragma once

// DialogCheckOverWritePacked
#define IDC_OVWPACK_NAMES 5900
#define IDC_OVWPACK_NEWER 5901
#define IDC_OVWPACK_ALWAYS 5902
#define IDC_OVWPACK_KEEP 5903

// DialogGetPackFileMulti
#define IDC_PACK_NAME 5910
#define IDC_PACK_DIRECTORY 5911
#define IDC_PACK_RUNNING 5912
#define IDC_PACK_BROWSE 5913
#define IDC_PACK_TREE 5914
#define IDC_PACK_JUMP 5915
#define IDC_PACK_LZH 5920
#define IDC_PACK_ZIP 5921
#define IDC_PACK_TAR 5922
#define IDC_PACK_CAB 5923
#define IDC_PACK_LH5 5930
#define IDC_PACK_LH6 5931
#define IDC_PACK_LH7 5932
#define IDC_PACK_LEVEL_LABEL 5933
#define IDC_PACK_LEVEL 5934
#define IDC_PACK_ENCRYPT 5935
#define IDC_PACK_GZIP 5936
#define IDC_PACK_MSZIP 5937
#define IDC_PACK_LZX 5938
#define IDC_PACK_QUANTUM 5939
#define IDC_PACK_DOS_NAMES 5940
#define IDC_PACK_DELETE_AFTER 5941
#define IDC_PACK_SUBDIRS 5942
#define IDC_PACK_EXTRA 5943
#define IDC_PACK_FILES 5944

// DialogPackToExeType: the program types in the order of their codes 1, 2, 3, 5, 6
#define IDC_EXETYPE_FIRST 5950

// DialogGetArchiveCmd: the libraries in the order of the dialog, then the command line
#define IDC_ARCCMD_FIRST 5960
#define IDC_ARCCMD_LINE 5970

// DialogConfirmEditPacked
#define IDC_EDITPACKED_NOMORE 5980

// DialogConfirmViewPacked: the program's name and the three ways of going on
#define IDC_VIEWPACKED_NAME 5985
#define IDC_VIEWPACKED_VIEW 5986
#define IDC_VIEWPACKED_RUN 5987
#define IDC_VIEWPACKED_CONVERT 5988
