// What the benchmarks share: a clock, the bare FindFirstFile/FindNextFile loop every listing
// benchmark is measured against, and the best of several runs.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace bench {

inline double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// The baseline: counts the entries of dir with nothing else done per entry.
inline unsigned BareEnumeration(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir + "\\*.*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return 0;
  unsigned n = 0;
  do ++n;
  while (FindNextFileA(h, &data));
  FindClose(h);
  return n;
}

// The baseline of a tree walk: counts the entries below dir, descending into directories,
// with nothing else done per entry.
inline unsigned BareTreeWalk(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return 0;
  unsigned n = 0;
  do {
    if (!std::strcmp(data.cFileName, ".") || !std::strcmp(data.cFileName, "..")) continue;
    ++n;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) n += BareTreeWalk(dir + "\\" + data.cFileName);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  return n;
}

// The shortest time of runs calls of f, in seconds.
template <typename F>
double Best(int runs, F f) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const double t0 = Now();
    f();
    best = std::min(best, Now() - t0);
  }
  return best;
}

}  // namespace bench
