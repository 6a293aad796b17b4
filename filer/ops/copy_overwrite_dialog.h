// "DialogCheckOverWrite": the seven ways to settle a name conflict of a copy and whether the
// choice holds for the rest of the job.
#pragma once
#include <windows.h>

#include <cstddef>

#include "filer/ops/copy_ui.h"

// Runs the dialog; on OK the question holds the chosen method and apply-to-rest choice.
// Without a candidate the numbered buttons are disabled and methods 8 and 10 become 4.
// False for Cancel or when the dialog could not be made.
bool AskOverwriteDialog(HWND owner, OverwriteQuestion& question);

// "%4u/%2u/%2u  %2u:%02u:%02u  %9.0lf byte" with the local write time and size of the file,
// or "属性不明" when it cannot be found.
void FileInfoLine(const char* path, char* out, size_t size);
