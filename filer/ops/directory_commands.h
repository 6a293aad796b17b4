// The directory commands that ask first: "ドライブ変更" (0xB600) picks one of the present drives,
// "ディレクトリ変更" (0xB601) takes a directory in the directory prompt.
#pragma once

class FileListControl;

void RunDirectoryCommand(FileListControl* list, int id);
