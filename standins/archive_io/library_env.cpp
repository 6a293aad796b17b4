/*
 * Gives the answers shared by every archive library's entry points: numbers from environment
 * variables (reported version, busy state), command runs whose log is copied into the caller's
 * buffer, a background flag for each library, and the listing-name and FindFirst-pattern rules.
 */
#include "standins/archive_io/library_env.h"

#include <windows.h>

#include <cstdlib>

#include "core/sjis.h"
#include "core/wildcard.h"

namespace archive_io {

int EnvNumber(const char* name, int fallback) {
  char text[32];
  const DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
  // An unset value falls back, and so does one that does not fit in 32 bytes, since n is then the
  // size needed; text atoi cannot read gives 0.
  return n > 0 && n < sizeof text ? atoi(text) : fallback;
}

namespace {

bool g_backgroundMode = false;

}  // namespace

int RunWithOutput(int (*run)(const char*, std::string*), const char* commandLine, char* output, DWORD outputSize) {
  std::string log;
  const int result = run(commandLine, &log);
  if (output && outputSize) sjis::CopyBounded(output, outputSize, log);
  return result;
}

WORD ReportedVersion(const char* versionName, int version) { return WORD(EnvNumber(versionName, version)); }

BOOL ReportedBusy(const char* busyName) { return EnvNumber(busyName, 0) != 0; }

BOOL BackgroundMode() { return g_backgroundMode; }

BOOL SetBackgroundMode(BOOL mode) {
  g_backgroundMode = mode != FALSE;
  return TRUE;
}

BOOL NoConfigDialog(char* buffer) {
  if (buffer) buffer[0] = '\0';
  return TRUE;
}

std::string RecordName(const std::string& name, bool directory) {
  // The last byte counts as a separator only where a character starts, so the second byte of a
  // Shift-JIS double-byte character that equals '\' is not taken for one.
  const bool ends = !name.empty() && (name.back() == '/' || name.back() == '\\') && sjis::IsCharStart(name, name.size() - 1);
  return directory && !ends ? name + "/" : name;
}

bool PatternTakes(const std::string& pattern, const std::string& name) {
  return pattern.empty() || pattern == "*" || pattern == "*.*" || MatchWildcard(name, pattern);
}

}  // namespace archive_io
