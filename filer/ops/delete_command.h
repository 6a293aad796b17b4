// The delete command of a file list ("ファイル削除", 0xB406): the question, then the recycle
// bin, the filer's own deletion, or (list windows) dropping entries from the list only.
#pragma once
#include <windows.h>

#include "filer/ops/operation_request.h"

constexpr int kDeleteCommand = 0xB406;

OperationOutcome RunDeleteCommand(const OperationRequest& request);

// What the command reaches outside itself. driveType: the system drive type of a root (by
// default GetDriveTypeA); archiveDelete: deleting members of a shown archive with the answer
// code (241 or 242), by default the members are deleted through the archiver. Null members take the defaults.
struct DeleteCommandHooks {
  UINT (*driveType)(const char* root) = nullptr;
  OperationOutcome (*archiveDelete)(const OperationRequest& request, int answer) = nullptr;
};
// Installs hooks; returns the previous ones.
DeleteCommandHooks SetDeleteCommandHooks(const DeleteCommandHooks& hooks);
