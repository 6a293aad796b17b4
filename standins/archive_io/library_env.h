// What every archive stand-in's entry points share: the environment switches the tests use
// (a lowered version, a busy library, slow steps) and the FindFirst pattern rule.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace archive_io {

// The number in an environment variable, or fallback when it is not set.
int EnvNumber(const char* name, int fallback);

// The answers every library's entry points give alike. Each library links its own copy of
// this code, so the background mode is each library's own.
// Runs a command of the library (run), copying its messages into output (cut to outputSize)
// when output is given.
int RunWithOutput(int (*run)(const char*, std::string*), const char* commandLine, char* output, DWORD outputSize);
// The version the library reports: version, or the lowered one in the variable versionName.
WORD ReportedVersion(const char* versionName, int version);
// Whether the library reports being busy: the variable busyName set to a number but 0.
BOOL ReportedBusy(const char* busyName);
BOOL BackgroundMode();
BOOL SetBackgroundMode(BOOL mode);
// The stand-ins have no settings of their own: the dialog's buffer is emptied.
BOOL NoConfigDialog(char* buffer);

// The name a listing record shows: a directory ends in '/' (that is how the filer tells one),
// also where the archive stores it without (RAR, MS-DOS ZIP programs).
std::string RecordName(const std::string& name, bool directory);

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

// An archive a library has opened for FindFirst and FindNext: the handle the caller holds.
// Opened has the members and the search state (pattern, next).
template <typename Opened>
int CloseOpened(HANDLE archive) {
  if (!archive) return -1;
  delete static_cast<Opened*>(archive);
  return 0;
}

// FindFirst: the search starts again with pattern (none: every member); findFrom answers it.
template <typename Opened, typename Record, typename FindFrom>
int StartFind(HANDLE archive, const char* pattern, Record* record, FindFrom findFrom) {
  Opened* a = static_cast<Opened*>(archive);
  if (!a) return -1;
  a->pattern = pattern ? pattern : "";
  a->next = 0;
  return findFrom(a, record);
}

}  // namespace archive_io
