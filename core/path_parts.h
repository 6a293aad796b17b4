// Pieces of Shift-JIS paths used by the drive and directory utilities: roots, ancestors and
// joining. All scans step over double-byte characters.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace path_parts {

enum class RootKind { None, DriveRoot, NetworkRoot };

// "X:", "X:\" → DriveRoot; "\\server\share" with or without a final separator → NetworkRoot.
RootKind ClassifyRoot(std::string_view path);

// Length of the root part of a path: 3 for "X:\…", 2 for "X:" alone, the length of
// "\\server\share\" for a network path, 0 for a relative path.
size_t RootLength(std::string_view path);

// Lengths of the prefixes naming the directory itself and each of its ancestors below the
// root, deepest first; trailing separators are ignored. "T:\a\b" → {6, 4}.
std::vector<size_t> AncestorLengths(std::string_view path);

// directory + '\' + name into out[size], with no doubled separator. False (out untouched
// beyond a terminator) when the whole path does not fit.
bool JoinPath(char* out, size_t size, std::string_view directory, std::string_view name);

}  // namespace path_parts
