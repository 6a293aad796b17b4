#include "filer/ops/tree_walk.h"

#include "core/dir_path.h"
#include "filer/fs/find_data.h"

namespace {

// Reads one directory to its end; false when that failed. relative is the walk's one path
// buffer: each name is appended for its visit (and the walk below it) and cut off again, so
// that an entry costs no allocation of its own. It never ends in a separator.
bool WalkBelow(const std::string& top, std::string& relative, const TreeVisitor& visit, std::string* unreadable,
               const bool* stop) {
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
        const size_t parentLength = relative.size();
        if (parentLength) relative += '\\';
        relative += data.cFileName;
        const bool enter = visit(relative, data);
        if (!(stop && *stop) && enter && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !IsLinkFound(data))
          all = WalkBelow(top, relative, visit, unreadable, stop) && all;
        relative.resize(parentLength);
        if (stop && *stop) return false;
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
  std::string relative;
  return WalkBelow(top, relative, visit, unreadable, stop);
}
