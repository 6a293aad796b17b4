// Runs a fuzz target without libFuzzer: every seed file of the target's folder, then a fixed
// number of deterministic mutations of them (bit flips, cuts, duplications, inserted bytes that
// matter to our formats). Under the sanitizers any overflow or undefined behaviour aborts the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> ReadSeeds(const std::string& dir) {
  std::vector<std::string> seeds;
  DIR* d = opendir(dir.c_str());
  if (!d) return seeds;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::string path = dir + "/" + e->d_name;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) continue;
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    seeds.push_back(s);
  }
  closedir(d);
  return seeds;
}

uint32_t g_state = 2463534242u;
uint32_t Next() {  // xorshift32: the same mutations on every run
  g_state ^= g_state << 13;
  g_state ^= g_state >> 17;
  g_state ^= g_state << 5;
  return g_state;
}

std::string Mutate(std::string s) {
  static const char kInteresting[] = {'\r', '\n', '\\', '/', '=', '[', ']', '\0', ' ', ';',
                                      '\x81', '\x5c', '\xe0', '\xfc', '\xff', '%', '"', '.'};
  int edits = 1 + Next() % 8;
  for (int i = 0; i < edits; ++i) {
    size_t pos = s.empty() ? 0 : Next() % (s.size() + 1);
    switch (Next() % 6) {
      case 0: if (!s.empty() && pos < s.size()) s[pos] ^= char(1u << (Next() % 8)); break;
      case 1: s.insert(pos, 1, kInteresting[Next() % sizeof kInteresting]); break;
      case 2: if (pos < s.size()) s.erase(pos, 1 + Next() % 16); break;
      case 3: s.insert(pos, std::string(1 + Next() % 600, char('A' + Next() % 26))); break;
      case 4: if (!s.empty()) s.resize(Next() % s.size()); break;
      case 5: if (!s.empty()) { size_t from = Next() % s.size(); s.insert(pos, s.substr(from, 1 + Next() % 64)); } break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s SEED_DIR [ITERATIONS]\n", argv[0]);
    return 2;
  }
  long iterations = argc > 2 ? strtol(argv[2], nullptr, 10) : 20000;
  std::vector<std::string> seeds = ReadSeeds(argv[1]);
  if (seeds.empty()) seeds.push_back(std::string());
  for (const std::string& s : seeds)
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  for (long i = 0; i < iterations; ++i) {
    std::string m = Mutate(seeds[Next() % seeds.size()]);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(m.data()), m.size());
  }
  printf("%zu seeds and %ld mutations ran clean\n", seeds.size(), iterations);
  return 0;
}
