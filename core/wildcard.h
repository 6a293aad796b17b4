// DOS-style name patterns ('*', '?') and extension lists, case-insensitive for single-byte
// letters and double-byte aware (a '?' takes a whole double-byte character).
#pragma once
#include <string_view>

// Matches one pattern against a name (the last path component only). A name without '.'
// counts as ending in '.', so "*.*" matches it and "*." matches only such names. A '?'
// never matches an empty position.
bool MatchWildcard(std::string_view name, std::string_view pattern);

// Patterns separated by ';': true when any piece matches. An empty piece ends the list;
// an empty pattern text matches nothing.
bool MatchWildcardList(std::string_view name, std::string_view patterns);

// True when the name ends in '.' followed by one of the ';'-separated extensions of the list
// (compared without case for single-byte letters); an extension must be shorter than the name.
bool MatchExtensionList(std::string_view name, std::string_view list);
