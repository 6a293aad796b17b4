// What the tests that check LHA archives with other LHA programs share: the oracle helpers, and
// archives the core writes.
#pragma once
#include <map>
#include <string>

#include "tests/core/oracle_tools.h"

namespace lha_tool {

using oracle_tools::HaveTool;
using oracle_tools::ReadFile;
using oracle_tools::Scratch;
using oracle_tools::Shell;
using oracle_tools::WriteFile;

// An archive the core writes: a directory member, then the files (name, contents) at the given
// header level and method.
std::string CoreArchive(int level, const char* method, const char* directory,
                        const std::map<std::string, std::string>& files);

}  // namespace lha_tool
