#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/bitmap_file.h"

namespace {

void Put(std::string* s, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) (*s)[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A 3 x 2 picture of the bit depth with a full colour table (up to 8 bits).
std::string Bitmap(uint32_t bitCount, uint32_t clrUsed = 0) {
  const uint32_t table = bitCount <= 8 ? (clrUsed ? clrUsed : 1u << bitCount) * 4 : clrUsed * 4;
  const uint32_t stride = (3 * bitCount + 31) / 32 * 4;
  const uint32_t bits = 14 + 40 + table;
  std::string s(bits + stride * 2, '\0');
  s[0] = 'B';
  s[1] = 'M';
  Put(&s, 2, uint32_t(s.size()), 4);
  Put(&s, 10, bits, 4);
  Put(&s, 14, 40, 4);
  Put(&s, 18, 3, 4);
  Put(&s, 22, 2, 4);
  Put(&s, 26, 1, 2);
  Put(&s, 28, bitCount, 2);
  Put(&s, 46, clrUsed, 4);
  return s;
}

// One field of a file written over: a description, its offset, the value and its width.
struct Spoil {
  const char* what;
  size_t at;
  uint32_t value;
  int bytes;
};

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
bool Recognised(const std::string& s, uint32_t offset) {
  return bitmap_file::Recognise(Bytes(s), uint32_t(s.size()), uint32_t(s.size()), offset);
}

TEST(BitmapFile, RecognisesTheFileHeader) {
  const std::string good = Bitmap(24);
  EXPECT_TRUE(Recognised(good, 0));
  const Spoil spoilt[] = {
      {"not BM", 1, 'A', 1},
      {"size one short", 2, uint32_t(good.size() - 1), 4},
      {"size one over", 2, uint32_t(good.size() + 1), 4},
      {"first reserved", 6, 1, 2},
      {"second reserved", 8, 1, 2},
      {"bit offset 14", 10, 14, 4},
      {"bit offset at the end", 10, uint32_t(good.size()), 4},
  };
  for (const Spoil& c : spoilt) {
    std::string s = good;
    Put(&s, c.at, c.value, c.bytes);
    EXPECT_FALSE(Recognised(s, 0)) << c.what;
  }
  EXPECT_FALSE(Recognised("BM", 0));
  // Fewer than 14 bytes loaded yet: not recognised, however large the file.
  EXPECT_FALSE(bitmap_file::Recognise(Bytes(good), 13, uint32_t(good.size()), 0));
}

// A 128-byte header before the bitmap: found at 128, where the size field counts from.
TEST(BitmapFile, RecognisedAfterA128ByteHeader) {
  const std::string s = std::string(128, 'h') + Bitmap(8);
  EXPECT_FALSE(Recognised(s, 0));
  EXPECT_TRUE(Recognised(s, 128));
  bitmap_file::Layout layout;
  ASSERT_TRUE(bitmap_file::Describe(Bytes(s), uint32_t(s.size()), 128, &layout));
  EXPECT_EQ(128u + 14, layout.infoOffset);
  EXPECT_EQ(128u + 14 + 40 + 1024, layout.bitsOffset);
  EXPECT_EQ(3, layout.width);
  EXPECT_EQ(2, layout.height);
  EXPECT_EQ(256u, layout.colours);
}

TEST(BitmapFile, ColourCounts) {
  struct Case {
    uint32_t bitCount, clrUsed, colours;
  } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 20, 20}, {24, 0, 0}, {32, 0, 0}, {16, 0, 0}};
  for (const Case& c : cases) {
    bitmap_file::Layout layout;
    const std::string s = Bitmap(c.bitCount, c.clrUsed);
    ASSERT_TRUE(bitmap_file::Describe(Bytes(s), uint32_t(s.size()), 0, &layout)) << c.bitCount;
    EXPECT_EQ(c.colours, layout.colours) << c.bitCount << " " << c.clrUsed;
  }
}

// Headers that promise more than the file holds, or what cannot be drawn, are refused.
TEST(BitmapFile, DescribeRefusesWhatDoesNotFit) {
  const Spoil spoilt[] = {
      {"header size below 40", 14, 12, 4},
      {"header size between 12 and 40", 14, 20, 4},
      {"header past the end", 14, 0x7FFFFFF0, 4},
      {"zero width", 18, 0, 4},
      {"huge width", 18, 0x7FFFFFFF, 4},
      {"zero height", 22, 0, 4},
      {"two planes", 26, 2, 2},
      {"bit depth 7", 28, 7, 2},
      {"JPEG compression", 30, 4, 4},
      {"more colours than the depth has", 46, 300, 4},
  };
  const std::string good = Bitmap(8);
  for (const Spoil& c : spoilt) {
    std::string s = good;
    Put(&s, c.at, c.value, c.bytes);
    bitmap_file::Layout layout;
    EXPECT_FALSE(bitmap_file::Describe(Bytes(s), uint32_t(s.size()), 0, &layout)) << c.what;
  }
  // The bits cut short: the size field agrees with the shorter file, the rows do not fit.
  std::string cut = good.substr(0, good.size() - 1);
  Put(&cut, 2, uint32_t(cut.size()), 4);
  bitmap_file::Layout layout;
  EXPECT_TRUE(Recognised(cut, 0));
  EXPECT_FALSE(bitmap_file::Describe(Bytes(cut), uint32_t(cut.size()), 0, &layout));
}

