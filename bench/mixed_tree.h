// The tree the archive benchmarks pack and extract: files of 64 KiB to 4 MiB in a few
// directories, every other one text that compresses well, the others bytes that do not.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/scratch.h"

namespace bench {

struct MixedFile {
  std::string relative;  // "d3\f17.bin"
  std::string content;
};

// Writes mib MiB of such files below src (in directories d0 ... d<directories - 1>).
inline std::vector<MixedFile> MakeMixedTree(const std::string& src, unsigned mib, int directories) {
  std::vector<MixedFile> files;
  CreateDirectoryA(src.c_str(), nullptr);
  std::string text;
  while (text.size() < (4u << 20)) text += "a line of text that compresses well, number " + std::to_string(text.size()) + "\r\n";
  std::string noise(4u << 20, '\0');
  uint32_t x = 2463534242u;
  for (char& c : noise) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = char(x);
  }
  uint64_t left = uint64_t(mib) << 20;
  for (unsigned i = 0; left > 0; ++i) {
    const std::string dir = "d" + std::to_string(i % unsigned(directories));
    CreateDirectoryA((src + "\\" + dir).c_str(), nullptr);
    uint64_t size = (64u << 10) << (i % 7);
    if (size > left) size = left;
    const std::string& data = i % 2 ? noise : text;
    MixedFile f{dir + "\\f" + std::to_string(i) + (i % 2 ? ".bin" : ".txt"), data.substr(0, size_t(size))};
    test_support::WriteFileBytes(src + "\\" + f.relative, f.content);
    files.push_back(std::move(f));
    left -= size;
  }
  return files;
}

// Whether a destination holds the whole tree, byte for byte (the first difference is said).
inline bool HoldsTree(const std::string& out, const std::vector<MixedFile>& files) {
  for (const MixedFile& f : files) {
    bool exists = false;
    if (test_support::ReadFileBytes(out + "\\" + f.relative, &exists) != f.content || !exists) {
      std::printf("  %s differs in %s\n", f.relative.c_str(), out.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace bench
