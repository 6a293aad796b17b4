/*
 * Reads and writes the jump tree and answers lookups on it. Parse takes the indented tree under
 * kHeader or the flat list under kOldHeader, nests Items through a stack of open child lists, then
 * numbers them with Renumber so menu ids follow depth-first order. Format writes only the tree
 * form.
 */
#include "core/jump_file.h"

#include "core/sjis.h"
#include "core/text_lines.h"

namespace jump_file {

const char kHeader[] = "[TovakJumpFile 5.0]";
const char kOldHeader[] = "[TovakJumpFile]";

namespace {

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string Cut(std::string_view s) { return std::string(s.substr(0, sjis::CutLength(s, kTextMax))); }

void Write(const std::vector<Item>& items, int depth, std::string* out) {
  // Two blanks per depth; Parse drops them again with SkipBlanks.
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  for (const Item& item : items) {
    *out += indent + item.key + " " + item.text + (item.group ? "{\r\n" : ";\r\n");
    if (!item.group) continue;
    Write(item.children, depth + 1, out);
    *out += indent + "}\r\n";
  }
}

void Number(std::vector<Item>* items, uint16_t* next) {
  for (Item& item : *items) {
    item.id = (*next)++;
    if (item.group) Number(&item.children, next);
  }
}

}  // namespace

std::vector<Item> Parse(std::string_view bytes) {
  std::vector<Item> root;
  const std::vector<std::string_view> lines = text_lines::All(bytes);
  if (lines.empty()) return root;
  const bool tree = lines[0] == kHeader;
  if (!tree && lines[0] != kOldHeader) return root;
  // The innermost open list is last; a '}' pops it but never the root, so a stray '}' is ignored.
  std::vector<std::vector<Item>*> open = {&root};
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = tree ? SkipBlanks(lines[i]) : lines[i];
    if (line.empty()) continue;
    if (tree && line[0] == '}') {
      if (open.size() > 1) open.pop_back();
      continue;
    }
    Item item;
    item.key = line[0];
    // The key is one character and the byte after it is skipped, so the text starts at index 2;
    // "D" alone gives an empty text.
    std::string_view text = line.size() > 2 ? line.substr(2) : std::string_view();
    bool group = false;
    if (tree && !text.empty()) {
      group = text.back() == '{' && sjis::IsCharStart(text, text.size() - 1);
      // Drops the line's last character, the ';' or '{' that Write ends each line with; a
      // double-byte last character takes two bytes.
      text.remove_suffix(sjis::IsCharStart(text, text.size() - 1) ? 1 : 2);
    }
    item.text = Cut(text);
    item.group = group;
    open.back()->push_back(std::move(item));
    // The pointer stays valid because nothing is added to the parent list until the group's '}'
    // pops it.
    if (group) open.push_back(&open.back()->back().children);
  }
  Renumber(&root);
  return root;
}

std::string Format(const std::vector<Item>& items) {
  std::string out = std::string(kHeader) + "\r\n";
  Write(items, 0, &out);
  return out;
}

void Renumber(std::vector<Item>* items) {
  uint16_t next = kFirstId;
  Number(items, &next);
}

size_t CountItems(const std::vector<Item>& items) {
  size_t count = items.size();
  for (const Item& item : items)
    if (item.group) count += CountItems(item.children);
  return count;
}

const Item* Find(const std::vector<Item>& items, uint16_t id) {
  for (const Item& item : items) {
    if (item.id == id) return &item;
    if (item.group)
      if (const Item* found = Find(item.children, id)) return found;
  }
  return nullptr;
}

std::string MenuLabel(const Item& item) {
  std::string label = item.key == '*' ? std::string("    ") : std::string("\x1e") + item.key + " : ";
  for (char c : item.text) {
    label += c;
    // Doubling '&' makes the menu show it as it is instead of taking it as an access-key mark.
    if (c == '&') label += '&';
  }
  return label;
}

}  // namespace jump_file
