// Which members a command line's names choose: every member when none are given; a name with
// wildcards matches the member's whole name, any other takes the member and all below it. And
// the time of a member stored as a local DOS date and time.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace archive_io {

bool ChosenByNames(const std::string& member, const std::vector<std::string>& names);

// A DOS date and time taken as local time, as a file time.
FILETIME FromLocalDosTime(WORD dosDate, WORD dosTime);

}  // namespace archive_io
