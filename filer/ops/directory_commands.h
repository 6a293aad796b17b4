// The directory commands that ask first: "ドライブ変更" (0xB600) picks one of the present drives,
// "ディレクトリ変更" (0xB601) takes a directory in the directory prompt, "ネットワークドライブへ変更"
// (0xB610) one from the network browser; "ネットワーク接続" (0xB730) and "ネットワーク切断"
// (0xB731) open the system's dialogs.
#pragma once

#include "filer/ops/operation_request.h"

// What the window is to read afterwards comes back in the outcome (a directory or a drive).
OperationOutcome RunDirectoryCommand(const OperationRequest& request, int id);
