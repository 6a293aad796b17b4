#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/row_index.h"
#include "core/stream_buffer.h"
#include "core/text_sample.h"

namespace {

struct Indexed {
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> lines;
  int32_t widest = 0;
};

// The text with the two zero bytes the view keeps after its data.
std::vector<uint8_t> Buffer(const std::string& text) {
  std::vector<uint8_t> b(text.begin(), text.end());
  b.push_back(0);
  b.push_back(0);
  return b;
}

// Rows between checkpoints are found again in the text.
void Over(RowIndex* index, const std::vector<uint8_t>& held, uint32_t size) {
  index->SetSource([&held, size](uint32_t offset, uint32_t wanted, uint32_t* got) -> const uint8_t* {
    *got = offset < size ? std::min(wanted, size - offset) : 0;
    return held.data() + offset;
  });
}

Indexed Index(const std::string& text, RowLayout layout) {
  std::vector<uint8_t> b = Buffer(text);
  RowIndex index;
  Over(&index, b, uint32_t(text.size()));
  Indexed out;
  ExtendRowIndex(b.data(), uint32_t(text.size()), false, layout, &index, &out.widest);
  for (uint32_t r = 1; r <= index.Count(); ++r) {
    out.offsets.push_back(index.At(r).offset);
    out.lines.push_back(index.At(r).line);
  }
  return out;
}

using U = std::vector<uint32_t>;

TEST(RowIndex, LineEndsAndTheEndRow) {
  RowLayout plain;
  struct Case {
    std::string text;
    U offsets, lines;
  } cases[] = {
      {"", {0}, {1}},
      {"abc", {0, 3}, {1, 1}},  // last line without a line end: the end row keeps its number
      {"abc\r\n", {0, 5}, {1, 2}},
      {"a\r\nb\nc\rd", {0, 3, 5, 7, 8}, {1, 2, 3, 4, 4}},
      {"\n\n", {0, 1, 2}, {1, 2, 3}},
      {"\r\r\n", {0, 1, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Indexed got = Index(c.text, plain);
    EXPECT_EQ(c.offsets, got.offsets) << c.text;
    EXPECT_EQ(c.lines, got.lines) << c.text;
  }
  EXPECT_FALSE(IsEndRow(5, 3));
  EXPECT_TRUE(IsEndRow(5, 5));
}

TEST(RowIndex, AZeroByteIsACharacterLikeAnyOther) {
  // Every byte after a zero byte stays reachable: the rows and lines go on past it.
  Indexed got = Index(std::string("ab\0cd\nef", 8), RowLayout{});
  EXPECT_EQ((U{0, 6, 8}), got.offsets);
  EXPECT_EQ((U{1, 2, 2}), got.lines);
  EXPECT_EQ(4, got.widest);
  EXPECT_FALSE(IsEndRow(8, 2));
  RowLayout wrap;
  wrap.wrap = true;
  wrap.wrapColumns = 2;
  EXPECT_EQ((U{0, 2, 4, 5}), Index(std::string("ab\0\0c", 5), wrap).offsets);
}

TEST(RowIndex, WrapsOnCharacterBoundaries) {
  // "表" = 0x95 0x5C and "ソ" = 0x83 0x5C: trail bytes equal to a backslash.
  struct Case {
    std::string text;
    uint32_t width;
    U offsets, lines;
    int32_t widest;
  } cases[] = {
      {"abcdefg", 3, {0, 3, 6, 7}, {1, 1, 1, 1}, 2},
      // A double-byte character that starts in the last column stays: that row is 4 wide.
      {"ab表cd", 3, {0, 4, 6}, {1, 1, 1}, 3},
      {"abソ\\x", 4, {0, 4, 6}, {1, 1, 1}, 3},
      // A wrap that falls exactly before a line end leaves a row of just the line end.
      {"ab\ncdef\n", 2, {0, 2, 3, 5, 7, 8}, {1, 1, 2, 2, 2, 3}, 1},
      {"abc\nd", 3, {0, 3, 4, 5}, {1, 1, 2, 2}, 2},
  };
  for (const Case& c : cases) {
    RowLayout layout;
    layout.wrap = true;
    layout.wrapColumns = c.width;
    Indexed got = Index(c.text, layout);
    EXPECT_EQ(c.offsets, got.offsets) << c.text;
    EXPECT_EQ(c.lines, got.lines) << c.text;
    EXPECT_EQ(c.widest, got.widest) << c.text;
  }
}

TEST(RowIndex, TabsMoveToTheNextStopExceptAfterALeadByte) {
  struct Case {
    std::string text;
    uint32_t tab, width;
    U offsets;
  } cases[] = {
      {"a\tb", 8, 8, {0, 2, 3}},     // the tab fills to column 8, b wraps
      {"a\tb", 4, 8, {0, 3}},        // a tab b = 5 columns
      {"\t\tx", 4, 8, {0, 2, 3}},    // two tabs fill 8
      {"\x81\tbcdefgh", 4, 4, {0, 4, 8, 9}},  // lead byte + tab: one column each
      // "字" = 8E 9A: its trail byte lies in the lead range but is no lead byte of its own.
      {"字\tb", 4, 4, {0, 3, 4}},
      {"字字\tb", 4, 8, {0, 5, 6}},
      {"\x9a\tbcd", 4, 4, {0, 4, 5}},  // a lone lead byte in the same range does count
  };
  for (const Case& c : cases) {
    RowLayout layout;
    layout.wrap = true;
    layout.wrapColumns = c.width;
    layout.tabWidth = c.tab;
    EXPECT_EQ(c.offsets, Index(c.text, layout).offsets) << c.text;
  }
}

TEST(RowIndex, GrowsChunkByChunkToTheSameResult) {
  std::string text;
  for (int i = 0; i < 700; ++i) text += "行" + std::to_string(i) + (i % 3 ? "\r\n" : "\tx\n");
  RowLayout layout;
  layout.wrap = true;
  layout.wrapColumns = 5;
  Indexed whole = Index(text, layout);
  std::vector<uint8_t> b = Buffer(text);
  RowIndex index(1, 1);  // every row kept: what the chunks made is compared
  int32_t widest = 0;
  // Chunks that end inside CR LF pairs and double-byte characters.
  for (uint32_t loaded = 7; loaded < text.size(); loaded += 7) {
    std::vector<uint8_t> part(b.begin(), b.begin() + loaded);
    part.push_back(0);
    ExtendRowIndex(part.data(), loaded, true, layout, &index, &widest);
  }
  ExtendRowIndex(b.data(), uint32_t(text.size()), false, layout, &index, &widest);
  ASSERT_EQ(whole.offsets.size(), index.Count());
  for (uint32_t r = 1; r <= index.Count(); ++r) {
    EXPECT_EQ(whole.offsets[r - 1], index.At(r).offset) << r;
    EXPECT_EQ(whole.lines[r - 1], index.At(r).line) << r;
  }
  EXPECT_EQ(whole.widest, widest);
  EXPECT_EQ(701u, index.At(index.Count()).line);
}

// A row that spans many chunks is scanned on from where the last chunk ended, with the same
// result as a scan of the whole text, also when a chunk ends inside CR LF or a character.
TEST(RowIndex, ALongRowGrowsChunkByChunkToTheSameResult) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += i % 5 ? "字\t" : "a\x81";
  text += "\r\n";
  for (int i = 0; i < 300; ++i) text += "表x";
  for (bool wrap : {false, true}) {
    RowLayout layout;
    layout.wrap = wrap;
    layout.wrapColumns = 37;
    layout.tabWidth = 8;
    Indexed whole = Index(text, layout);
    for (uint32_t step : {1u, 3u, 64u}) {
      std::vector<uint8_t> b = Buffer(text);
      RowIndex index(1, 1);
      int32_t widest = 0;
      for (uint32_t loaded = step; loaded < text.size(); loaded += step) {
        std::vector<uint8_t> part(b.begin(), b.begin() + loaded);
        part.push_back(0);
        ExtendRowIndex(part.data(), loaded, true, layout, &index, &widest);
      }
      ExtendRowIndex(b.data(), uint32_t(text.size()), false, layout, &index, &widest);
      U offsets;
      for (uint32_t r = 1; r <= index.Count(); ++r) offsets.push_back(index.At(r).offset);
      EXPECT_EQ(whole.offsets, offsets) << wrap << " " << step;
      EXPECT_EQ(whole.widest, widest) << wrap << " " << step;
    }
  }
}

TEST(RowIndex, BlockBoundariesAndRowLookup) {
  // 511 lines give exactly 512 rows (the last the end row): one full block.
  std::string text;
  for (int i = 0; i < 511; ++i) text += "x\n";
  Indexed one = Index(text, RowLayout{});
  ASSERT_EQ(512u, one.offsets.size());
  EXPECT_EQ(1022u, one.offsets.back());
  text += "y\n";
  std::vector<uint8_t> b = Buffer(text);
  RowIndex index;
  Over(&index, b, uint32_t(text.size()));
  int32_t widest = 0;
  ExtendRowIndex(b.data(), uint32_t(text.size()), false, RowLayout{}, &index, &widest);
  ASSERT_EQ(513u, index.Count());
  EXPECT_EQ(1022u, index.At(512).offset);
  EXPECT_EQ(512u, index.At(512).line);
  EXPECT_EQ(1024u, index.At(513).offset);
  EXPECT_EQ(1u, index.RowOf(0));
  EXPECT_EQ(1u, index.RowOf(1));
  EXPECT_EQ(512u, index.RowOf(1023));
  EXPECT_EQ(513u, index.RowOf(5000));
}

// More rows than the 8,388,608 an index of every row once held: all of them are there, the last
// one too, found by offset as well, in a small part of what every row would take.
TEST(RowIndex, HoldsAnyNumberOfRowsInLittleMemory) {
  const uint32_t lines = 9000000;
  std::vector<uint8_t> b(lines, '\n');
  b.insert(b.end(), {'e', 'n', 'd', 0, 0});
  const uint32_t size = lines + 3;
  RowIndex index;
  Over(&index, b, size);
  int32_t widest = 0;
  ExtendRowIndex(b.data(), size, false, RowLayout{}, &index, &widest);
  ASSERT_EQ(lines + 2, index.Count());  // the lines, "end" and the end row
  EXPECT_FALSE(index.Full());
  for (uint32_t row : {1u, 2u, 8388607u, 8388608u, 8388609u, 8388610u, lines, lines + 1}) {
    EXPECT_EQ(row - 1, index.At(row).offset) << row;
    EXPECT_EQ(row, index.At(row).line) << row;
    EXPECT_EQ(row, index.RowOf(row - 1)) << row;
  }
  EXPECT_EQ(size, index.At(lines + 2).offset);
  EXPECT_EQ(lines + 1, index.RowOf(size - 1));
  EXPECT_LT(index.MemoryBytes(), size_t(lines) * sizeof(RowEntry) / 64);
}

// Rows found again between checkpoints are those an index of every row holds, in every layout,
// for texts of short and long lines, double-byte characters and tabs; so is the row of every
// byte.
TEST(RowIndex, RowsBetweenCheckpointsAreFoundAgain) {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "行" + std::to_string(i) + (i % 7 ? "\r\n" : "\t字x\r");
    if (i % 500 == 0) text += std::string(40000, 'w') + "表\n";
  }
  const std::vector<uint8_t> b = Buffer(text);
  const uint32_t size = uint32_t(text.size());
  for (bool wrap : {false, true}) {
    for (uint32_t width : {3u, 80u}) {
      RowLayout layout;
      layout.wrap = wrap;
      layout.wrapColumns = width;
      RowIndex every(1, 1), sparse;
      Over(&sparse, b, size);
      int32_t widestEvery = 0, widestSparse = 0;
      ExtendRowIndex(b.data(), size, false, layout, &every, &widestEvery);
      ExtendRowIndex(b.data(), size, false, layout, &sparse, &widestSparse);
      ASSERT_EQ(every.Count(), sparse.Count()) << wrap << width;
      EXPECT_LE(sparse.MemoryBytes(), every.MemoryBytes()) << wrap << width;
      for (uint32_t r = 1; r <= every.Count(); ++r) {
        ASSERT_EQ(every.At(r).offset, sparse.At(r).offset) << wrap << width << " row " << r;
        ASSERT_EQ(every.At(r).line, sparse.At(r).line) << wrap << width << " row " << r;
      }
      for (uint32_t offset = 0; offset <= size; offset += 97)
        ASSERT_EQ(every.RowOf(offset), sparse.RowOf(offset)) << wrap << width << " byte " << offset;
    }
  }
}

TEST(TextSample, DecidesTextOrBinary) {
  struct Case {
    std::string bytes;
    bool text;
  } cases[] = {
      {"", true},
      {std::string(1, '\0'), true},  // one byte or none is text
      {std::string("a\0", 2), true},  // the last byte of the sample is not examined
      {std::string("a\0b", 3), false},
      {"\x1b[0m\t\f", true},
      {"ｶﾀｶﾅ 表示", true},
      {"\x80xx", false},
      {"\xfdxx", false},
      {"\x81\x00xx", true},  // the byte after a lead byte is skipped
      {std::string(512, 'a') + '\0', true},
      {std::string(510, 'a') + std::string("\0a", 2), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, text_sample::LooksLikeText(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()))
        << testing::PrintToString(c.bytes);
}

}  // namespace

// A text streamed through a buffer that keeps only what the index has yet to scan gives the
// rows of a scan of the whole text, whatever the chunk size (chunks that end inside CR LF, in
// a double-byte character and in a long row).
TEST(RowIndex, StreamedThroughASmallBufferToTheSameResult) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "行" + std::to_string(i) + (i % 3 ? "\r\n" : "\t字x\r");
  for (int i = 0; i < 200; ++i) text += "表\t";
  text += "end\n\n";
  for (bool wrap : {false, true}) {
    RowLayout layout;
    layout.wrap = wrap;
    layout.wrapColumns = 11;
    Indexed whole = Index(text, layout);
    for (uint32_t chunk : {1u, 2u, 3u, 7u, 64u}) {
      StreamBuffer stream(chunk, 16);
      RowIndex index(1, 1);
      int32_t widest = 0;
      uint32_t read = 0;
      while (read < text.size()) {
        uint8_t* into = stream.NextChunk(index.ResumeOffset());
        const uint32_t got = std::min<uint32_t>(chunk, uint32_t(text.size()) - read);
        std::memcpy(into, text.data() + read, got);
        stream.Filled(got);
        read += got;
        ASSERT_LE(stream.Base(), index.ResumeOffset() < stream.End() ? index.ResumeOffset() : stream.Base());
        ExtendRowIndex(stream.Data(), stream.Base(), stream.End(), read < text.size(), layout, &index, &widest);
      }
      U offsets, lines;
      for (uint32_t r = 1; r <= index.Count(); ++r) {
        offsets.push_back(index.At(r).offset);
        lines.push_back(index.At(r).line);
      }
      EXPECT_EQ(whole.offsets, offsets) << wrap << " " << chunk;
      EXPECT_EQ(whole.lines, lines) << wrap << " " << chunk;
      EXPECT_EQ(whole.widest, widest) << wrap << " " << chunk;
    }
  }
}

// Bytes the index still needs but the buffer no longer holds are not guessed at.
TEST(RowIndex, ExtendingWithoutTheBytesItNeedsAddsNothing) {
  const std::string text = "abc\r\ndef\r\n";
  std::vector<uint8_t> b = Buffer(text);
  RowIndex index;
  int32_t widest = 0;
  ExtendRowIndex(b.data() + 4, 4, uint32_t(text.size()), false, RowLayout{}, &index, &widest);
  EXPECT_EQ(1u, index.Count());
  EXPECT_EQ(0u, index.ResumeOffset());
}
