/*
 * Keeps the directory tree as one flat vector in display order, each expanded node followed
 * directly by its subtree, with depth and name offset worked out from the path when a node is
 * made. BuildFor reads from a Source level by level from the drive's root down to the requested
 * directory. Expand and Collapse insert or erase a subtree right after its node and shift the
 * cursor so it stays on the same node. Every change ends in RebuildPrefixes, which redraws all
 * tree lines from the depths alone.
 */
#include "core/dir_tree.h"

#include <algorithm>

#include "core/dir_path.h"
#include "core/path_parts.h"
#include "core/sjis.h"
#include "core/sort_order.h"

namespace dir_tree {

namespace {

constexpr char kLast[] = "└";       // the last child of its parent
constexpr char kMiddle[] = "├";     // a child with later siblings
constexpr char kContinue[] = "│ ";  // a level whose later siblings still follow
// kCell is the byte width of one level; kContinue must be exactly that long, since LinePrefixes
// compares kCell bytes against it.
constexpr size_t kCell = 3;

// Whether child names target itself or one of target's ancestors: equal without regard to
// letter case, and followed in target by '\' or its end.
bool LeadsTo(std::string_view child, std::string_view target) {
  if (child.size() > target.size() || !sjis::IsCharStart(target, child.size())) return false;
  if (!sjis::EqualNoCase(target.substr(0, child.size()), child)) return false;
  // For target "C:\AB\X" the child "C:\AB" leads to it, but for target "C:\ABC" it does not, since
  // 'C' follows instead of '\'.
  return child.size() == target.size() || target[child.size()] == '\\';
}

Node MakeNode(std::string path) {
  Node node;
  node.depth = DepthOf(path);
  node.nameOffset = NameOffsetOf(path);
  node.path = std::move(path);
  return node;
}

}  // namespace

std::string Node::Line() const { return prefix + (expanded ? "[-] " : "[+] ") + std::string(Name()); }

unsigned DepthOf(std::string_view path) {
  // Trailing separators are dropped first, so "C:\A\" counts like "C:\A"; a path with no root
  // part, or only one, has depth 0. With root part "C:\", "C:\A\B" gets 1 plus one separator, so
  // depth 2.
  const std::string_view trimmed = path.substr(0, dirpath::TrimSeparators(path).size());
  const size_t root = path_parts::RootLength(trimmed);
  if (root == 0 || root >= trimmed.size()) return 0;
  unsigned depth = 1;
  for (size_t i = sjis::Find(trimmed, '\\', root); i != std::string_view::npos; i = sjis::Find(trimmed, '\\', i + 1))
    ++depth;
  return depth;
}

size_t NameOffsetOf(std::string_view path) {
  if (DepthOf(path) == 0) return 0;
  const size_t separator = sjis::FindLastSeparator(path);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

Tree::Build Tree::BuildFor(Source& source, std::string_view requested) {
  std::string path(requested);
  if (path.size() == 2 && path[1] == ':') path += '\\';
  if (!dirpath::IsRoot(path) && !dirpath::IsSubdirectory(path)) return Build::kNotApplicable;
  path = dirpath::TrimSeparators(path);
  const char drive = dirpath::DriveLetter(path);
  if (drive && !source.DriveExists(drive)) return Build::kNotApplicable;
  // Climbs to the nearest existing ancestor; a missing root returns before nodes_ is touched.
  while (!source.DirectoryExists(path)) {
    if (dirpath::IsRoot(path)) {
      notReadyRoot_ = path;
      return Build::kNotReady;
    }
    path = dirpath::ParentOf(path);
  }

  nodes_.clear();
  std::string root = dirpath::RootOf(path);
  if (drive) root[0] = drive;  // "c:\" shows as "C:\"
  nodes_.push_back(MakeNode(std::move(root)));
  // Each level read is searched for the child that leads on to the target.
  size_t at = 0;
  for (;;) {
    const size_t before = nodes_.size();
    InsertChildren(source, at);
    const size_t added = nodes_.size() - before;
    size_t next = at;
    // The new children sit at at+1 to at+added; when none leads on, the node reached keeps its
    // children read and gets the cursor.
    for (size_t i = at + 1; i <= at + added; ++i) {
      if (LeadsTo(nodes_[i].path, path)) {
        next = i;
        break;
      }
    }
    if (next == at) break;
    at = next;
  }
  cursor_ = at;
  RebuildPrefixes();
  return Build::kDone;
}

void Tree::InsertChildren(Source& source, size_t index) {
  std::vector<Node> children;
  for (const std::string& name : source.Children(nodes_[index].path))
    children.push_back(MakeNode(dirpath::Join(nodes_[index].path, name)));
  // Putting them right after the parent keeps the subtree contiguous; the node counts as expanded
  // even with no children.
  nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(index) + 1, children.begin(), children.end());
  nodes_[index].expanded = true;
}

void Tree::Expand(Source& source, size_t index) {
  if (index >= nodes_.size() || nodes_[index].expanded) return;
  if (cursor_ > index) {
    // The cursor keeps its node when children come in above it.
    const size_t before = nodes_.size();
    InsertChildren(source, index);
    cursor_ += nodes_.size() - before;
  } else {
    InsertChildren(source, index);
  }
  RebuildPrefixes();
}

void Tree::Collapse(size_t index) {
  if (index >= nodes_.size() || !nodes_[index].expanded) return;
  size_t end = index + 1;
  while (end < nodes_.size() && nodes_[end].depth > nodes_[index].depth) ++end;
  if (cursor_ > index && cursor_ < end) cursor_ = index;
  else if (cursor_ >= end) cursor_ -= end - index - 1;
  nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index) + 1, nodes_.begin() + static_cast<std::ptrdiff_t>(end));
  nodes_[index].expanded = false;
  RebuildPrefixes();
}

