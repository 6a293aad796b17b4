#include "core/wildcard.h"

#include <string>

#include "core/sjis.h"

namespace {

std::string UpperCopy(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); i += sjis::CharLen(out, i))
    if (sjis::CharLen(out, i) == 1) out[i] = sjis::ToUpperAscii(out[i]);
  return out;
}

// The name being matched: upper-cased, with a '.' appended when it has none. The appended
// '.' can be matched by a literal '.' but is not a character for '?'.
struct Subject {
  std::string text;
  size_t end;  // length without the appended '.'
  bool HasCharAt(size_t pos) const { return pos < end; }
};

// Tries the literal segment pattern[from, to) at name position pos; '?' takes one character.
// Returns the name position after the segment, or npos when it does not match there.
size_t MatchSegment(const Subject& name, const std::string& pattern, size_t from, size_t to,
                    size_t pos) {
  size_t p = from;
  while (p < to) {
    size_t plen = sjis::CharLen(pattern, p);
    if (pattern[p] == '?') {
      if (!name.HasCharAt(pos)) return std::string::npos;
      pos += sjis::CharLen(name.text, pos);
    } else {
      if (pos + plen > name.text.size()) return std::string::npos;
      if (sjis::CharLen(name.text, pos) != plen) return std::string::npos;
      if (name.text.compare(pos, plen, pattern, p, plen) != 0) return std::string::npos;
      pos += plen;
    }
    p += plen;
  }
  return pos;
}

}  // namespace

bool MatchWildcard(std::string_view rawName, std::string_view rawPattern) {
  const std::string pattern = UpperCopy(rawPattern);
  Subject name{UpperCopy(rawName), 0};
  name.end = name.text.size();
  if (sjis::Find(name.text, '.') == std::string::npos) name.text += '.';

  size_t p = 0, pos = 0;
  for (;;) {
    bool star = false;
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) {
      if (pattern[p] == '*') {
        star = true;
      } else {
        if (!name.HasCharAt(pos)) return false;
        pos += sjis::CharLen(name.text, pos);
      }
      ++p;
    }
    if (star && p >= pattern.size()) return true;
    size_t segEnd = sjis::Find(pattern, '*', p);
    if (segEnd == std::string::npos) segEnd = pattern.size();
    const bool last = segEnd == pattern.size();
    for (;;) {
      if (pos >= name.text.size() && !(last && p == segEnd)) return false;
      size_t after = MatchSegment(name, pattern, p, segEnd, pos);
      if (after != std::string::npos) {
        if (!last) {
          p = segEnd;
          pos = after;
          break;
        }
        if (after == name.text.size() || (after == name.end && name.end + 1 == name.text.size()))
          return true;
      }
      if (!star || pos >= name.text.size()) return false;
      pos += sjis::CharLen(name.text, pos);
    }
  }
}

bool MatchWildcardList(std::string_view name, std::string_view patterns) {
  size_t start = 0;
  while (start < patterns.size()) {
    size_t semi = sjis::Find(patterns, ';', start);
    std::string_view piece = patterns.substr(start, semi == std::string_view::npos ? semi : semi - start);
    if (piece.empty()) return false;
    if (MatchWildcard(name, piece)) return true;
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  return false;
}

bool MatchExtensionList(std::string_view name, std::string_view list) {
  // One walk over the list; classification tries many lists on every entry read.
  size_t start = 0;
  for (size_t p = 0;; p += sjis::CharLen(list, p)) {
    if (p < list.size() && list[p] != ';') continue;
    std::string_view item = list.substr(start, p - start);
    if (!item.empty() && item.size() < name.size()) {
      size_t dot = name.size() - item.size() - 1;
      if (name[dot] == '.' && sjis::EqualNoCase(name.substr(dot + 1), item) && sjis::IsCharStart(name, dot))
        return true;
    }
    if (p >= list.size()) return false;
    start = p + 1;
  }
}
