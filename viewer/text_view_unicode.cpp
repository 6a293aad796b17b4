// The text view: UTF-8 and UTF-16 text converted to the display code page (932), piece by
// piece through the system's converters; a character 932 cannot hold shows as "〓".
#include "viewer/text_view.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_sample.h"
#include "core/unicode_text.h"

namespace {

constexpr UINT kDisplayCodePage = 932;
constexpr char kSubstitute[] = "\x81\xac";  // "〓"
constexpr DWORD kPieceBytes = 1 << 20;

// Appends the 932 form of wide characters; a character without one becomes the substitute.
void AppendDisplayText(const wchar_t* wide, int count, std::string* out) {
  if (count <= 0) return;
  BOOL substituted = FALSE;
  const size_t at = out->size();
  const int room = count * 2;
  out->resize(at + size_t(room));
  const int made = WideCharToMultiByte(kDisplayCodePage, WC_NO_BEST_FIT_CHARS, wide, count, &(*out)[at], room,
                                       nullptr, &substituted);
  out->resize(at + size_t(std::max(made, 0)));
  if (made > 0 && !substituted) return;
  // Character by character where something had no form (rare): each such one is marked.
  out->resize(at);
  for (int i = 0; i < count; ++i) {
    char one[4];
    BOOL missing = FALSE;
    const int n = WideCharToMultiByte(kDisplayCodePage, WC_NO_BEST_FIT_CHARS, wide + i, 1, one, sizeof one, nullptr,
                                      &missing);
    // A surrogate pair is one character beyond what 932 holds.
    const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < count && wide[i + 1] >= 0xDC00 &&
                      wide[i + 1] <= 0xDFFF;
    if (pair || missing || n <= 0) {
      out->append(kSubstitute);
      if (pair) ++i;
    } else {
      out->append(one, size_t(n));
    }
  }
}

}  // namespace

bool TextView::ConvertUnicodeOnOpening(const std::string& name) {
  HANDLE file = OpenForReading(name);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string sample(size_t(std::max(settings_->ChkKnjLen, 5120)) + 1, '\0');
  DWORD got = 0;
  const bool read = ReadFile(file, &sample[0], DWORD(sample.size()), &got, nullptr) != 0;
  CloseHandle(file);
  if (!read) return false;
  // One byte more than the sample tells whether the sample is cut.
  const bool cut = got == sample.size();
  size_t mark = 0;
  const unicode_text::Form form =
      unicode_text::Detect(reinterpret_cast<const uint8_t*>(sample.data()), cut ? got - 1 : got, cut, &mark);
  return form != unicode_text::Form::kNone && ConvertUnicode(name, int(form), mark);
}

// Reads the file in pieces, each cut after a whole character, converting each to wide
// characters and those to 932 text in the bounded conversion buffer.
bool TextView::ConvertUnicode(const std::string& name, int formValue, size_t markBytes) {
  const auto form = unicode_text::Form(formValue);
  HANDLE file = OpenForReading(name);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  ConversionBuffer text;
  bool ok = GetFileSizeEx(file, &size) && text.Start(uint64_t(size.QuadPart));
  LARGE_INTEGER skip;
  skip.QuadPart = LONGLONG(markBytes);
  ok = ok && SetFilePointerEx(file, skip, nullptr, FILE_BEGIN);
  std::vector<uint8_t> piece(kPieceBytes + 4);
  std::vector<wchar_t> wide;
  std::string display;
  size_t carried = 0;
  for (bool ended = false; ok && !ended;) {
    DWORD got = 0;
    ok = ReadFile(file, piece.data() + carried, kPieceBytes, &got, nullptr) != 0;
    ended = got == 0;
    const size_t held = carried + got;
    const size_t whole = ended ? held : unicode_text::WholePrefix(form, piece.data(), held);
    int units = 0;
    if (form == unicode_text::Form::kUtf8) {
      wide.resize(whole + 1);
      units = whole ? MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(piece.data()), int(whole),
                                          wide.data(), int(wide.size()))
                    : 0;
    } else {
      units = int(whole / 2);
      wide.resize(size_t(units) + 1);
      const bool little = form == unicode_text::Form::kUtf16Le;
      for (int i = 0; i < units; ++i)
        wide[size_t(i)] = wchar_t(little ? piece[2 * i] | piece[2 * i + 1] << 8 : piece[2 * i] << 8 | piece[2 * i + 1]);
    }
    display.clear();
    AppendDisplayText(wide.data(), units, &display);
    while (ok && text.FreeBytes() < display.size()) ok = text.Grow();
    if (ok) {
      std::copy(display.begin(), display.end(), text.Free());
      text.Used(display.size());
    }
    carried = held - whole;
    std::copy(piece.begin() + whole, piece.begin() + held, piece.begin());
  }
  CloseHandle(file);
  if (!ok || !text_sample::LooksLikeText(text.Data(), std::min<size_t>(text.Size(), 512))) return false;
  converted_.Swap(text);
  convertedFrom_ = form == unicode_text::Form::kUtf8 ? kanji_code::kUtf8 : kanji_code::kUtf16;
  showConverted_ = true;
  return true;
}
