// Directory synchronisation: two trees brought into step by their time stamps, one way or both
// ways, through the copy engine and the delete engine; pairs kept in config\Synchro.ini.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "filer/ops/operation_request.h"

// 1 when the synchronisation ran to its end with everything in place; 0 when it was refused
// (sides that overlap, a side that cannot be read) or stopped, or when entries did not arrive.
// Its status windows show the stage and the directories read; a run stopped there reports
// what it did and what it left.
int Synchronize(HWND owner, const std::string& dir1, const std::string& dir2, uint32_t mode, uint32_t options);

// The command: "DialogGetSync", then the synchronisation; the outcome reads the window again.
OperationOutcome RunSyncCommand(const OperationRequest& request);
