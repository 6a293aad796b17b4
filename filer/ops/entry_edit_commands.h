// The small per-entry changes of a file list: renaming (with a dialog, or to upper or lower
// case at once), attributes, time stamps, a new directory and the drive's volume label.
#pragma once

#include "filer/ops/operation_request.h"

// 0xB480-0xB482, 0xB485, 0xB501, 0xB606 and 0xB608 on the request's chosen entries (or its
// directory).
OperationOutcome RunEntryEditCommand(const OperationRequest& request, int id);
