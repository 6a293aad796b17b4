/*
 * Tests the LHA compressor and decompressor, the CRC-16 they use, and the bit writer and reader
 * beneath them. Data is encoded into a string sink with a dictionary size given in bits. It is
 * decoded by method name, with the compressed and original sizes a member header would give, and
 * the decoder reports the CRC of what it wrote. Inputs come from fixed random seeds, so every run
 * sees the same bytes. Other tests cover stored members, damaged or short streams, a sink that
 * refuses data and unknown methods.
 */
#include "core/lha_coder.h"

#include <gtest/gtest.h>

#include <random>

#include "core/crc16.h"
#include "core/lha_bits.h"

namespace {

// Random words from a small vocabulary, with multi-byte characters and CR LF, make text that
// repeats often. The seed is fixed, so two calls with the same size return the same text.
std::string Text(size_t size) {
  static const char* const kWords[] = {"archive ", "member ", "header ", "表示 ", "ソフト ", "\r\n", "level ", "0123 "};
  std::mt19937 rng(7);
  std::string s;
  while (s.size() < size) s += kWords[rng() % 8];
  s.resize(size);
  return s;
}

// Fixed-seed random bytes, which should hardly compress.
std::string Noise(size_t size) {
  std::mt19937 rng(11);
  std::string s(size, '\0');
  for (char& c : s) c = char(rng());
  return s;
}

// Text, then noise, then text again far back: matches reach across the whole dictionary.
std::string Mixed(size_t size) { return Text(size / 3) + Noise(size / 3) + Text(size - 2 * (size / 3)); }

struct Case {
  const char* what;
  std::string data;
};

// The 70000 equal bytes need long matches many times over. Mixed(230000) holds 76666 bytes of
// noise between its two texts, more than the 65536 bytes of a 16-bit dictionary. The last case
// holds each byte value twice.
std::vector<Case> Cases() {
  return {{"one byte", "A"},
          {"one repeated byte", std::string(70000, 'x')},
          {"short text", "abcabcabcabcabc hello hello hello"},
          {"text", Text(100000)},
          {"noise", Noise(20000)},
          {"more than a block of symbols and past the largest dictionary", Mixed(230000)},
          {"every byte value", [] {
             std::string s;
             for (int i = 0; i < 512; ++i) s += char(i);
             return s;
           }()}};
}

// Encodes into a fresh string and passes the result record back through result.
std::string Encoded(int bits, const std::string& data, lha::EncodeResult* result) {
  bytes::ViewSource in(data);
  std::string out;
  bytes::StringSink sink(&out);
  *result = lha::Encode(bits, in, sink);
  return out;
}

TEST(LhaCoder, Crc16MatchesTheCheckValue) {
  // "123456789" is the common CRC check input. The second line shows that updates chain: feeding
  // the bytes in two parts gives the same value as one call.
  EXPECT_EQ(crc16::Update(0, "123456789", 9), 0xBB3D);
  EXPECT_EQ(crc16::Update(crc16::Update(0, "1234", 4), "56789", 5), 0xBB3D);
}

TEST(LhaCoder, DictionaryBitsOfMethods) {
  // Stored members have no dictionary, and methods this coder does not handle give -1. A
  // dictionary of 2^bits bytes gives 8192 for -lh5-.
  EXPECT_EQ(lha::DictionaryBits("-lh0-"), 0);
  EXPECT_EQ(lha::DictionaryBits("-lh5-"), 13);
  EXPECT_EQ(lha::DictionaryBits("-lh6-"), 15);
  EXPECT_EQ(lha::DictionaryBits("-lh7-"), 16);
  EXPECT_EQ(lha::DictionaryBits("-lh1-"), -1);
  EXPECT_EQ(lha::DictionaryBits("-lzs-"), -1);
}

TEST(LhaCoder, EveryMethodRoundTripsEveryCase) {
  for (const char* method : {"-lh5-", "-lh6-", "-lh7-"}) {
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(method) + ": " + c.what);
      lha::EncodeResult coded;
      const std::string packed = Encoded(lha::DictionaryBits(method), c.data, &coded);
      ASSERT_TRUE(coded.ok);
      EXPECT_EQ(coded.originalSize, c.data.size());
      EXPECT_EQ(coded.compressedSize, packed.size());
      EXPECT_EQ(coded.crc, crc16::Update(0, c.data.data(), c.data.size()));
      bytes::ViewSource in(packed);
      std::string back;
      bytes::StringSink out(&back);
      uint16_t crc = 0;
      // Decode is given the number of compressed bytes to consume and the number of original bytes
      // to produce. The CRC it reports must equal the one the encoder computed.
      ASSERT_EQ(lha::Decode(method, in, packed.size(), c.data.size(), out, &crc), lha::DecodeResult::kOk);
      EXPECT_TRUE(back == c.data);
      EXPECT_EQ(crc, coded.crc);
    }
  }
}

