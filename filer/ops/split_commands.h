// The split and combine commands of a file list: "ファイル分割" (0xB440), "ファイル結合（divファ
// イル復元）" (0xB441) and "マークファイルファイル結合" (0xB442).
#pragma once

#include "filer/ops/operation_request.h"

class HistoryList;

// Runs the command id on the request's chosen entries (the cursor entry for 0xB441).
OperationOutcome RunSplitCommand(const OperationRequest& request, int id);

// The history offered as split targets (the main window's path history by default).
void SetSplitPathHistory(HistoryList* (*history)());
