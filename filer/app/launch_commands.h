// The file list's commands that start programs: viewing and editing the cursor or marked files
// (0xB450-0xB459), viewing it with a program chosen from its association menu (0xB465),
// dropping the files on a running program's window (0xB466), typing
// a command line (0xB470), running the cursor file (0xB471, 0xB472) and the automatic open of a
// file (0xB181-0xB184).
#pragma once

#include "filer/app/launch.h"
#include "filer/ops/operation_request.h"

OperationOutcome RunLaunchCommand(const OperationRequest& request, int id);

// Where a typed command line and the launchers run for the listing of the request: its
// directory; in a list file's view the list's base directory (or the list file's folder),
// which the user is told of (the entries there come from anywhere); in an archive's view the
// folder of the (outermost) archive.
launch::RunPlace RunPlaceOf(const OperationRequest& request);

// The automatic open of the cursor file entry (not a directory or the parent) once entering
// it as an archive or a list file did not happen: programs run (0xB181 and 0xB182 after a
// confirmation), other files viewed (0xB181, 0xB183) or edited (0xB182, 0xB184).
OperationOutcome AutoOpenFile(const OperationRequest& request, int id);
