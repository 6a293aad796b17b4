#include "filer/ops/copy_engine.h"

int CopyMarkedFiles(HWND, const FileEntryList&, const char*, const char*, unsigned, int) { return 0; }
