// Member names of ZIP archives as the stand-ins show and write them: Shift-JIS, with UTF-8
// names converted.
#pragma once
#include <string>

#include "core/zip_format.h"

namespace archive_io {

// The member's name in Shift-JIS as stored ('/' or '\' between its parts).
std::string ShiftJisName(const zip::Entry& entry);

// UTF-8 text in Shift-JIS (the text itself when it is no valid UTF-8).
std::string Utf8ToShiftJis(const std::string& text);

// Unicode text in Shift-JIS. A character code page 932 cannot hold exactly becomes "<U+XXXX>"
// instead of a similar one (or "?"), so that two different names never come out alike.
std::string WideToShiftJis(const std::wstring& text);

}  // namespace archive_io
