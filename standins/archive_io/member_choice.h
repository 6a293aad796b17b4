// Which members a command line's names choose: every member when none are given; a name with
// wildcards matches the member's whole name, any other takes the member and all below it.
#pragma once
#include <string>
#include <vector>

namespace archive_io {

bool ChosenByNames(const std::string& member, const std::vector<std::string>& names);

}  // namespace archive_io
