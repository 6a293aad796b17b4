/*
 * Walks Shift-JIS text forward from its start one character at a time. Because of this, every
 * search, cut and case-insensitive comparison looks only at character starts and never takes a
 * trail byte for '\', '/', '.' or a letter. The bounded copy, append and format routines cut
 * through the same walk, so a shortened result never ends in a lone lead byte.
 */
#include "core/sjis.h"

#include <cstdio>
#include <cstring>

namespace sjis {

size_t CharLen(std::string_view s, size_t i) {
  // A lead byte at the end of the view, or one followed by NUL, counts as one byte, so a cut
  // character is never read past the text.
  return (IsLead(s[i]) && i + 1 < s.size() && s[i + 1] != '\0') ? 2 : 1;
}

bool IsCharStart(std::string_view s, size_t i) {
  size_t p = 0;
  while (p < i) p += CharLen(s, p);
  return p == i;
}

size_t Find(std::string_view s, char c, size_t from) {
  size_t p = 0;
  while (p < from && p < s.size()) p += CharLen(s, p);
  for (; p < s.size(); p += CharLen(s, p))
    if (s[p] == c) return p;
  return std::string_view::npos;
}

size_t FindLast(std::string_view s, char c) {
  size_t found = std::string_view::npos;
  for (size_t p = 0; p < s.size(); p += CharLen(s, p))
    if (s[p] == c) found = p;
  return found;
}

size_t FindLastSeparator(std::string_view s) {
  size_t found = std::string_view::npos;
  for (size_t p = 0; p < s.size(); p += CharLen(s, p))
    if (s[p] == '\\' || s[p] == '/') found = p;
  return found;
}

std::string Replaced(std::string_view s, char from, char to) {
  std::string out(s);
  for (size_t p = 0; p < out.size(); p += CharLen(out, p))
    if (out[p] == from) out[p] = to;
  return out;
}

size_t CutLength(std::string_view s, size_t maxBytes) {
  if (s.size() <= maxBytes) return s.size();
  size_t p = 0;
  // Example: "a" followed by one double-byte character, with maxBytes 2. p reaches 1, the next
  // character would end at 3, which is more than 2, so 1 is returned.
  while (p < s.size()) {
    size_t next = p + CharLen(s, p);
    if (next > maxBytes) break;
    p = next;
  }
  return p;
}

char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size()) {
    size_t len = CharLen(a, i);
    if (len == 1) {
      unsigned char ca = static_cast<unsigned char>(ToUpperAscii(a[i]));
      unsigned char cb = static_cast<unsigned char>(ToUpperAscii(b[i]));
      if (ca != cb) return ca < cb ? -1 : 1;
      ++i;
    } else {
      for (size_t k = 0; k < len && i < a.size() && i < b.size(); ++k, ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
      }
    }
  }
  if (a.size() == b.size()) return 0;
  // The loop ended at the end of the shorter view with all bytes equal, so the shorter one
  // compares first.
  return i < b.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

size_t CopyBounded(char* dst, size_t size, std::string_view src) {
  if (size == 0) return 0;
  size_t n = CutLength(src, size - 1);
  if (n) memmove(dst, src.data(), n);  // an empty view may carry a null pointer
  dst[n] = '\0';
  return n;
}

size_t AppendBounded(char* dst, size_t size, std::string_view src) {
  if (size == 0) return 0;
  // strnlen caps the existing text at size - 1, so an unterminated dst still leaves room for the
  // terminator.
  size_t used = strnlen(dst, size - 1);
  return used + CopyBounded(dst + used, size - used, src);
}

size_t FormatBoundedV(char* dst, size_t size, const char* format, va_list args) {
  if (size == 0) return 0;
  int full = vsnprintf(dst, size, format, args);
  if (full < 0) {
    dst[0] = '\0';
    return 0;
  }
  if (static_cast<size_t>(full) < size) return static_cast<size_t>(full);
  // vsnprintf cut at a byte: drop a lead byte whose trail did not fit.
  size_t limit = size - 1, p = 0;
  while (p < limit) {
    size_t len = IsLead(dst[p]) ? 2 : 1;
    if (p + len > limit) break;
    p += len;
  }
  dst[p] = '\0';
  return p;
}

size_t FormatBounded(char* dst, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  size_t n = FormatBoundedV(dst, size, format, args);
  va_end(args);
  return n;
}

}  // namespace sjis
