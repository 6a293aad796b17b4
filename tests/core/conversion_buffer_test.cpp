#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/conversion_buffer.h"

namespace {

TEST(ConversionBuffer, RoomGrowsByATenthUpToTwentyTimes) {
  EXPECT_EQ(5096u + 509u, ConversionBuffer::RoomFor(1000, 0));
  EXPECT_EQ(5096u + 509u * 21, ConversionBuffer::RoomFor(1000, 20));
  ConversionBuffer buffer;
  ASSERT_TRUE(buffer.Start(1000));
  EXPECT_EQ(5096u + 509u, buffer.FreeBytes());
  for (int i = 0; i < ConversionBuffer::kMaxGrowths; ++i) ASSERT_TRUE(buffer.Grow()) << i;
  EXPECT_EQ(5096u + 509u * 21, buffer.FreeBytes());
  EXPECT_FALSE(buffer.Grow());
}

// A file whose conversion cannot fit the bound fails at the start, or at the growth that
// would pass it, instead of asking for ever more memory.
TEST(ConversionBuffer, LargeFilesFailWithinTheBound) {
  EXPECT_EQ(0u, ConversionBuffer::RoomFor(uint64_t(3) << 30, 0));
  EXPECT_EQ(0u, ConversionBuffer::RoomFor(ConversionBuffer::kMaxBytes, 0));
  ConversionBuffer buffer;
  EXPECT_FALSE(buffer.Start(uint64_t(3) << 30));
  EXPECT_TRUE(buffer.Empty());
  const uint64_t near = ConversionBuffer::kMaxBytes * 10 / 12;  // room for one growth, not two
  ASSERT_NE(0u, ConversionBuffer::RoomFor(near, 0));
  EXPECT_EQ(0u, ConversionBuffer::RoomFor(near, 2));
}

TEST(ConversionBuffer, KeepsTheTextAndTwoZeroBytesAcrossGrowths) {
  ConversionBuffer buffer;
  ASSERT_TRUE(buffer.Start(10));
  std::string text(buffer.FreeBytes(), 'x');
  memcpy(buffer.Free(), text.data(), text.size());
  buffer.Used(text.size() + 100);  // more than there was room for counts as the room
  EXPECT_EQ(0u, buffer.FreeBytes());
  ASSERT_TRUE(buffer.Grow());
  memcpy(buffer.Free(), "yz", 2);
  buffer.Used(2);
  ASSERT_EQ(text.size() + 2, buffer.Size());
  EXPECT_EQ(text + "yz", std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size()));
  EXPECT_EQ(0, buffer.Data()[buffer.Size()]);
  EXPECT_EQ(0, buffer.Data()[buffer.Size() + 1]);
  ConversionBuffer other;
  other.Swap(buffer);
  EXPECT_TRUE(buffer.Empty());
  EXPECT_EQ(text.size() + 2, other.Size());
}

}  // namespace
