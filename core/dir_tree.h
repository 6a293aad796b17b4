// The model of the directory tree window: the directories of one drive as a flat list in
// display order, each node followed by its expanded subtree, with the lines drawn in front of
// each name. What the file system holds comes through a Source, so the model itself stays
// free of the Windows interface.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dir_tree {

struct Node {
  std::string path;       // full path of the directory (or archive file)
  size_t nameOffset = 0;  // where the last component starts in path (0 for a root)
  unsigned depth = 0;     // 0 for a root, else 1 + the separators after the root part
  bool expanded = false;  // the node's children follow it in the list
  std::string prefix;     // the drawn tree lines, 3 bytes per level

  // The last component, or the whole path for a root.
  std::string_view Name() const { return std::string_view(path).substr(nameOffset); }
  // The drawn line: prefix, "[-] " or "[+] ", name.
  std::string Line() const;
};

// The lines drawn in front of each node of a flat tree in display order, given the depths
// (0 for a top node, which gets none): "├" before a node with a later sibling, "└" before
// the last one, "│ " where a line passes on to a later sibling, 3 bytes per level.
std::vector<std::string> LinePrefixes(const std::vector<unsigned>& depths);

// Depth and name offset as a node of that path gets them.
unsigned DepthOf(std::string_view path);
size_t NameOffsetOf(std::string_view path);

// What the tree reads: whether a drive or directory exists, and the names of a directory's
// children in the order the file system gives them (already filtered by the caller's rules).
class Source {
 public:
  virtual ~Source() = default;
  virtual bool DriveExists(char letter) = 0;
  virtual bool DirectoryExists(const std::string& path) = 0;
  virtual std::vector<std::string> Children(const std::string& path) = 0;
};

class Tree {
 public:
  enum class Build {
    kDone,           // the tree stands, the cursor on the deepest node reached
    kNotApplicable,  // not a root, subdirectory or bare drive, or no such drive: unchanged
    kNotReady,       // not even the root exists: unchanged; NotReadyRoot() names it
  };
  // Shows the tree of path's drive, expanded down to path (or its nearest existing ancestor).
  Build BuildFor(Source& source, std::string_view path);
  const std::string& NotReadyRoot() const { return notReadyRoot_; }

  void Expand(Source& source, size_t index);
  void Collapse(size_t index);
  // The nearest preceding node of smaller depth; index itself for a root.
  size_t ParentOf(size_t index) const;
  // All nodes ordered by full path: single-byte letters without regard to case, double-byte
  // characters byte for byte, '\' before every other character, so each subtree follows its
  // directory. The cursor stays on the same path.
  void SortByName();
  // The node at index was renamed to newPath; its subtree follows it.
  void Renamed(size_t index, const std::string& newPath);

  const std::vector<Node>& Nodes() const { return nodes_; }
  size_t Count() const { return nodes_.size(); }
  // The cursor, 0-based; meaningless while the tree is empty.
  size_t Cursor() const { return cursor_; }
  void SetCursor(size_t index);
  // The cursor node's path, "No Dir." when there is none.
  std::string SelectedPath() const;

 private:
  // Reads the children of the node at index and puts them right after it.
  void InsertChildren(Source& source, size_t index);
  void RebuildPrefixes();

  std::vector<Node> nodes_;
  size_t cursor_ = 0;
  std::string notReadyRoot_;
};

}  // namespace dir_tree
