// Keeping sets of files in list files (*.TFL): saving the shown listing as one ("リストファイル
// 保存", 0xBF00) and adding the chosen entries to one (a copy or move whose target is a list
// file).
#pragma once

#include "filer/ops/operation_request.h"

// Saves the request's listing; name null asks for it (and, for a shown list file, whether to
// overwrite it). False when nothing was written; once written, the outcome says the list's
// waiting edits are saved.
bool SaveListFile(const OperationRequest& request, const char* name, OperationOutcome* outcome);

// Before a shown list file whose entries were changed (removed from the list, renamed) is
// left or read again: asks whether to save it over its file first. Yes saves (false when that
// failed), No drops the changes, Cancel returns false. True at once when nothing changed.
bool CheckModifiedList(const OperationRequest& request, OperationOutcome* outcome);

// Adds the chosen entries (full paths) that it does not hold yet to the list file, after the
// question. False when the list was not changed.
bool AddToListFile(const OperationRequest& request, const char* listFile);
