// The ISH conversions of a file list: "Ishファイル作成" (0xB445) writes each chosen file as ISH
// text into a directory asked in the prompt, "参照して Ishファイル作成" (0xB447) and "ツリーで
// Ishファイル作成" (0xB448) into the directory their chooser gives, and "Ishファイル復元" (0xB446)
// decodes each chosen ISH file into the window's directory. All go through the ISH library.
#pragma once
#include "filer/ops/operation_request.h"

OperationOutcome RunIshCommand(const OperationRequest& request, int id);
