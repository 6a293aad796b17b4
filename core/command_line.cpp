/*
 * Parse reads a filer command line in two independent passes. FindOptionValue searches the whole
 * line for each option spelling as a plain substring, so an option counts wherever its text
 * appears, even inside a path word. PathWords then splits the line at blanks and keeps only words
 * not starting with '/' or '-'. FindText, ValueEnd and the scans step by Shift JIS character, so a
 * trail byte never starts a match or ends a value. QuotedWord does the reverse and makes one name
 * into a single command-line word.
 */
#include "core/command_line.h"

#include <cstdlib>

#include "core/sjis.h"

namespace cmdline {
namespace {

// Position of the first occurrence of needle that starts on a character boundary.
size_t FindText(std::string_view hay, std::string_view needle) {
  // Advancing by CharLen keeps i on character starts, so the needle is never matched from the
  // second byte of a double-byte character.
  for (size_t i = 0; i + needle.size() <= hay.size(); i += sjis::CharLen(hay, i)) {
    if (hay.compare(i, needle.size(), needle) == 0) return i;
  }
  return std::string_view::npos;
}

// End of a value or word that starts at pos: the closing quote when it starts with one
// (returned position is just after the quote), else the next blank.
size_t ValueEnd(std::string_view s, size_t pos, bool* quoted) {
  *quoted = pos < s.size() && s[pos] == '"';
  if (*quoted) {
    size_t close = sjis::Find(s, '"', pos + 1);
    // An unclosed quote runs the value to the end of the line.
    return close == std::string_view::npos ? s.size() : close + 1;
  }
  size_t blank = sjis::Find(s, ' ', pos);
  return blank == std::string_view::npos ? s.size() : blank;
}

std::string Unquote(std::string_view s, bool quoted) {
  if (!quoted) return std::string(s);
  s.remove_prefix(1);
  if (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return std::string(s);
}

// Skips leading blanks, takes one optional sign and then digits, and removes what it read from s
// so the caller sees the rest. It returns false with s untouched when no digit follows.
bool ParseInt(std::string_view& s, int32_t* out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  size_t digits = i;
  int64_t v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Accumulation stops once v reaches 0x7fffffff, so further digits are consumed but ignored and
    // v stays small; e.g. "99999999999" clamps to 2147483647 and "-99999999999" to -2147483647.
    if (v < 0x7fffffff) v = v * 10 + (s[i] - '0');
    ++i;
  }
  if (i == digits) return false;
  if (v > 0x7fffffff) v = 0x7fffffff;
  *out = static_cast<int32_t>(s[start] == '-' ? -v : v);
  s.remove_prefix(i);
  return true;
}

}  // namespace

// The value may be empty, for example when the spelling ends the line or a blank follows it; the
// caller still gets true.
bool FindOptionValue(std::string_view line, const std::vector<std::string_view>& spellings,
                     std::string* value) {
  for (std::string_view spelling : spellings) {
    size_t at = FindText(line, spelling);
    if (at == std::string_view::npos) continue;
    size_t start = at + spelling.size();
    bool quoted = false;
    size_t end = ValueEnd(line, start, &quoted);
    *value = Unquote(line.substr(start, end - start), quoted);
    return true;
  }
  return false;
}

// ParseInt skips blanks, so "10, 20,300,400" parses, while "10,20,30" fails at the missing fourth
// comma. Text after the fourth number is ignored, and *rect is written only on success.
bool ParseRect(std::string_view text, Rect* rect) {
  int32_t v[4];
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      if (text.empty() || text[0] != ',') return false;
      text.remove_prefix(1);
    }
    if (!ParseInt(text, &v[k])) return false;
  }
  *rect = Rect{v[0], v[1], v[2], v[3]};
  return true;
}

std::vector<std::string> PathWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    // For an option word such as /D="C:\My Dir", the first quote lies before the blank that would
    // end the word, so the skip is extended to just past the closing quote.
    bool option = line[i] == '/' || line[i] == '-';
    bool quoted = false;
    size_t end = ValueEnd(line, i, &quoted);
    if (option) {
      // An option's quoted value may hold blanks: skip up to its closing quote.
      size_t quote = sjis::Find(line, '"', i);
      if (quote != std::string_view::npos && quote < end) end = ValueEnd(line, quote, &quoted);
    } else {
      std::string word = Unquote(line.substr(i, end - i), quoted);
      // A bare "" unquotes to an empty word, which is dropped.
      if (!word.empty()) words.push_back(std::move(word));
    }
    i = end;
  }
  return words;
}

Options Parse(std::string_view line) {
  Options o;
  std::string value;
  // Each option is searched over the whole line on its own, so one piece of text can satisfy
  // several spellings.
  o.hasProgramDir = FindOptionValue(line, {"/H=", "/h=", "-H=", "-h="}, &o.programDir);
  o.hasStartDir = FindOptionValue(line, {"/D=", "/d=", "-D=", "-d="}, &o.startDir);
  // When the value lacks four numbers, hasRect is false and o.rect keeps its zero defaults.
  if (FindOptionValue(line, {"/P=", "/p=", "-P=", "-p="}, &value)) o.hasRect = ParseRect(value, &o.rect);
  // For /MX and /MN only presence matters; the value read into value is discarded.
  o.maximize = FindOptionValue(line, {"/MX", "/mx", "-MX", "-mx"}, &value);
  o.minimize = FindOptionValue(line, {"/MN", "/mn", "-MN", "-mn"}, &value);
  o.paths = PathWords(line);
  return o;
}

std::string QuotedWord(std::string_view name) {
  const bool quoted = !name.empty() && name[0] == '"';
  // A name already starting with a quote is returned as is, even if unbalanced; e.g. C:\My
  // Dir\a.txt gains quotes, a.txt does not.
  if (quoted || sjis::Find(name, ' ') == std::string_view::npos) return std::string(name);
  return "\"" + std::string(name) + "\"";
}

}  // namespace cmdline
