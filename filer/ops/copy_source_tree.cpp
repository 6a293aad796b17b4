#include "filer/ops/copy_source_tree.h"

#include <utility>

#include "core/dir_path.h"
#include "filer/fs/find_data.h"
#include "framework/w_file.h"

void ReadSourceTree(const std::string& dir, SourceNode* node) {
  node->children.clear();
  node->unreadable = false;
  {
    WIN32_FIND_DATAA data;
    FindHandle find(dirpath::Join(dir, "*.*").c_str(), &data);
    if (!find.Valid()) {
      // Only "nothing there" is an empty directory; anything else is a listing that failed.
      const DWORD error = GetLastError();
      node->unreadable = error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES;
      return;
    }
    do {
      if (IsDotsName(data.cFileName)) continue;
      SourceNode child;
      child.name = data.cFileName;
      child.attributes = data.dwFileAttributes;
      child.link = IsLinkFound(data);
      child.size = data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow;
      node->children.push_back(std::move(child));
    } while (find.Next(&data));
    if (GetLastError() != ERROR_NO_MORE_FILES) node->unreadable = true;
  }
  // Below, with this directory's handle closed; a link is what it is, never a way in.
  for (SourceNode& child : node->children)
    if (child.IsDirectory() && !child.IsLink()) ReadSourceTree(dirpath::Join(dir, child.name), &child);
}

bool IsLinkPath(const char* path, DWORD listedAttributes) {
  return IsLinkAt(path, listedAttributes) || IsLinkAt(path, GetAttributes(path));
}
