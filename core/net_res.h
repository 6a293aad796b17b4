// The network resource tree of the network browser: one flat list in display order (each node
// followed by its expanded subtree, one level deeper), the lines shown for it, and its file
// config\NetRes.ini, which keeps a walked network between runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net_res {

// The header line of the file.
extern const char kFileHeader[];
// Longest line the reader takes; the rest of a longer line is passed over.
constexpr size_t kMaxLineBytes = 672;
// Deeper levels read from the file are taken as this one.
constexpr unsigned kMaxLevel = 64;
// The resource type of a disk share (the only kind that can be mapped to a drive letter).
constexpr uint32_t kTypeDisk = 1;

struct Node {
  // The network record as the system gives it; only type, remote name and comment are stored.
  uint32_t scope = 0;
  uint32_t type = 0;
  uint32_t displayType = 0;
  uint32_t usage = 0;
  std::string localName;
  std::string remoteName;  // \\computer or \\computer\share
  std::string comment;
  std::string provider;
  unsigned level = 0;      // 0 for a top node
  bool expanded = false;   // its children have been read and follow it
};

class List {
 public:
  const std::vector<Node>& Nodes() const { return nodes_; }
  size_t Count() const { return nodes_.size(); }
  bool Empty() const { return nodes_.empty(); }
  const Node& At(size_t index) const { return nodes_[index]; }
  Node& At(size_t index) { return nodes_[index]; }
  void Clear();
  void Append(Node node);
  // Puts node at index (0 to Count()); the nodes from there move down.
  void Insert(size_t index, Node node);
  // Removes the nodes below index (those after it of a greater level, up to the first of the
  // same or a higher level) and clears its expanded flag.
  void Collapse(size_t index);
  // Removes the node with the nodes below it.
  void Remove(size_t index);
  // The node whose remote name equals name (ASCII letters without regard to case), or Count().
  size_t Find(std::string_view remoteName) const;
  // The lines shown: the tree lines, "[-] " (expanded) or "[+] ", the remote name, and the
  // comment in parentheses when there is one.
  std::vector<std::string> Lines() const;

 private:
  std::vector<Node> nodes_;
};

// A name that starts with two backslashes.
bool IsNetworkName(std::string_view name);

// Longest remote name written to the file: with the numbers and bars its line still fits.
constexpr size_t kMaxRemoteBytes = kMaxLineBytes - 32;
bool Fits(const Node& node);

// The file: the header, then "%u %x %d |%s|%s" per node (level, type, expanded flag, remote
// name, comment), lines ended by LF. A comment is cut so that its line fits the reader; a node
// whose remote name does not fit is left out.
std::string Format(const List& list);
// Reads a file written by Format: false (the list untouched) when the header is missing;
// lines without two bars are passed over.
bool Parse(std::string_view text, List* list);

}  // namespace net_res
