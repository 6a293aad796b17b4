// "DialogCopyStatus": the modeless progress dialog of a copy or move. The setters only fill
// buffers; a 100 ms timer writes them to the controls when something changed.
#pragma once
#include <windows.h>

#include <memory>

#include "filer/ops/copy_ui.h"

// Opens the dialog (verb "コピー" or "移動") for a job of total entries; null when the
// template could not be made.
std::unique_ptr<CopyProgress> OpenCopyStatusDialog(HWND owner, const char* verb, int total);
