// What a drag out of the file list hands to the system: the full paths of the targets as a
// shell file drop (CF_HDROP) in a data object, and the drop source that follows the buttons.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

// A DROPFILES block with the ANSI paths, each ended by NUL and the list by one more; null
// when the memory cannot be had. The caller owns it.
HGLOBAL MakeDropBlock(const std::vector<std::string>& paths);

// A data object that offers the block (taken over) as CF_HDROP; null when out of memory.
IDataObject* CreateFileDropObject(HGLOBAL block);
// A drop source: Esc cancels, releasing the button that started the drag drops; while a drop
// would be taken the cursor is the resource "DRPFIL_START" of the program.
IDropSource* CreateFileDropSource();

// The process's one drop source, made at start-up before any window and released before OLE is
// ended. SharedDropSource hands it out with a reference added, or a new one when none was made
// (a list hosted outside the filer's main window); null only when out of memory.
bool CreateSharedDropSource();
void ReleaseSharedDropSource();
IDropSource* SharedDropSource();
