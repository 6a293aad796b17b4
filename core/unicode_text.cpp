#include "core/unicode_text.h"

namespace unicode_text {

namespace {

// The length of the UTF-8 sequence that starts with c (0 for a byte that cannot start one).
size_t SequenceLength(uint8_t c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// Whether the bytes after a lead form a well-formed sequence so far (no overlong forms, no
// surrogates, nothing beyond U+10FFFF); `have` bytes of it are there.
bool WellFormed(const uint8_t* s, size_t have) {
  for (size_t i = 1; i < have; ++i)
    if ((s[i] & 0xC0) != 0x80) return false;
  if (have < 2) return true;
  if (s[0] == 0xE0 && s[1] < 0xA0) return false;
  if (s[0] == 0xED && s[1] > 0x9F) return false;
  if (s[0] == 0xF0 && s[1] < 0x90) return false;
  if (s[0] == 0xF4 && s[1] > 0x8F) return false;
  return true;
}

}  // namespace

Form Detect(const uint8_t* data, size_t size, bool cut, size_t* markBytes) {
  *markBytes = 0;
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
    *markBytes = 3;
    return Form::kUtf8;
  }
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    *markBytes = 2;
    return Form::kUtf16Le;
  }
  if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
    *markBytes = 2;
    return Form::kUtf16Be;
  }
  bool multiByte = false;
  for (size_t i = 0; i < size;) {
    const size_t length = SequenceLength(data[i]);
    if (length == 0) return Form::kNone;
    const size_t have = size - i < length ? size - i : length;
    if (!WellFormed(data + i, have)) return Form::kNone;
    if (have < length) return cut && multiByte ? Form::kUtf8 : Form::kNone;
    multiByte = multiByte || length > 1;
    i += length;
  }
  return multiByte ? Form::kUtf8 : Form::kNone;
}

size_t WholePrefix(Form form, const uint8_t* data, size_t size) {
  if (form == Form::kUtf16Le || form == Form::kUtf16Be) {
    size_t whole = size & ~size_t(1);
    if (whole >= 2) {
      const uint8_t high = form == Form::kUtf16Le ? data[whole - 1] : data[whole - 2];
      if (high >= 0xD8 && high <= 0xDB) whole -= 2;  // a high surrogate waits for its partner
    }
    return whole;
  }
  if (form != Form::kUtf8) return size;
  // Back over at most three continuation bytes to the start of the last sequence.
  size_t start = size;
  for (size_t back = 0; back < 4 && start > 0; ++back) {
    --start;
    if ((data[start] & 0xC0) != 0x80) break;
  }
  if (start >= size) return size;
  const size_t length = SequenceLength(data[start]);
  return length > size - start ? start : size;
}

}  // namespace unicode_text
