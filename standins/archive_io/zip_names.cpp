#include "standins/archive_io/zip_names.h"

#include <windows.h>

namespace archive_io {

namespace {
constexpr UINT kShiftJis = 932;
}

std::string ShiftJisName(const zip::Entry& entry) {
  if (!entry.utf8 || entry.name.empty()) return entry.name;
  const int wide = MultiByteToWideChar(CP_UTF8, 0, entry.name.data(), int(entry.name.size()), nullptr, 0);
  if (wide <= 0) return entry.name;
  std::wstring w(size_t(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, entry.name.data(), int(entry.name.size()), &w[0], wide);
  const int n = WideCharToMultiByte(kShiftJis, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return entry.name;
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(kShiftJis, 0, w.data(), wide, &out[0], n, nullptr, nullptr);
  return out;
}

}  // namespace archive_io
