// The directories of an archive view: those that exist only as path prefixes of members (made
// up, real = 0) and the entries that lie directly inside one directory of the archive, for the
// view that is browsed one directory at a time. Directories are named by keys
// (archive_members::Key): either separator, no separator at the end, letters in any case.
#pragma once
#include <string>
#include <string_view>

#include "core/file_entry_list.h"

namespace archive_tree {

// Appends a directory entry with real = 0 for each directory that the members name only as a
// path prefix, spelled as the first member that names it (with its separator at the end), and
// sets every entry's treeIndent to its depth (0 at the top). The parent entry is left alone.
// Takes time in proportion to the members and their depth, times a logarithm.
void AddMadeUpDirectories(FileEntryList& list);

// The key of the directory a member lies in; empty at the top of the archive.
std::string ParentKey(std::string_view memberPath);

// The directory entries of the list by key: the stored name of the one whose key is wanted,
// or of its nearest ancestor that is there; empty when none is (the top of the archive).
std::string NearestDirectory(const FileEntryList& list, std::string_view key);

// The entries of all that lie directly inside the directory with the key (empty: the top),
// in their order, the parent entry first when all has one. The list's counters and source
// are those of all; the length maxima are those of the chosen entries.
FileEntryList Level(const FileEntryList& all, std::string_view key);

// The last path part of a member as shown in the view: without the separator that ends a
// directory member.
std::string_view ShownName(std::string_view memberPath);

}  // namespace archive_tree
