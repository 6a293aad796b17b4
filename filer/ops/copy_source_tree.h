// A source tree read whole before a copy or move changes anything, so that the job works on
// the tree as it was when the command started: a copy into its own subdirectory never meets
// its own output. Links are listed, never entered; a directory whose listing failed is marked
// so, never taken for an empty one.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "filer/fs/find_data.h"

struct SourceNode {
  std::string name;
  DWORD attributes = 0;
  double size = 0;
  bool unreadable = false;           // a directory whose listing failed
  bool link = false;                 // a junction or symbolic link (see IsLinkFound)
  std::vector<SourceNode> children;  // what the directory held, in the order listed

  bool IsDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool IsLink() const { return link; }
};

// Reads everything below dir into node->children; node->unreadable and that of each
// subdirectory tell whose listing failed.
void ReadSourceTree(const std::string& dir, SourceNode* node);

// Whether the path is a link (junction, symbolic link), by the attributes a listing gave or by
// those it has now.
bool IsLinkPath(const char* path, DWORD listedAttributes);
