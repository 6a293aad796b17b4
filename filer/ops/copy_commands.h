// The copy and move commands of a file list (0xB400-0xB405) and the copy of files dropped on
// it: they choose the target, check it and hand the entries to the copy engine.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "filer/ops/operation_request.h"

class FileEntryList;
class HistoryList;

// Runs one of the commands 0xB400-0xB405 on the request's chosen entries.
OperationOutcome RunCopyCommand(const OperationRequest& request, int id);

// Copies (or moves) the dropped paths into the request's current directory, which is then
// read again.
OperationOutcome CopyDroppedFiles(const OperationRequest& request, const std::vector<std::string>& paths, bool move);

// What the commands reach outside themselves: the engine and the path history (by default
// CopyMarkedFiles and the main window's path history). Tests put their own in.
struct CopyCommandHooks {
  int (*engine)(HWND owner, const FileEntryList& entries, const char* sourceDir, const char* targetDir,
                unsigned flags, int fixedMethod) = nullptr;
  HistoryList* (*pathHistory)() = nullptr;
};
// Installs hooks (null members take the defaults); returns the previous ones.
CopyCommandHooks SetCopyCommandHooks(const CopyCommandHooks& hooks);
