#include "filer/ops/tree_walk.h"

#include <cstring>

#include "core/dir_path.h"
#include "filer/fs/find_data.h"

namespace {

// The path of a child below the top. relative is the walk's own: names joined by one '\', never
// ending in a separator of its own, so the separator goes in without a look at its end (one
// allocation per entry, where a general join makes three).
std::string ChildPath(const std::string& relative, const char* name) {
  if (relative.empty()) return name;
  const size_t length = std::strlen(name);
  std::string path;
  path.reserve(relative.size() + 1 + length);
  path.append(relative).append(1, '\\').append(name, length);
  return path;
}

// Reads one directory to its end; false when that failed.
bool WalkBelow(const std::string& top, const std::string& relative, const TreeVisitor& visit,
               std::string* unreadable, const bool* stop) {
  const std::string dir = relative.empty() ? top : dirpath::Join(top, relative);
  bool all = true, listed = true;
  WIN32_FIND_DATAA data;
  FindHandle find(dirpath::Join(dir, "*").c_str(), &data);
  if (!find.Valid()) {
    // Only an existing directory without a single entry (a root has no "." or "..") is empty.
    listed = GetLastError() == ERROR_FILE_NOT_FOUND && IsExistingDirectory(dir.c_str());
  } else {
    for (;;) {
      if (!IsDotsName(data.cFileName)) {
        const std::string path = ChildPath(relative, data.cFileName);
        const bool enter = visit(path, data);
        if (stop && *stop) return false;
        if (enter && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLinkAttribute(data.dwFileAttributes)) {
          all = WalkBelow(top, path, visit, unreadable, stop) && all;
          if (stop && *stop) return false;
        }
      }
      if (!find.Next(&data)) {
        listed = GetLastError() == ERROR_NO_MORE_FILES;
        break;
      }
    }
  }
  if (!listed && unreadable && unreadable->empty()) *unreadable = dir;
  return listed && all;
}

}  // namespace

bool WalkTree(const std::string& top, const TreeVisitor& visit, std::string* unreadable, const bool* stop) {
  return WalkBelow(top, "", visit, unreadable, stop);
}
