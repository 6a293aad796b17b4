// The file list's commands that start programs: viewing and editing the cursor or marked files
// (0xB450-0xB459), typing a command line (0xB470), running the cursor file (0xB471, 0xB472)
// and the automatic open of a file (0xB181-0xB184).
#pragma once

class FileListControl;
struct FileEntry;

void RunLaunchCommand(FileListControl* list, int id);

// The automatic open of a file entry (not a directory or the parent): archives and list files
// are entered, programs run (0xB181 and 0xB182 after a confirmation), other files viewed
// (0xB181, 0xB183) or edited (0xB182, 0xB184).
void AutoOpenFile(FileListControl* list, const FileEntry& entry, int id);