size_t Tree::ParentOf(size_t index) const {
  if (index >= nodes_.size()) return index;
  for (size_t i = index; i-- > 0;)
    if (nodes_[i].depth < nodes_[index].depth) return i;
  return index;
}

void Tree::SortByName() {
  if (nodes_.empty()) return;
  // Copied because the sort moves nodes; afterwards the cursor goes to the last node with this
  // path.
  const std::string current = nodes_[cursor_].path;
  // The extension key compares as wanted here: letters folded, only '\' weighed down.
  std::stable_sort(nodes_.begin(), nodes_.end(),
                   [](const Node& a, const Node& b) { return CompareExtensions(a.path, b.path) < 0; });
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].path == current) cursor_ = i;
  RebuildPrefixes();
}

void Tree::Renamed(size_t index, const std::string& newPath) {
  if (index >= nodes_.size()) return;
  const std::string old = nodes_[index].path;
  // Saved before the node is replaced, since the new path may give another depth and the subtree
  // bound needs the old one.
  const unsigned depth = nodes_[index].depth;
  nodes_[index] = [&] {
    Node renamed = MakeNode(newPath);
    renamed.expanded = nodes_[index].expanded;
    return renamed;
  }();
  for (size_t i = index + 1; i < nodes_.size() && nodes_[i].depth > depth; ++i) {
    // Each descendant keeps the part after the old path: renaming "C:\A" to "C:\B" turns "C:\A\X"
    // into "C:\B\X", depth and name offset made anew.
    Node moved = MakeNode(newPath + nodes_[i].path.substr(old.size()));
    moved.expanded = nodes_[i].expanded;
    nodes_[i] = std::move(moved);
  }
  RebuildPrefixes();
}

void Tree::SetCursor(size_t index) {
  if (!nodes_.empty()) cursor_ = std::min(index, nodes_.size() - 1);
}

std::string Tree::SelectedPath() const { return nodes_.empty() ? std::string("No Dir.") : nodes_[cursor_].path; }

// Walking from the last node up, the working string holds, per level, whether a later sibling
// still follows ("│ ") or not (spaces).
std::vector<std::string> LinePrefixes(const std::vector<unsigned>& depths) {
  std::vector<std::string> prefixes(depths.size());
  std::string work;
  unsigned nextDepth = 0;
  bool haveNext = false;
  for (size_t i = depths.size(); i-- > 0;) {
    const unsigned d = depths[i];
    if (d > 0) {
      const size_t cell = kCell * (d - 1);
      if (work.size() < cell) work.append(cell - work.size(), ' ');
      const bool lineHere = work.size() >= cell + kCell && work.compare(cell, kCell, kContinue) == 0;
      // A node followed by a shallower one is last of its parent even if a stale "│ " stands at
      // its cell, as after a depth-0 node, which leaves work untouched. For depths 0,1,2,1: the
      // last node gets "└" and leaves "│ "; the depth-2 node gets "│ └"; the first depth-1 node
      // finds the line and gets "├".
      const char* connector = (haveNext && nextDepth < d) || !lineHere ? kLast : kMiddle;
      work.resize(cell);
      prefixes[i] = work + connector;
      work += kContinue;
    }
    nextDepth = d;
    haveNext = true;
  }
  return prefixes;
}

void Tree::RebuildPrefixes() {
  std::vector<unsigned> depths;
  depths.reserve(nodes_.size());
  for (const Node& node : nodes_) depths.push_back(node.depth);
  std::vector<std::string> prefixes = LinePrefixes(depths);
  for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i].prefix = std::move(prefixes[i]);
}

}  // namespace dir_tree
