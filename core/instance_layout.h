// Rules of several filer instances side by side: numbering, the start offset, the geometry of
// the arrange commands and the choice of the neighbouring instance.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace instances {

// A new instance takes the largest number the running ones answered, plus 1; 0 when alone.
int NextInstanceNumber(const std::vector<int>& answers);

// Start offset (right and down) of an instance: (number mod 5) x step.
int StartOffset(int number, int step);

struct Area {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct Placement {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Placement& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

enum class Arrangement { Rows, Columns, Cascade, Grid };

// Columns of the grid: the smallest c with c x c >= n; rows: n / c rounded up.
int GridColumns(int n);
int GridRows(int n);

// Placements of n windows in the area, in arranging order (this instance first).
// cascadeStep is the offset between cascaded windows.
std::vector<Placement> Arrange(Arrangement kind, const Area& area, int n, int cascadeStep);

// Index in handles of the instance to activate from self (handles compared as unsigned):
// next = the smallest handle above self, else the smallest of all; previous = the largest
// below self, else the largest of all. Returns npos when there is no other instance.
constexpr size_t kNone = static_cast<size_t>(-1);
size_t Neighbour(const std::vector<uint32_t>& handles, uint32_t self, bool next);

}  // namespace instances
