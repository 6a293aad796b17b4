#include "standins/archive_io/zip_names.h"

#include <windows.h>

#include "framework/w_exact.h"

namespace archive_io {

std::string ShiftJisName(const zip::Entry& entry) {
  return entry.utf8 ? Utf8ToShiftJis(entry.name) : entry.name;
}

std::string Utf8ToShiftJis(const std::string& text) {
  if (text.empty()) return text;
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
  if (wide <= 0) return text;
  std::wstring w(size_t(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &w[0], wide);
  return WideToShiftJis(w);
}

std::string WideToShiftJis(const std::wstring& text) {
  // Never the code page's look-alike: "a¥b" would become a path "a\b", "é" another member's
  // "e". The written form is the filer's, which the file functions take back to the wide name.
  return ExactFromWide(text);
}

}  // namespace archive_io
