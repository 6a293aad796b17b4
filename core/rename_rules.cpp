/*
 * Builds new names for renaming: a changed extension, a numbered name from a mask, and wildcard
 * renames. ParseWildcardPattern turns a before mask and an after mask into tokens once, pairing
 * each literal run of the before mask with the after mask's run at the same place. WildcardRename
 * then applies those tokens to each name. The scans step over double-byte Shift-JIS characters
 * through the sjis helpers.
 */
#include "core/rename_rules.h"

#include "core/sjis.h"

namespace rename_rules {

namespace {

bool IsWild(char c) { return c == '*' || c == '?'; }

// The literal run of pattern from pos up to the next '*' or '?' (whole characters).
std::string_view LiteralRun(std::string_view pattern, size_t pos) {
  size_t end = pos;
  while (end < pattern.size() && !(IsWild(pattern[end]) && sjis::IsCharStart(pattern, end)))
    end += sjis::CharLen(pattern, end);
  // A double-byte lead byte at the very end would step past the pattern, so the end is clamped to
  // the pattern's size.
  if (end > pattern.size()) end = pattern.size();
  return pattern.substr(pos, end - pos);
}

// Single-byte letters without regard to case; double-byte characters (whose trail bytes may
// look like letters) as they are.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sjis::EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// The first occurrence of needle in text at a character start, case-sensitive; npos if none.
size_t FindText(std::string_view text, std::string_view needle) {
  // An empty needle matches at once; otherwise the text is compared byte for byte, but only from
  // character starts.
  if (needle.empty()) return 0;
  for (size_t i = 0; i + needle.size() <= text.size(); i += sjis::CharLen(text, i))
    if (text.compare(i, needle.size(), needle) == 0) return i;
  return std::string_view::npos;
}

}  // namespace

std::string WithNewExtension(std::string_view name, std::string_view extension) {
  const size_t dot = sjis::FindLast(name, '.');
  // A dot followed by a backslash belongs to a directory part, so the extension is added rather
  // than replaced: "d.x\name" with "txt" gives "d.x\name.txt", while "a.b" gives "a.txt".
  const bool separatorAfter = dot != std::string_view::npos && sjis::Find(name, '\\', dot) != std::string_view::npos;
  std::string out(dot == std::string_view::npos || separatorAfter ? name : name.substr(0, dot));
  out += '.';
  out += extension;
  return out;
}

bool NumberedName(std::string_view oldName, std::string_view mask, uint32_t number, std::string* out) {
  const size_t first = sjis::Find(mask, '?');
  if (first == std::string_view::npos) return false;
  size_t run = 0;
  while (first + run < mask.size() && mask[first + run] == '?') ++run;
  const size_t sep = sjis::FindLastSeparator(oldName);
  // The directory part of the old name, up to and including its last separator, is kept.
  std::string name(sep == std::string_view::npos ? std::string_view() : oldName.substr(0, sep + 1));
  name += mask.substr(0, first);
  std::string digits = std::to_string(number);
  if (digits.size() < run) digits.insert(0, run - digits.size(), '0');
  name += digits;
  name += mask.substr(first + run);
  *out = name;
  return true;
}

WildcardPattern ParseWildcardPattern(std::string_view before, std::string_view after) {
  WildcardPattern pattern;
  size_t i = 0, j = 0;
  while (i < before.size()) {
    const char c = before[i];
    if (IsWild(c)) {
      // A wildcard must stand at the same place in the after mask; otherwise the token list ends
      // here.
      if (j >= after.size() || after[j] != c) break;
      pattern.tokens.push_back({c == '*' ? WildcardPattern::kStar : WildcardPattern::kQuestion, {}, {}});
      ++i;
      ++j;
      continue;
    }
    const std::string_view literal = LiteralRun(before, i);
    const std::string_view partner = j < after.size() ? LiteralRun(after, j) : std::string_view();
    pattern.tokens.push_back({WildcardPattern::kLiteral, std::string(literal), std::string(partner)});
    i += literal.size();
    j += partner.size();
    // When the after mask has no literal run at this place, parsing stops after this token.
    if (partner.empty()) break;
  }
  return pattern;
}

bool WildcardRename(std::string_view name, const WildcardPattern& pattern, std::string* out) {
  std::string built;
  size_t pos = 0;
  const auto& tokens = pattern.tokens;
  for (size_t t = 0; t < tokens.size(); ++t) {
    const WildcardPattern::Token& token = tokens[t];
    switch (token.kind) {
      case WildcardPattern::kLiteral:
        // Literals match without regard to case and are replaced by the after mask's text; for
        // example, the tokens *, ".txt"→".bak" turn "a.txt" into "a.bak".
        if (!StartsWithNoCase(name.substr(pos), token.before)) return false;
        built += token.after;
        pos += token.before.size();
        break;
      case WildcardPattern::kQuestion: {  // one character, a double-byte one whole
        if (pos >= name.size()) return false;
        const size_t length = sjis::CharLen(name, pos);
        built += name.substr(pos, length);
        pos += length;
        break;
      }
      case WildcardPattern::kStar: {
        if (t + 1 == tokens.size()) {
          built += name.substr(pos);
          pos = name.size();
          break;
        }
        const WildcardPattern::Token& next = tokens[t + 1];
        // A star followed by another wildcard consumes nothing.
        if (next.kind != WildcardPattern::kLiteral) break;  // matches nothing
        // The star takes everything up to the first case-sensitive occurrence of the next literal,
        // which that literal's token then consumes.
        const size_t found = FindText(name.substr(pos), next.before);
        if (found == std::string_view::npos) return false;
        built += name.substr(pos, found);
        pos += found;
        break;
      }
    }
  }
  // The whole name must be consumed, and an empty pattern renames nothing.
  if (pos != name.size() || tokens.empty()) return false;
  *out = built;
  return true;
}

}  // namespace rename_rules
