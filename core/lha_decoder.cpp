// Reading the members of LHA archives: stored bytes, or blocks of Huffman-coded literals and
// (length, distance) pairs over a sliding dictionary.
#include <cstring>
#include <vector>

#include "core/crc16.h"
#include "core/lha_bits.h"
#include "core/lha_block_format.h"
#include "core/lha_coder.h"
#include "core/lha_huffman.h"

namespace lha {

namespace {

using namespace block;

// Code lengths written as 3 bits, 7 and more continued in unary; with runAfter set, a 2-bit count
// of zero lengths follows that many lengths.
bool ReadLengths(BitReader& bits, int symbols, int countBits, int runAfter, HuffmanDecoder* code) {
  // The count of lengths comes first; a count of 0 is followed by the one symbol in use, which
  // SetSingle sets up.
  const int n = int(bits.Get(countBits));
  if (n == 0) {
    const int only = int(bits.Get(countBits));
    if (only >= symbols) return false;
    code->SetSingle(only);
    return true;
  }
  if (n > symbols) return false;
  std::vector<uint8_t> lengths(size_t(symbols), 0);
  for (int i = 0; i < n;) {
    // Example: 111 followed by the bits 1, 1, 0 gives length 9; a length past kMaxCodeLength means
    // damage.
    int len = int(bits.Get(3));
    if (len == kShortLengthLimit) {
      while (bits.Get(1)) {
        if (++len > kMaxCodeLength) return false;
      }
    }
    lengths[size_t(i++)] = uint8_t(len);
    // Only the length code passes runAfter 3: after its third length, 2 bits skip up to three zero
    // lengths. With -1 this test never matches.
    if (i == runAfter) {
      const int zeros = int(bits.Get(2));
      if (i + zeros > symbols) return false;
      i += zeros;  // already zero
    }
  }
  return code->SetLengths(lengths);
}

// The literal/length code's lengths, themselves coded with the length code.
bool ReadLiteralLengths(BitReader& bits, const HuffmanDecoder& lengthCode, HuffmanDecoder* code) {
  const int n = int(bits.Get(kLiteralLengthCountBits));
  if (n == 0) {
    const int only = int(bits.Get(kLiteralLengthCountBits));
    if (only >= kLiteralLengthSymbols) return false;
    code->SetSingle(only);
    return true;
  }
  if (n > kLiteralLengthSymbols) return false;
  std::vector<uint8_t> lengths(kLiteralLengthSymbols, 0);
  for (int i = 0; i < n;) {
    const int c = lengthCode.Decode(bits);
    if (c < 0) return false;
    // Symbols 3..18 stand for lengths 1..16.
    if (c > 2) {
      lengths[size_t(i++)] = uint8_t(c - 2);
      continue;
    }
    // Symbol 0 is one zero length, 1 is 3..18 zeros from 4 bits, and 2 is 20..531 zeros from 9
    // bits; for example, 1 followed by 0101 gives 8.
    const int zeros = c == 0 ? 1 : c == 1 ? int(bits.Get(4)) + 3 : int(bits.Get(kLiteralLengthCountBits)) + 20;
    if (i + zeros > kLiteralLengthSymbols) return false;
    i += zeros;
  }
  return code->SetLengths(lengths);
}

// Decodes a member's blocks into a blank-filled window of 2^dictionaryBits bytes, for example 8192
// for -lh5-. Output also passes through an 8192-byte buffer, which Flush writes out and adds to
// the CRC.
class BlockDecoder {
 public:
  BlockDecoder(int dictionaryBits, bytes::Source& in, uint64_t compressedSize, bytes::Sink& out)
      : dictionaryBits_(dictionaryBits), bits_(in, compressedSize), out_(out),
        window_(size_t(1) << dictionaryBits, ' ') {}

