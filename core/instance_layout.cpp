/*
 * Computes the placement rules of several filer windows: a new instance's number, its staggered
 * start offset, the rectangles of each arrange command and which other instance to switch to.
 */
#include "core/instance_layout.h"

#include <algorithm>

namespace instances {

int NextInstanceNumber(const std::vector<int>& answers) {
  if (answers.empty()) return 0;
  // With answers {0, 2} the new instance is 3; gaps are not filled.
  return *std::max_element(answers.begin(), answers.end()) + 1;
}

int StartOffset(int number, int step) {
  int slot = number % 5;
  // C++ % keeps the sign of number, so -1 % 5 is -1, moved here to slot 4.
  if (slot < 0) slot += 5;
  return slot * step;
}

int GridColumns(int n) {
  int c = 1;
  while (c * c < n) ++c;
  return c;
}

int GridRows(int n) {
  int c = GridColumns(n);
  return (n + c - 1) / c;
}

std::vector<Placement> Arrange(Arrangement kind, const Area& area, int n, int cascadeStep) {
  std::vector<Placement> out;
  if (n <= 0) return out;
  const int32_t width = area.right - area.left;
  const int32_t height = area.bottom - area.top;
  const int columns = GridColumns(n);
  const int rows = GridRows(n);
  for (int k = 0; k < n; ++k) {
    Placement p;
    switch (kind) {
      case Arrangement::Rows:
        // Integer division drops the remainder: 1000 pixels for 3 rows give 333 each, at 0, 333
        // and 666.
        p = {area.left, area.top + k * (height / n), width, height / n};
        break;
      case Arrangement::Columns:
        p = {area.left + k * (width / n), area.top, width / n, height};
        break;
      case Arrangement::Cascade: {
        int32_t shift = (k % 5) * cascadeStep;
        p = {area.left + shift, area.top + shift, width, height};
        break;
      }
      case Arrangement::Grid: {
        int32_t cw = width / columns, ch = height / rows;
        // Cells fill row by row: with n = 5 there are 3 columns and 2 rows, so k = 4 lands in
        // column 1 of row 1.
        p = {area.left + (k % columns) * cw, area.top + (k / columns) * ch, cw, ch};
        break;
      }
    }
    out.push_back(p);
  }
  return out;
}

size_t Neighbour(const std::vector<uint32_t>& handles, uint32_t self, bool next) {
  size_t best = kNone, wrap = kNone;
  for (size_t i = 0; i < handles.size(); ++i) {
    uint32_t h = handles[i];
    if (h == self) continue;
    bool beyond = next ? h > self : h < self;
    bool better = best == kNone || (next ? h < handles[best] : h > handles[best]);
    if (beyond && better) best = i;
    bool wrapBetter = wrap == kNone || (next ? h < handles[wrap] : h > handles[wrap]);
    // wrap keeps the extreme handle of all others, used when none lies beyond self: from 30 among
    // 10, 20 and 30, next gives 10.
    if (wrapBetter) wrap = i;
  }
  return best != kNone ? best : wrap;
}

}  // namespace instances
