// What the benchmarks share: a clock, the bare FindFirstFile/FindNextFile loop every listing
// benchmark is measured against, the best of several runs, sides that take turns, the check
// that ends a run whose result is wrong, and the command line that repeats a run.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// Ends the benchmark (exit code 1) when a side's result is wrong: a run that did the wrong work
// must not count toward any figure.
inline void Require(bool ok, const std::string& what) {
  if (ok) return;
  std::fflush(stdout);
  std::fprintf(stderr, "WRONG RESULT: %s\n", what.c_str());
  std::printf("WRONG RESULT: %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

// Prints the command that repeats this run: "scripts/bench.sh <name> <arguments>".
inline void PrintCommand(int argc, char** argv) {
  std::string name = argc > 0 ? argv[0] : "";
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
  std::printf("repeat with: scripts/bench.sh %s", name.c_str());
  for (int i = 1; i < argc; ++i) std::printf(" %s", argv[i]);
  std::printf("\n");
  std::fflush(stdout);
}

// The best times of both sides over rounds in which they take turns: ours first in the odd
// rounds (1, 3, ...), the baseline first in the even ones, so that neither always finds the
// cache warmed (or the machine busied) by the other. Each side returns the seconds it took and
// checks its own result (Require).
struct Sides {
  double ours = 1e30, bare = 1e30;
  double Ratio() const { return ours / bare; }
};
// Runs both sides of one round (counted from 1) in its turn: ours first when it is odd.
template <typename Ours, typename Bare>
void InTurn(int round, Ours ours, Bare bare) {
  if (round % 2 == 1) {
    ours();
    bare();
  } else {
    bare();
    ours();
  }
}
template <typename Ours, typename Bare>
Sides Alternate(int rounds, Ours ours, Bare bare) {
  Sides best;
  for (int round = 1; round <= rounds; ++round)
    InTurn(round, [&] { best.ours = std::min(best.ours, double(ours())); },
           [&] { best.bare = std::min(best.bare, double(bare())); });
  return best;
}

// The seconds f takes.
template <typename F>
double Timed(F f) {
  const double t0 = Now();
  f();
  return Now() - t0;
}

// The seconds of one bare enumeration of dir, which must meet `expected` entries.
inline double TimedBareEnumeration(const std::string& dir, unsigned expected) {
  unsigned met = 0;
  const double t = Timed([&] { met = BareEnumeration(dir); });
  Require(met == expected, "the bare loop met other entries in " + dir);
  return t;
}

}  // namespace bench
