/*
 * Collects the files and directories that packing arguments name, expanding each one through the
 * Windows find functions into a disk path and a stored name. Add derives the stored directory from
 * the argument and hands the pattern to AddMatches. AddMatches skips dot entries, reparse points
 * and the archive being written, and recurses when recursion is on. Each directory therefore lands
 * in items before its contents.
 */
#include "standins/archive_io/file_collector.h"

#include <cstring>

#include "core/archive_members.h"
#include "core/sjis.h"
#include "standins/archive_io/archive_files.h"
#include "framework/w_exact.h"

namespace archive_io {

FileCollector::FileCollector(const CollectOptions& options)
    : options_(options), archiveFull_(FullPath(options.archive)) {}

void FileCollector::Add(const std::string& argument) {
  // A full path is stored without its drive and leading separators.
  const bool absolute = (argument.size() >= 2 && argument[1] == ':') || (!argument.empty() && argument[0] == '\\');
  const std::string path = absolute ? argument : options_.baseDirectory + archive_members::DiskPath(argument);
  std::string_view relative(argument);
  if (relative.size() >= 2 && relative[1] == ':') relative.remove_prefix(2);
  while (!relative.empty() && (relative[0] == '\\' || relative[0] == '/')) relative.remove_prefix(1);
  const size_t sep = sjis::FindLastSeparator(relative);
  std::string storedDir = sep == std::string::npos ? "" : std::string(relative.substr(0, sep + 1));
  // Steps by Shift-JIS character, so a trail byte equal to '\' or '/' is not replaced by the
  // separator.
  for (size_t i = 0; i < storedDir.size(); i += sjis::CharLen(storedDir, i))
    if (storedDir[i] == '\\' || storedDir[i] == '/') storedDir[i] = options_.separator;
  AddMatches(path, storedDir);
}

void FileCollector::AddMatches(const std::string& pattern, const std::string& storedDir) {
  const size_t sep = sjis::FindLastSeparator(pattern);
  const std::string dir = sep == std::string::npos ? "" : pattern.substr(0, sep + 1);
  WIN32_FIND_DATAA fd;
  HANDLE h = ExactFindFirstFile(pattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
    // A junction or link leads out of what was chosen: it is neither followed, stored nor
    // (by a move) deleted.
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    // The short name is used only when the find data reports one; the disk path keeps the long
    // name.
    const char* part = options_.shortNames && fd.cAlternateFileName[0] ? fd.cAlternateFileName : fd.cFileName;
    FoundItem item{dir + fd.cFileName, storedDir + part, fd};
    // Compared by full path without case, so the archive is left out however the argument spells
    // it.
    if (sjis::EqualNoCase(FullPath(item.path), archiveFull_)) continue;
    if (item.IsDirectory() && !options_.recurse) continue;
    if (item.IsDirectory()) item.name += options_.separator;
    // Taken before item is moved into items; the recursion lists everything inside the directory
    // under its stored name.
    const std::string below = item.name, inside = item.path + "\\*";
    const bool directory = item.IsDirectory();
    items.push_back(std::move(item));
    if (directory) AddMatches(inside, below);
  } while (ExactFindNextFile(h, &fd));
  FindClose(h);
}

std::string LastPart(const std::string& name, char separator) {
  std::string n = name;
  // The trailing separator is dropped only when it starts a character, so a Shift-JIS trail byte
  // stays; "a/b/" gives "b".
  if (!n.empty() && n.back() == separator && sjis::IsCharStart(n, n.size() - 1)) n.pop_back();
  const size_t last = sjis::FindLast(n, separator);
  return last == std::string::npos ? n : n.substr(last + 1);
}

}  // namespace archive_io
