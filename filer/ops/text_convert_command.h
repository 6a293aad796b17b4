// The filer's "テキストファイルの漢字コード変換" (0xB495): each chosen file is converted by the
// kanji conversion library into a file of the name chosen in "DialogGetTextConvert".
#pragma once

#include "filer/ops/operation_request.h"

class W_Unkanj;

// Converts the request's chosen files (directories are passed over). Refused with a box when
// the library is not loaded and version-checked. The output never takes the input's name; an
// existing output is replaced only after the question, and only by a complete conversion
// (made under a temporary name beside it first).
OperationOutcome RunTextConvertCommand(const OperationRequest& request, W_Unkanj* library);
