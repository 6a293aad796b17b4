// Member names of ZIP archives as the stand-ins show and write them: Shift-JIS, with UTF-8
// names converted.
#pragma once
#include <string>

#include "core/zip_format.h"

namespace archive_io {

// The member's name in Shift-JIS as stored ('/' or '\' between its parts).
std::string ShiftJisName(const zip::Entry& entry);

// UTF-8 text in Shift-JIS (the text itself when it cannot be converted).
std::string Utf8ToShiftJis(const std::string& text);

}  // namespace archive_io
