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

// Swaps the row's item with its neighbour on the same level (step -1 or 1); returns the row
// number it then has, or row when it cannot move.
template <class Item>
int MoveRow(std::vector<Item>* top, const std::vector<TreeRow<Item>>& rows, int row, int step) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return row;
  const TreeRow<Item> r = rows[row];
  const long other = static_cast<long>(r.index) + step;
  if (other < 0 || other >= static_cast<long>(r.level->size())) return row;
  std::swap((*r.level)[r.index], (*r.level)[static_cast<size_t>(other)]);
  std::vector<TreeRow<Item>> fresh;
  FlattenTree(top, 0, &fresh);
  for (size_t i = 0; i < fresh.size(); ++i)
    if (fresh[i].level == r.level && fresh[i].index == static_cast<size_t>(other)) return static_cast<int>(i);
  return row;
}

// Removes the row's item (a group with everything below it).
template <class Item>
void DeleteRow(const std::vector<TreeRow<Item>>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  rows[row].level->erase(rows[row].level->begin() + static_cast<std::ptrdiff_t>(rows[row].index));
}
