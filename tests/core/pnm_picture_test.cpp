/*
 * Checks decoding of binary PNM files (P5 grey, P6 colour) into a bitmap. The result holds a
 * 40-byte info header, followed by a 256-entry grey table for P5. Rows are stored bottom-up as
 * blue-green-red and padded to 4 bytes. Decode returns kDone, or a refusal code, and reports
 * progress per row to a call that can stop it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pnm_picture.h"

namespace {

pnm_picture::Result Decode(const std::string& s, pnm_picture::Picture* p,
                           const pnm_picture::Progress& progress = nullptr) {
  return pnm_picture::Decode(reinterpret_cast<const uint8_t*>(s.data()), s.size(), p, progress);
}
// Reads a little-endian 32-bit value at the given offset of the info header.
uint32_t U32(const std::string& s, size_t at) {
  return uint8_t(s[at]) | uint8_t(s[at + 1]) << 8 | uint8_t(s[at + 2]) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

// Two rows of two pixels: the bitmap keeps blue, green, red, bottom row first, rows padded.
TEST(PnmPicture, ColourPictureBecomesBottomUpBgr) {
  // The '#' line is skipped. Each 6-byte row is padded to 8, the second input row comes first, and
  // each pixel's bytes are reversed.
  const std::string file = std::string("P6\n# made here\n2 2\n255\n") + "\x01\x02\x03\x04\x05\x06" + "\x07\x08\x09\x0a\x0b\x0c";
  pnm_picture::Picture p;
  ASSERT_EQ(pnm_picture::kDone, Decode(file, &p));
  EXPECT_EQ(2u, p.width);
  EXPECT_EQ(2u, p.height);
  EXPECT_EQ(24u, p.bitCount);
  ASSERT_EQ(40u, p.info.size());
  EXPECT_EQ(40u, U32(p.info, 0));
  EXPECT_EQ(2u, U32(p.info, 4));
  EXPECT_EQ(2u, U32(p.info, 8));
  EXPECT_EQ(std::string("\x09\x08\x07\x0c\x0b\x0a\0\0" "\x03\x02\x01\x06\x05\x04\0\0", 16), p.bits);
}

// Grey levels go through a 256-entry table scaled to the maximum level.
TEST(PnmPicture, GreyPictureGetsAGreyTable) {
  // Single blanks suffice between header fields; level 15 is the maximum here.
  const std::string file = std::string("P5 1 1 15 ") + "\x0f";
  pnm_picture::Picture p;
  ASSERT_EQ(pnm_picture::kDone, Decode(file, &p));
  EXPECT_EQ(8u, p.bitCount);
  ASSERT_EQ(40u + 1024, p.info.size());
  EXPECT_EQ(256u, U32(p.info, 32));
  // Entry 15 starts at 40 + 15 * 4: the maximum level maps to full white. The pixel keeps its
  // level as the index, and the row is padded to 4 bytes.
  EXPECT_EQ(std::string("\xff\xff\xff\0", 4), p.info.substr(40 + 15 * 4, 4));
  EXPECT_EQ(std::string("\x0f\0\0\0", 4), p.bits);
}

TEST(PnmPicture, RefusesWhatItCannotDecode) {
  struct Case {
    std::string file;
    pnm_picture::Result result;
  } cases[] = {
      {"P3 1 1 255 1 2 3", pnm_picture::kUnknownFormat},
      {"P6", pnm_picture::kUnknownFormat},
      {"P6 1 1", pnm_picture::kBroken},
      {"P6 1 1 255 \x01\x02", pnm_picture::kBroken},  // one sample short
      {"P6 1 1 256 \x01\x02\x03\x04\x05\x06", pnm_picture::kBroken},
      {"P6 0 1 255 ", pnm_picture::kBroken},
      {"P6 99999999999 1 255 ", pnm_picture::kBroken},
      {"P5 20000 1 255 ", pnm_picture::kTooLarge},
  };
  for (const Case& c : cases) {
    pnm_picture::Picture p;
    EXPECT_EQ(c.result, Decode(c.file, &p)) << testing::PrintToString(c.file);
  }
}

// The progress call sees the rows done and can stop the decoding.
TEST(PnmPicture, ProgressCanStop) {
  // 200 one-pixel rows.
  const std::string file = "P5 1 200 255\n" + std::string(200, '\x10');
  pnm_picture::Picture p;
  uint32_t last = 0, total = 0;
  ASSERT_EQ(pnm_picture::kDone, Decode(file, &p, [&](uint32_t done, uint32_t all) {
              last = done;
              total = all;
              return false;
            }));
  // The last progress call reports all 200 rows of 200; returning false lets decoding go on.
  EXPECT_EQ(200u, last);
  EXPECT_EQ(200u, total);
  // Returning true stops the decoding with kStopped.
  EXPECT_EQ(pnm_picture::kStopped, Decode(file, &p, [](uint32_t done, uint32_t) { return done > 0; }));
}

}  // namespace