  DecodeResult Run(uint64_t originalSize, uint16_t* crc) {
    uint64_t left = originalSize;
    uint32_t blockLeft = 0;
    while (left > 0) {
      // Each block starts with its 16-bit symbol count and its three code tables; a count of 0 is
      // taken as damage.
      if (blockLeft == 0) {
        blockLeft = bits_.Get(16);
        if (blockLeft == 0 || !ReadBlockCodes()) return DecodeResult::kDamaged;
      }
      --blockLeft;
      const int c = literalLength_.Decode(bits_);
      if (c < 0 || bits_.Overrun()) return DecodeResult::kDamaged;
      if (c < 256) {
        Put(uint8_t(c));
        --left;
      } else {
        // Symbols from 256 up are matches: 256 is length 3 and 509 is length 256.
        const uint32_t length = uint32_t(c - 256 + kMinMatch);
        const int j = position_.Decode(bits_);
        if (j < 0) return DecodeResult::kDamaged;
        // Position symbol j brings j-1 extra bits; for example, j 5 with extra 6 gives distance
        // 22, copied from 23 bytes back.
        const uint32_t distance = j == 0 ? 0 : (1u << (j - 1)) + bits_.Get(j - 1);
        if (length > left) return DecodeResult::kDamaged;
        const size_t mask = window_.size() - 1;
        size_t from = (at_ - distance - 1) & mask;
        // Copying one byte at a time lets a match overlap its own output; distance 0, for
        // instance, repeats the last byte.
        for (uint32_t k = 0; k < length; ++k, from = (from + 1) & mask) Put(uint8_t(window_[from]));
        left -= length;
      }
      if (failed_) return DecodeResult::kWriteFailed;
    }
    Flush();
    if (failed_) return DecodeResult::kWriteFailed;
    // Bytes of the member that the codes left unread are skipped; a source that ends first counts
    // as damage.
    if (!bits_.SkipRest()) return DecodeResult::kDamaged;
    *crc = crc_;
    return DecodeResult::kOk;
  }

 private:
  // The tables come in this order: the length code, then the literal/length code coded with it,
  // then the position code, which has no zero runs.
  bool ReadBlockCodes() {
    HuffmanDecoder lengthCode;
    return ReadLengths(bits_, kLengthCodeSymbols, kLengthCodeCountBits, kLengthCodeRunAfter, &lengthCode) &&
           ReadLiteralLengths(bits_, lengthCode, &literalLength_) &&
           ReadLengths(bits_, PositionSymbols(dictionaryBits_), PositionCountBits(dictionaryBits_), -1, &position_);
  }

  void Put(uint8_t b) {
    window_[at_] = char(b);
    at_ = (at_ + 1) & (window_.size() - 1);
    pending_[pendingCount_++] = char(b);
    if (pendingCount_ == sizeof pending_) Flush();
  }

  void Flush() {
    if (!pendingCount_) return;
    // The CRC covers every decoded byte even after a write failure, because failed_ only stops the
    // writes.
    crc_ = crc16::Update(crc_, pending_, pendingCount_);
    if (!failed_ && !out_.Write(pending_, pendingCount_)) failed_ = true;
    pendingCount_ = 0;
  }

  int dictionaryBits_;
  BitReader bits_;
  bytes::Sink& out_;
  std::vector<char> window_;  // starts as blanks, the way the format's dictionary begins
  size_t at_ = 0;
  HuffmanDecoder literalLength_, position_;
  char pending_[8192];
  size_t pendingCount_ = 0;
  uint16_t crc_ = 0;
  bool failed_ = false;
};

DecodeResult DecodeStored(bytes::Source& in, uint64_t compressedSize, uint64_t originalSize, bytes::Sink& out,
                          uint16_t* crc) {
  // A stored member must have equal sizes; its bytes are copied in 16 KiB pieces, and a short read
  // counts as damage.
  if (compressedSize != originalSize) return DecodeResult::kDamaged;
  char buf[16384];
  uint16_t sum = 0;
  for (uint64_t left = originalSize; left > 0;) {
    const size_t want = left < sizeof buf ? size_t(left) : sizeof buf;
    if (!bytes::ReadExactly(in, buf, want)) return DecodeResult::kDamaged;
    sum = crc16::Update(sum, buf, want);
    if (!out.Write(buf, want)) return DecodeResult::kWriteFailed;
    left -= want;
  }
  *crc = sum;
  return DecodeResult::kOk;
}

}  // namespace

int DictionaryBits(std::string_view method) {
  if (method == "-lh0-") return 0;
  if (method == "-lh5-") return 13;
  if (method == "-lh6-") return 15;
  if (method == "-lh7-") return 16;
  return -1;
}

DecodeResult Decode(std::string_view method, bytes::Source& in, uint64_t compressedSize, uint64_t originalSize,
                    bytes::Sink& out, uint16_t* crc) {
  // An unknown method returns before anything is read from in.
  const int dictionaryBits = DictionaryBits(method);
  if (dictionaryBits < 0) return DecodeResult::kUnknownMethod;
  if (dictionaryBits == 0) return DecodeStored(in, compressedSize, originalSize, out, crc);
  BlockDecoder decoder(dictionaryBits, in, compressedSize, out);
  return decoder.Run(originalSize, crc);
}

}  // namespace lha
