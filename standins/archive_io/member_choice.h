// Which members a command names, and whether a file already on disk keeps its place.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace archive_io {

// With no names every member; else a member matching a name with wildcards, or being or lying
// below a name without.
bool Wanted(const std::string& member, const std::vector<std::string>& names);

// Whether the file at target is not older than a member of time memberTime (false when there
// is no such file).
bool ExistingIsCurrent(const std::string& target, const FILETIME& memberTime);

// A DOS date and time taken as local time, as a file time.
FILETIME FromLocalDosTime(WORD dosDate, WORD dosTime);

}  // namespace archive_io
