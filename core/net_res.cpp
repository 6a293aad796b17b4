/*
 * Keeps the network tree as one flat vector in display order, where a node's subtree is the run of
 * following nodes with a greater level. Collapse and Remove cut such runs, which SubtreeEnd finds.
 * Lines draws the tree prefixes from the levels alone. Format and Parse move the list to and from
 * a text file, and Format cuts comments to the line length that Parse reads.
 */
#include "core/net_res.h"

#include <cstdio>
#include <cstdlib>

#include "core/dir_tree.h"
#include "core/sjis.h"

namespace net_res {

const char kFileHeader[] = "[TovakNetResource1.0]";

void List::Clear() { nodes_.clear(); }

void List::Append(Node node) { nodes_.push_back(std::move(node)); }

void List::Insert(size_t index, Node node) {
  // An index past the end appends the node.
  const size_t at = index > nodes_.size() ? nodes_.size() : index;
  nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
}

namespace {

// One past the last node below index.
size_t SubtreeEnd(const std::vector<Node>& nodes, size_t index) {
  // For levels 0, 1, 2, 1, 0 and index 1, the scan stops at position 3, the next node not deeper
  // than level 1, so only position 2 lies below it.
  size_t end = index + 1;
  while (end < nodes.size() && nodes[end].level > nodes[index].level) ++end;
  return end;
}

}  // namespace

void List::Collapse(size_t index) {
  if (index >= nodes_.size()) return;
  // The node itself stays and only its subtree goes; Remove below erases from the node itself.
  nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
               nodes_.begin() + static_cast<std::ptrdiff_t>(SubtreeEnd(nodes_, index)));
  nodes_[index].expanded = false;
}

void List::Remove(size_t index) {
  if (index >= nodes_.size()) return;
  nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index),
               nodes_.begin() + static_cast<std::ptrdiff_t>(SubtreeEnd(nodes_, index)));
}

size_t List::Find(std::string_view remoteName) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (sjis::EqualNoCase(nodes_[i].remoteName, remoteName)) return i;
  return nodes_.size();
}

std::vector<std::string> List::Lines() const {
  std::vector<unsigned> levels;
  levels.reserve(nodes_.size());
  for (const Node& n : nodes_) levels.push_back(n.level);
  std::vector<std::string> lines = dir_tree::LinePrefixes(levels);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    lines[i] += n.expanded ? "[-] " : "[+] ";
    lines[i] += n.remoteName;
    if (!n.comment.empty()) lines[i] += "(" + n.comment + ")";
  }
  return lines;
}

bool IsNetworkName(std::string_view name) { return name.size() >= 2 && name[0] == '\\' && name[1] == '\\'; }

bool Fits(const Node& node) { return node.remoteName.size() <= kMaxRemoteBytes; }

std::string Format(const List& list) {
  std::string text = std::string(kFileHeader) + "\n";
  for (const Node& n : list.Nodes()) {
    if (!Fits(n)) continue;
    char numbers[48];
    snprintf(numbers, sizeof numbers, "%u %x %d |", n.level, static_cast<unsigned>(n.type), n.expanded ? 1 : 0);
    std::string line = numbers + n.remoteName + "|";
    // The comment is cut, on a whole character, where the reader would cut the line.
    const size_t room = kMaxLineBytes - line.size();
    line += n.comment.substr(0, sjis::CutLength(n.comment, room));
    text += line + "\n";
  }
  return text;
}

namespace {

// The leading unsigned number of the text in the base, moving past it and the blanks after it.
unsigned long Number(std::string_view* text, int base) {
  size_t i = 0;
  while (i < text->size() && ((*text)[i] == ' ' || (*text)[i] == '\t')) ++i;
  unsigned long value = 0;
  for (; i < text->size(); ++i) {
    const char c = (*text)[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F'                               ? c - 'A' + 10
                                                                                   : -1;
    if (digit < 0) break;
    // Once the value exceeds 32 bits, further digits are still consumed but ignored, and the
    // result saturates at 0xFFFFFFFF.
    if (value <= 0xFFFFFFFFul) value = value * base + digit;
  }
  text->remove_prefix(i);
  return value > 0xFFFFFFFFul ? 0xFFFFFFFFul : value;
}

std::string WithoutLineEnds(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

bool Parse(std::string_view text, List* list) {
  size_t pos = 0;
  auto nextLine = [&](std::string_view* line) {
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    *line = text.substr(pos, sjis::CutLength(text.substr(pos, end - pos), kMaxLineBytes));
    pos = end + 1;
    return true;
  };
  std::string_view line;
  // Only the start of the first line is compared, so text after the header is accepted.
  if (!nextLine(&line) || line.compare(0, sizeof kFileHeader - 1, kFileHeader) != 0) return false;
  List read;
  while (nextLine(&line)) {
    // The bars are found as characters: 0x7C is also the trail byte of "ポ" and others.
    const size_t first = sjis::Find(line, '|');
    const size_t second = first == std::string_view::npos ? first : sjis::Find(line, '|', first + 1);
    if (second == std::string_view::npos) continue;
    std::string_view numbers = line.substr(0, first);
    Node node;
    const unsigned long level = Number(&numbers, 10);
    node.level = level > kMaxLevel ? kMaxLevel : unsigned(level);
    node.type = uint32_t(Number(&numbers, 16));
    // Example: "2 1 0 |\\pc\share|docs" gives level 2, type 1, not expanded, remote name
    // "\\pc\share" and comment "docs".
    node.expanded = Number(&numbers, 10) != 0;
    node.remoteName = WithoutLineEnds(line.substr(first + 1, second - first - 1));
    node.comment = WithoutLineEnds(line.substr(second + 1));
    read.Append(std::move(node));
  }
  *list = std::move(read);
  return true;
}

}  // namespace net_res
