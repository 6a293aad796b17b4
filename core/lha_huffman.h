// Canonical Huffman codes of the LHA coders: code lengths from symbol counts (at most 16 bits),
// codes from lengths (shorter codes first, equal lengths in symbol order), and decoding.
#pragma once
#include <cstdint>
#include <vector>

#include "core/lha_bits.h"

namespace lha {

constexpr int kMaxCodeLength = 16;

// Code lengths for the counts, none longer than kMaxCodeLength; symbols with count 0 get 0.
// Needs at least two symbols with a count.
std::vector<uint8_t> CodeLengths(const std::vector<uint32_t>& counts);

// The code of each symbol for the lengths.
std::vector<uint16_t> Codes(const std::vector<uint8_t>& lengths);

class HuffmanDecoder {
 public:
  // Every symbol is `only`, taking no bits (the coders' one-symbol form).
  void SetSingle(int only);
  // False when the lengths do not make a prefix code.
  bool SetLengths(const std::vector<uint8_t>& lengths);
  // The next symbol, or -1 when the bits are no code.
  int Decode(BitReader& bits) const;

 private:
  static constexpr int kTableBits = 10;  // codes up to this long are looked up at once
  struct Entry {
    uint16_t symbol;
    uint8_t length;  // 0: the code is longer, decoded bit by bit
  };
  int single_ = -1;
  uint16_t count_[kMaxCodeLength + 1] = {};
  std::vector<uint16_t> symbols_;  // by length, then symbol
  std::vector<Entry> table_;
  int DecodeBitByBit(BitReader& bits) const;
};

}  // namespace lha
