#include "standins/archive_io/library_env.h"

#include <windows.h>

#include <cstdlib>

#include "core/wildcard.h"

namespace archive_io {

int EnvNumber(const char* name, int fallback) {
  char text[32];
  const DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
  return n > 0 && n < sizeof text ? atoi(text) : fallback;
}

bool PatternTakes(const std::string& pattern, const std::string& name) {
  return pattern.empty() || pattern == "*" || pattern == "*.*" || MatchWildcard(name, pattern);
}

}  // namespace archive_io
