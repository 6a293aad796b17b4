// Walking a directory tree as every walk of the filer must: depth first, each directory before
// its contents, and never into a link (a junction or a symbolic link leads outside the tree,
// or back into it).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "filer/fs/find_data.h"

// The visitor gets each entry's path below the top ("sub\name") and its find data; returning
// false keeps the walk out of that directory.
using TreeVisitor = std::function<bool(const std::string& relative, const WIN32_FIND_DATAA& data)>;

// Walks everything below top. False when a directory (top or one below it) could not be read to
// its end: a listing that failed is never taken for an empty one. *unreadable (when given) gets
// the first such directory; the walk goes on with the rest.
// A walk that can be stopped is given stop: it is read after every visit, and once the visitor
// has set it the walk ends there and returns false (the tree was not walked to its end).
bool WalkTree(const std::string& top, const TreeVisitor& visit, std::string* unreadable = nullptr,
              const bool* stop = nullptr);
