// The found data of many paths at once, as a list file's lines name them. Under Wine a search
// for one exact name reads through its whole directory, some 50 microseconds a name, so the
// paths that share a directory are looked up by one listing of that directory instead. A path
// the listing does not show under exactly its name (a short name, other letter case) is looked
// up alone, as is every path once the listing has read far more entries than it has found
// wanted ones: a few names in a huge directory never cost more than looking them up one by one.
#pragma once
#include <string>
#include <vector>

#include "core/file_entry.h"

// found[i] gets the data of paths[i] (a path that is not a root); false in exists[i] when there
// is no such file or directory. The same answers as LookUpFound path by path.
void LookUpAllFound(const std::vector<std::string>& paths, std::vector<FoundFile>* found, std::vector<bool>* exists);
