#include "core/file_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Source {
  std::string bytes;
  std::vector<std::pair<uint64_t, uint32_t>> reads;
  uint64_t cutAt = UINT64_MAX;  // reads stop here, as for a file cut short
  FileWindow::Reader Reader() {
    return [this](uint64_t offset, uint8_t* into, uint32_t length) -> uint32_t {
      reads.push_back({offset, length});
      const uint64_t end = std::min<uint64_t>(std::min<uint64_t>(bytes.size(), cutAt), offset + length);
      if (offset >= end) return 0;
      std::copy(bytes.begin() + offset, bytes.begin() + end, into);
      return uint32_t(end - offset);
    };
  }
};

std::string Pattern(size_t n) {
  std::string s(n, ' ');
  for (size_t i = 0; i < n; ++i) s[i] = char('a' + i % 23);
  return s;
}

std::string At(FileWindow& w, uint64_t offset, uint32_t length) {
  const uint8_t* p = w.Span(offset, length);
  return p ? std::string(reinterpret_cast<const char*>(p), length) : "<none>";
}

}  // namespace

TEST(FileWindow, SpansAreTheBytesOfTheFile) {
  Source source{Pattern(1000)};
  FileWindow window(16, 100, 2);
  window.Attach(source.Reader(), source.bytes.size());
  struct Case {
    uint64_t offset;
    uint32_t length;
  } cases[] = {{0, 1}, {15, 2}, {90, 100}, {999, 1}, {900, 100}, {17, 99}, {31, 70}, {500, 16}};
  for (const Case& c : cases)
    EXPECT_EQ(source.bytes.substr(size_t(c.offset), c.length), At(window, c.offset, c.length)) << c.offset;
}

TEST(FileWindow, RangesItCannotGiveAreRefused) {
  Source source{Pattern(1000)};
  FileWindow window(16, 100, 2);
  window.Attach(source.Reader(), source.bytes.size());
  EXPECT_EQ(nullptr, window.Span(0, 0));
  EXPECT_EQ(nullptr, window.Span(0, 101));   // above the capacity
  EXPECT_EQ(nullptr, window.Span(999, 2));   // past the end
  EXPECT_EQ(nullptr, window.Span(5000, 1));  // beyond the end
  source.cutAt = 500;                        // the file became shorter meanwhile
  EXPECT_EQ(nullptr, window.Span(490, 20));
  EXPECT_EQ(source.bytes.substr(480, 20), At(window, 480, 20));
}

// A span inside a stretch already read is served without reading; the stretch used least
// recently is the one replaced.
TEST(FileWindow, StretchesAreReusedLeastRecentlyUsedFirst) {
  Source source{Pattern(1000)};
  FileWindow window(16, 64, 2);
  window.Attach(source.Reader(), source.bytes.size());
  At(window, 0, 10);     // stretch [0, 16)
  At(window, 320, 10);   // stretch [320, 336)
  At(window, 3, 5);      // a hit: [0, 16) is now the newer
  EXPECT_EQ(2u, source.reads.size());
  At(window, 640, 10);   // replaces [320, 336)
  At(window, 4, 4);      // still held
  EXPECT_EQ(3u, source.reads.size());
  EXPECT_EQ(source.bytes.substr(320, 4), At(window, 320, 4));  // read again
  EXPECT_EQ(4u, source.reads.size());
  for (const auto& read : source.reads) {
    EXPECT_EQ(0u, read.first % 16);
    EXPECT_LE(read.second, 64u);
  }
}
