// What every archive stand-in's entry points share: the environment switches the tests use
// (a lowered version, a busy library, slow steps) and the FindFirst pattern rule.
#pragma once
#include <string>

namespace archive_io {

// The number in an environment variable, or fallback when it is not set.
int EnvNumber(const char* name, int fallback);

// Whether a FindFirst pattern takes a member: none, "*" and "*.*" take every one.
bool PatternTakes(const std::string& pattern, const std::string& name);

}  // namespace archive_io
