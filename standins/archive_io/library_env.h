// What every archive stand-in's entry points share: the environment switches the tests use
// (a lowered version, a busy library, slow steps) and the FindFirst pattern rule.
#pragma once
#include <string>
#include <vector>

namespace archive_io {

// The number in an environment variable, or fallback when it is not set.
int EnvNumber(const char* name, int fallback);

// Whether a FindFirst pattern takes a member: none, "*" and "*.*" take every one.
bool PatternTakes(const std::string& pattern, const std::string& name);

// What FindFirst and FindNext answer: from *next on, the first member whose name (nameOf) the
// pattern takes is handed to take (with its name) and *next moves past it; 0, or -1 when no
// member is left.
template <typename Member, typename NameOf, typename Take>
int FindMatching(const std::vector<Member>& members, const std::string& pattern, size_t* next, NameOf nameOf,
                 Take take) {
  for (; *next < members.size(); ++*next) {
    const Member& m = members[*next];
    const std::string name = nameOf(m);
    if (!PatternTakes(pattern, name)) continue;
    take(m, name);
    ++*next;
    return 0;
  }
  return -1;
}

}  // namespace archive_io
