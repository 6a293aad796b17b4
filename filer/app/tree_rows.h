// The rows of a tree shown in a list box (launcher and jump settings): each row names its
// level's vector, its index there and its depth. Any change of the tree's shape makes the rows
// stale; they are flattened again after it.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

template <class Item>
struct TreeRow {
  std::vector<Item>* level;
  size_t index;
  int depth;
  Item& item() const { return (*level)[index]; }
};

template <class Item>
void FlattenTree(std::vector<Item>* level, int depth, std::vector<TreeRow<Item>>* rows) {
  for (size_t i = 0; i < level->size(); ++i) {
    rows->push_back({level, i, depth});
    if ((*level)[i].group) FlattenTree(&(*level)[i].children, depth + 1, rows);
  }
}

// Inserts item after the row (after everything below it), or at the end of the top level
// without a row; returns the row number the new item will have.
template <class Item>
int InsertAfterRow(std::vector<Item>* top, const std::vector<TreeRow<Item>>& rows, int row, Item item) {
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    top->push_back(std::move(item));
    return static_cast<int>(rows.size());
  }
  const TreeRow<Item> r = rows[row];
  int after = row + 1;
  while (after < static_cast<int>(rows.size()) && rows[after].depth > r.depth) ++after;
  r.level->insert(r.level->begin() + static_cast<std::ptrdiff_t>(r.index) + 1, std::move(item));
  return after;
}

// The row number of the item at index of level once the tree is flattened again; fallback
// when it is not there.
template <class Item>
int RowOf(std::vector<Item>* top, const std::vector<Item>* level, size_t index, int fallback) {
  std::vector<TreeRow<Item>> fresh;
  FlattenTree(top, 0, &fresh);
  for (size_t i = 0; i < fresh.size(); ++i)
    if (fresh[i].level == level && fresh[i].index == index) return static_cast<int>(i);
  return fallback;
}

// Swaps the row's item with its neighbour on the same level (step -1 or 1); returns the row
// number it then has, or row when it cannot move.
template <class Item>
int MoveRow(std::vector<Item>* top, const std::vector<TreeRow<Item>>& rows, int row, int step) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return row;
  const TreeRow<Item> r = rows[row];
  const long other = static_cast<long>(r.index) + step;
  if (other < 0 || other >= static_cast<long>(r.level->size())) return row;
  std::swap((*r.level)[r.index], (*r.level)[static_cast<size_t>(other)]);
  return RowOf(top, r.level, static_cast<size_t>(other), row);
}

// Takes the row's item out of its group and puts it just after that group; returns the row
// number it then has, or row when it is on the top level already.
template <class Item>
int MoveOutOfGroup(std::vector<Item>* top, const std::vector<TreeRow<Item>>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].depth == 0) return row;
  int groupRow = row - 1;
  while (groupRow >= 0 && rows[groupRow].depth >= rows[row].depth) --groupRow;
  if (groupRow < 0) return row;
  const TreeRow<Item> r = rows[row], group = rows[groupRow];
  Item item = std::move(r.item());
  r.level->erase(r.level->begin() + static_cast<std::ptrdiff_t>(r.index));
  group.level->insert(group.level->begin() + static_cast<std::ptrdiff_t>(group.index) + 1, std::move(item));
  return RowOf(top, group.level, group.index + 1, row);
}

// Puts the row's item last into the group just above it on its level; returns the row number it
// then has, or row when the item above is not a group.
template <class Item>
int MoveIntoGroupAbove(std::vector<Item>* top, const std::vector<TreeRow<Item>>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].index == 0) return row;
  const TreeRow<Item> r = rows[row];
  Item& above = (*r.level)[r.index - 1];
  if (!above.group) return row;
  Item item = std::move(r.item());
  r.level->erase(r.level->begin() + static_cast<std::ptrdiff_t>(r.index));  // leaves `above` in place
  above.children.push_back(std::move(item));
  return RowOf(top, &above.children, above.children.size() - 1, row);
}

// Removes the row's item (a group with everything below it).
template <class Item>
void DeleteRow(const std::vector<TreeRow<Item>>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  rows[row].level->erase(rows[row].level->begin() + static_cast<std::ptrdiff_t>(rows[row].index));
}