TEST(LhaCoder, DecodingLeavesTheStreamAfterTheWholeMember) {
  // Another writer may leave bytes after its last code; the next header follows them.
  lha::EncodeResult coded;
  const std::string data = Text(3000);
  // 5000 filler bytes follow the codes, and the compressed size given to Decode includes them. So
  // the decoder must skip to that size rather than stop where its codes end.
  const std::string packed = Encoded(13, data, &coded) + std::string(5000, 's');
  const std::string stream = packed + "NEXT";
  bytes::ViewSource in(stream);
  std::string back;
  bytes::StringSink out(&back);
  uint16_t crc = 0;
  ASSERT_EQ(lha::Decode("-lh5-", in, packed.size(), data.size(), out, &crc), lha::DecodeResult::kOk);
  char rest[9] = {};
  // Only the four bytes after the member remain, though eight are asked for.
  EXPECT_EQ(in.Read(rest, 8), 4u);
  EXPECT_STREQ(rest, "NEXT");
}

TEST(LhaCoder, CompressesRepetitiveData) {
  lha::EncodeResult coded;
  const std::string text = Text(100000);
  Encoded(13, text, &coded);
  // The compressed text must come to less than a third of its size.
  EXPECT_LT(coded.compressedSize, text.size() / 3);
  // A larger dictionary finds the text again after the noise.
  const std::string mixed = Mixed(150000);
  lha::EncodeResult small, large;
  Encoded(13, mixed, &small);
  Encoded(16, mixed, &large);
  EXPECT_LT(large.compressedSize, small.compressedSize);
}

TEST(LhaCoder, StoredMembersCopyAndCheckTheirSize) {
  const std::string data = "stored bytes";
  bytes::ViewSource in(data);
  std::string back;
  bytes::StringSink out(&back);
  uint16_t crc = 0;
  ASSERT_EQ(lha::Decode("-lh0-", in, data.size(), data.size(), out, &crc), lha::DecodeResult::kOk);
  EXPECT_EQ(back, data);
  EXPECT_EQ(crc, crc16::Update(0, data.data(), data.size()));
  bytes::ViewSource shortIn(data);
  EXPECT_EQ(lha::Decode("-lh0-", shortIn, data.size(), data.size() + 1, out, &crc), lha::DecodeResult::kDamaged);
}

TEST(LhaCoder, DamagedStreamsFailOrChangeTheCrc) {
  lha::EncodeResult coded;
  const std::string data = Text(30000);
  const std::string packed = Encoded(13, data, &coded);
  for (size_t at : {size_t(0), size_t(1), size_t(5), packed.size() / 2, packed.size() - 1}) {
    std::string bad = packed;
    // A flipped byte may land in padding bits and change nothing, so output equal to the input
    // also passes. Otherwise the decoder must report damage or end with a different CRC.
    bad[at] = char(bad[at] ^ 0x24);
    bytes::ViewSource in(bad);
    std::string back;
    bytes::StringSink out(&back);
    uint16_t crc = 0;
    const lha::DecodeResult r = lha::Decode("-lh5-", in, bad.size(), data.size(), out, &crc);
    EXPECT_TRUE(r == lha::DecodeResult::kDamaged || crc != coded.crc || back == data) << "byte " << at;
  }
  // Cut short: the bytes run out long before the member does.
  bytes::ViewSource in(std::string_view(packed).substr(0, packed.size() / 4));
  std::string back;
  bytes::StringSink out(&back);
  uint16_t crc = 0;
  // The size given matches the quarter held by the source, while the original size still asks for
  // all 30000 bytes.
  EXPECT_EQ(lha::Decode("-lh5-", in, packed.size() / 4, data.size(), out, &crc), lha::DecodeResult::kDamaged);
}

TEST(LhaCoder, ASinkThatRefusesStopsDecoding) {
  lha::EncodeResult coded;
  const std::string data = Text(50000);
  const std::string packed = Encoded(15, data, &coded);
  bytes::ViewSource in(packed);
  std::string back;
  // The sink takes at most 1000 bytes, so decoding must stop with kWriteFailed instead of going
  // on.
  bytes::StringSink full(&back, 1000);
  uint16_t crc = 0;
  EXPECT_EQ(lha::Decode("-lh6-", in, packed.size(), data.size(), full, &crc), lha::DecodeResult::kWriteFailed);
  EXPECT_LE(back.size(), 1000u);
}

TEST(LhaCoder, UnknownMethodsAreRefused) {
  bytes::ViewSource in("x");
  std::string back;
  bytes::StringSink out(&back);
  uint16_t crc = 0;
  EXPECT_EQ(lha::Decode("-lh1-", in, 1, 1, out, &crc), lha::DecodeResult::kUnknownMethod);
}

TEST(LhaBits, WritesAndReadsMostSignificantBitFirst) {
  std::string out;
  bytes::StringSink sink(&out);
  lha::BitWriter w(sink);
  w.Put(3, 5);
  w.Put(16, 0xBEEF);
  w.Put(1, 1);
  ASSERT_TRUE(w.Finish());
  ASSERT_EQ(out.size(), 3u);
  // 3 bits of 5 (101) and the top 5 bits of 0xBEEF (10111) fill the first byte. The 20 bits in all
  // round up to 3 bytes.
  EXPECT_EQ(uint8_t(out[0]), 0xB7);  // 101 10111
  bytes::ViewSource in(out);
  lha::BitReader r(in, out.size());
  EXPECT_EQ(r.Get(3), 5u);
  EXPECT_EQ(r.Get(16), 0xBEEFu);
  EXPECT_EQ(r.Get(1), 1u);
  // Reading exactly the bits that were written is not an overrun.
  EXPECT_FALSE(r.Overrun());
  EXPECT_EQ(r.Get(24), 0u);  // past the end: zeros
}

}  // namespace
