// How the rename plug-in forms new names: a changed extension, a numbered mask, and the
// wildcard rename of a before-pattern into an after-pattern.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rename_rules {

// The name with its extension replaced by extension: the part before the last '.' (when there
// is one and no '\' follows it) + "." + extension; otherwise the name + "." + extension.
std::string WithNewExtension(std::string_view name, std::string_view extension);

// The directory part of oldName followed by mask with its first run of '?' replaced by number
// in decimal, zero-padded to the run's length (wider when it needs more digits); later '?'
// stay. False when mask has no '?'.
bool NumberedName(std::string_view oldName, std::string_view mask, uint32_t number, std::string* out);

// A before-pattern and an after-pattern parsed in step: parallel tokens "*", "?" or literals.
struct WildcardPattern {
  enum Kind { kStar, kQuestion, kLiteral };
  struct Token {
    Kind kind;
    std::string before, after;  // the literals of the two patterns (literal tokens only)
  };
  std::vector<Token> tokens;
};
WildcardPattern ParseWildcardPattern(std::string_view before, std::string_view after);

// The new name of name under the pattern; false when it does not match every token and the
// whole name. A literal at the current place matches without regard to the case of single-byte
// letters, "?" takes one character (a double-byte one whole).
bool WildcardRename(std::string_view name, const WildcardPattern& pattern, std::string* out);

}  // namespace rename_rules
