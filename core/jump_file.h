// The jump tree of config\Jump.ini: favourite directories and groups of them, with a key
// each, and the labels of the jump menu.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jump_file {

extern const char kHeader[];     // "[TovakJumpFile 5.0]"
extern const char kOldHeader[];  // "[TovakJumpFile]"
constexpr uint16_t kFirstId = 32996;
constexpr size_t kTextMax = 303;
// The pop-up menu takes identifiers kFirstId to kFirstId + kMaxItems - 1 only: a tree holds at
// most that many items (groups and separators included), or the later ones cannot be chosen.
constexpr size_t kMaxItems = 384;

struct Item {
  std::string text;  // a directory, or a group's title
  char key = '*';    // '*' none, '-' a separator
  uint16_t id = 0;
  bool group = false;
  std::vector<Item> children;
};

// Reads the tree (or the older flat list); a file with another first line gives no items.
// Lines are taken whole; empty lines and lines of blanks are skipped.
std::vector<Item> Parse(std::string_view bytes);
std::string Format(const std::vector<Item>& items);

// Numbers every item depth-first from kFirstId.
void Renumber(std::vector<Item>* items);
// The items of the tree, those in groups included.
size_t CountItems(const std::vector<Item>& items);
// The item with the id, depth-first; null when there is none.
const Item* Find(const std::vector<Item>& items, uint16_t id);
// The menu label: four blanks for no key, else "\x1e" key " : ", then the text with every '&'
// doubled.
std::string MenuLabel(const Item& item);

}  // namespace jump_file
