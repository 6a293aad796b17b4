// Forms of absolute directory paths (drive paths "C:\..." and UNC paths "\\server\share\..."),
// scanned double-byte aware.
#pragma once
#include <string>
#include <string_view>

namespace dirpath {

// "C:\", "C:" and "C:/"; "\\server\share" with or without a final '\'.
bool IsRoot(std::string_view path);
// A drive path longer than 3 characters, or a UNC path with a component after the share.
bool IsSubdirectory(std::string_view path);
// A root, a drive subdirectory or a UNC path with a share part.
bool IsAbsoluteDirectory(std::string_view path);
// "C:..." or "\\...": a listed path that does not depend on a base directory.
bool IsAbsolute(std::string_view path);
// The drive letter (upper case) of a drive path, or 0.
char DriveLetter(std::string_view path);

// The root of an absolute path: "C:\" or "\\server\share"; empty when it has none.
std::string RootOf(std::string_view path);
// The path without its last component ("C:\A\B" -> "C:\A", "C:\A" -> "C:\"); a root is its
// own parent.
std::string ParentOf(std::string_view path);
// The last component ("C:\A\B\" -> "B"); empty for a root.
std::string LastComponent(std::string_view path);
// The path ending in one '\' ('\' added unless it already ends in a separator of its own, not
// the trail byte of a double-byte character); empty stays empty.
std::string WithSeparator(std::string_view path);
// RootOf with its separator ("C:\", "\\server\share\"), what the volume functions take.
std::string RootWithSeparator(std::string_view path);
// dir joined with name by one '\'. A name that is absolute stays as it is; one that starts
// with a single '\' goes on the drive of dir.
std::string Join(std::string_view dir, std::string_view name);
// Without trailing separators, except that a root keeps its form.
std::string TrimSeparators(std::string_view path);

}  // namespace dirpath