// A plug-in's info block: the header with its table must fit the block; the bits size is the
// padded rows.
TEST(BitmapFile, DescribeInfoOfABlock) {
  const std::string file = Bitmap(4);
  const std::string info = file.substr(14, 40 + 64);
  bitmap_file::Layout layout;
  ASSERT_TRUE(bitmap_file::DescribeInfo(reinterpret_cast<const uint8_t*>(info.data()), info.size(), &layout));
  EXPECT_EQ(104u, layout.infoBytes);
  EXPECT_EQ(8u, layout.bitsBytes);  // two rows of 3 nibbles, each padded to 4 bytes
  EXPECT_EQ(16u, layout.colours);
  EXPECT_FALSE(bitmap_file::DescribeInfo(reinterpret_cast<const uint8_t*>(info.data()), info.size() - 1, &layout));
  EXPECT_FALSE(bitmap_file::DescribeInfo(reinterpret_cast<const uint8_t*>(info.data()), 39, &layout));
}

TEST(BitmapFile, StatusTexts) {
  EXPECT_EQ("a.bmp [640x480 / 24bit / Bitmap(DIB)]", bitmap_file::PictureStatus("a.bmp", 640, 480, 24, 0, "Bitmap(DIB)"));
  EXPECT_EQ("a.bmp [3x2 / 256colors / PNM]", bitmap_file::PictureStatus("a.bmp", 3, 2, 8, 256, "PNM"));
  // A picture stored top row first has a negative height; the status shows its row count.
  EXPECT_EQ("t.bmp [3x2 / 24bit / Bitmap(DIB)]", bitmap_file::PictureStatus("t.bmp", 3, -2, 24, 0, "Bitmap(DIB)"));
  EXPECT_EQ("f [-------------------- :  0%-Reading]", bitmap_file::LoadingStatus("f", 0, 100));
  EXPECT_EQ("f [0000000000---------- : 50%-Reading]", bitmap_file::LoadingStatus("f", 50, 100));
  EXPECT_EQ("f [0000000000000000000- : 99%-Reading]", bitmap_file::LoadingStatus("f", 99, 100));
  EXPECT_EQ("f [00000000000000000000 : 100%-Reading]", bitmap_file::LoadingStatus("f", 100, 100));
}

// A file with the 12-byte core header: 16-bit width and height, three-byte colour entries.
std::string CoreBitmap(uint32_t bitCount, uint32_t width = 3, uint32_t height = 2) {
  const uint32_t table = bitCount <= 8 ? (1u << bitCount) * 3 : 0;
  const uint32_t stride = (width * bitCount + 31) / 32 * 4;
  const uint32_t bits = 14 + 12 + table;
  std::string s(bits + stride * height, '\0');
  s[0] = 'B';
  s[1] = 'M';
  Put(&s, 2, uint32_t(s.size()), 4);
  Put(&s, 10, bits, 4);
  Put(&s, 14, 12, 4);
  Put(&s, 18, width, 2);
  Put(&s, 20, height, 2);
  Put(&s, 22, 1, 2);
  Put(&s, 24, bitCount, 2);
  return s;
}

TEST(BitmapFile, CoreHeaderBitmapsAreDescribed) {
  struct Case {
    uint32_t bitCount, infoBytes, bitsBytes, colours;
  } cases[] = {{1, 12 + 6, 8, 2}, {4, 12 + 48, 8, 16}, {8, 12 + 768, 8, 256}, {24, 12, 24, 0}};
  for (const Case& c : cases) {
    const std::string s = CoreBitmap(c.bitCount);
    bitmap_file::Layout layout;
    ASSERT_TRUE(bitmap_file::Describe(Bytes(s), uint32_t(s.size()), 0, &layout)) << c.bitCount;
    EXPECT_EQ(3, layout.width);
    EXPECT_EQ(2, layout.height);
    EXPECT_EQ(c.bitCount, layout.bitCount);
    EXPECT_EQ(c.colours, layout.colours);
    EXPECT_EQ(c.infoBytes, layout.infoBytes);
    EXPECT_EQ(c.bitsBytes, layout.bitsBytes);
    EXPECT_EQ(14u, layout.infoOffset);
    EXPECT_EQ(14u + c.infoBytes, layout.bitsOffset);
  }
  const Spoil spoilt[] = {
      {"zero width", 18, 0, 2},
      {"zero height", 20, 0, 2},
      {"two planes", 22, 2, 2},
      {"bit depth 16", 24, 16, 2},
  };
  for (const Spoil& c : spoilt) {
    std::string s = CoreBitmap(8);
    Put(&s, c.at, c.value, c.bytes);
    bitmap_file::Layout layout;
    EXPECT_FALSE(bitmap_file::Describe(Bytes(s), uint32_t(s.size()), 0, &layout)) << c.what;
  }
  // The colour table cut short.
  const std::string s = CoreBitmap(8);
  bitmap_file::Layout layout;
  EXPECT_FALSE(bitmap_file::DescribeInfo(Bytes(s) + 14, 12 + 767, &layout));
}

TEST(BitmapFile, ZoomSteps) {
  EXPECT_EQ(8.0, bitmap_file::ZoomIn(4.0));
  EXPECT_EQ(8.0, bitmap_file::ZoomIn(8.0));
  EXPECT_EQ(2.0, bitmap_file::ZoomIn(1.0));
  EXPECT_EQ(0.25, bitmap_file::ZoomOut(0.5));
  EXPECT_EQ(0.25, bitmap_file::ZoomOut(0.25));
}

}  // namespace
