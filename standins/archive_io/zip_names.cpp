#include "standins/archive_io/zip_names.h"

#include <windows.h>

namespace archive_io {

namespace {
constexpr UINT kShiftJis = 932;
}

std::string ShiftJisName(const zip::Entry& entry) {
  return entry.utf8 ? Utf8ToShiftJis(entry.name) : entry.name;
}

std::string Utf8ToShiftJis(const std::string& text) {
  if (text.empty()) return text;
  const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  if (wide <= 0) return text;
  std::wstring w(size_t(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &w[0], wide);
  const int n = WideCharToMultiByte(kShiftJis, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return text;
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(kShiftJis, 0, w.data(), wide, &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace archive_io
