// The disk tools on the drive of the window's current directory: "ディスク取り出し" (0xB701),
// "ディスクのフォーマット" (0xB702) and "ディスクコピー" (0xB703). Format and disk copy are the
// system's own tools, which ask for themselves. The tools are called through a seam that tests
// replace, so that no test ever ejects, formats or copies a real disk.
#pragma once
#include <windows.h>

#include "filer/ops/operation_request.h"

struct DiskToolCalls {
  // Drive numbers count from 0 for A:; owner is the window the tools' boxes belong to.
  bool (*eject)(int driveNumber, HWND owner);
  bool (*format)(int driveNumber, HWND owner);
  bool (*copyDisk)(int driveNumber, HWND owner);
};

// The calls in force; SetDiskToolCalls returns the previous set.
const DiskToolCalls& CurrentDiskToolCalls();
DiskToolCalls SetDiskToolCalls(const DiskToolCalls& calls);

// Runs the tool of id on the drive of request.directory; nothing for a location without a
// drive letter. After a format the listing is read again.
OperationOutcome RunDiskCommand(const OperationRequest& request, int id);
