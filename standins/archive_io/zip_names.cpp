#include "standins/archive_io/zip_names.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace archive_io {

namespace {
constexpr UINT kShiftJis = 932;
}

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
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // One character: a surrogate pair stays together.
    const size_t n = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    char bytes[8];
    const int len = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, &text[i], int(n), bytes, sizeof bytes,
                                        nullptr, nullptr);
    wchar_t back[4];
    const int backLen = len > 0 ? MultiByteToWideChar(kShiftJis, 0, bytes, len, back, 4) : 0;
    if (backLen == int(n) && std::wmemcmp(back, &text[i], n) == 0) {
      out.append(bytes, size_t(len));
    } else {
      const unsigned code = n == 2 ? 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00) : text[i];
      char mark[16];
      snprintf(mark, sizeof mark, "{U+%04X}", code);
      out += mark;
    }
    i += n;
  }
  return out;
}

}  // namespace archive_io
