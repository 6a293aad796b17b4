// Writing LHA members: greedy LZSS matching over hash chains, each block of up to 65535
// symbols coded with Huffman codes built for that block.
#include <algorithm>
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

constexpr int kHashBits = 15;
constexpr int kMaxChain = 128;
constexpr int kGoodEnough = 128;  // a match this long ends the search: longer ones gain little

int BitLength(uint32_t v) {
  int n = 0;
  while (v) {
    ++n;
    v >>= 1;
  }
  return n;
}

struct Symbol {
  uint16_t literalLength;  // byte, or 256 + length - kMinMatch
  uint16_t distance;       // distance - 1 of a match
};

class BlockWriter {
 public:
  BlockWriter(int dictionaryBits, BitWriter& bits) : dictionaryBits_(dictionaryBits), bits_(bits) {}

  void Write(const std::vector<Symbol>& symbols) {
    std::vector<uint32_t> literalCounts(kLiteralLengthSymbols, 0), positionCounts(size_t(PositionSymbols(dictionaryBits_)), 0);
    for (const Symbol& s : symbols) {
      ++literalCounts[s.literalLength];
      if (s.literalLength >= 256) ++positionCounts[size_t(BitLength(s.distance))];
    }
    bits_.Put(16, uint32_t(symbols.size()));
    const Code literal = MakeCode(literalCounts);
    WriteLiteralLengths(literal);
    const Code position = MakeCode(positionCounts);
    WriteLengths(position, PositionCountBits(dictionaryBits_), -1);
    for (const Symbol& s : symbols) {
      Put(literal, s.literalLength);
      if (s.literalLength < 256) continue;
      const int j = BitLength(s.distance);
      Put(position, j);
      if (j > 1) bits_.Put(j - 1, s.distance - (1u << (j - 1)));
    }
  }

 private:
  struct Code {
    int single = -1;  // the only symbol used, which takes no bits
    std::vector<uint8_t> lengths;
    std::vector<uint16_t> codes;
  };

  static Code MakeCode(const std::vector<uint32_t>& counts) {
    Code code;
    const long used = std::count_if(counts.begin(), counts.end(), [](uint32_t c) { return c != 0; });
    if (used <= 1) {
      const auto it = std::find_if(counts.begin(), counts.end(), [](uint32_t c) { return c != 0; });
      code.single = it == counts.end() ? 0 : int(it - counts.begin());
      return code;
    }
    code.lengths = CodeLengths(counts);
    code.codes = Codes(code.lengths);
    return code;
  }

  void Put(const Code& code, int symbol) {
    if (code.single < 0) bits_.Put(code.lengths[size_t(symbol)], code.codes[size_t(symbol)]);
  }

  static int UsedCount(const std::vector<uint8_t>& lengths) {
    int n = int(lengths.size());
    while (n > 0 && lengths[size_t(n - 1)] == 0) --n;
    return n;
  }

  void WriteLengths(const Code& code, int countBits, int runAfter) {
    if (code.single >= 0) {
      bits_.Put(countBits, 0);
      bits_.Put(countBits, uint32_t(code.single));
      return;
    }
    const int n = UsedCount(code.lengths);
    bits_.Put(countBits, uint32_t(n));
    for (int i = 0; i < n;) {
      const int len = code.lengths[size_t(i++)];
      if (len < kShortLengthLimit) {
        bits_.Put(3, uint32_t(len));
      } else {
        // 7, then one 1 bit for each step above 7, then a 0
        bits_.Put(len - 3, (1u << (len - 3)) - 2);
      }
      if (i == runAfter) {
        int zeros = 0;
        while (zeros < 3 && i < int(code.lengths.size()) && code.lengths[size_t(i)] == 0) ++i, ++zeros;
        bits_.Put(2, uint32_t(zeros));
      }
    }
  }

  // Zero runs of the literal/length code's lengths: 1-2 as single zero symbols, 3-18 as symbol
  // 1 with 4 bits, 19 as a single zero and 18, 20 and more as symbol 2 with 9 bits.
  template <typename Emit>
  static void ForEachLengthSymbol(const std::vector<uint8_t>& lengths, int n, Emit emit) {
    for (int i = 0; i < n;) {
      const int len = lengths[size_t(i++)];
      if (len) {
        emit(len + 2, 0, 0);
        continue;
      }
      int run = 1;
      while (i < n && lengths[size_t(i)] == 0) ++i, ++run;
      if (run <= 2) {
        for (int k = 0; k < run; ++k) emit(0, 0, 0);
      } else if (run <= 18) {
        emit(1, 4, run - 3);
      } else if (run == 19) {
        emit(0, 0, 0);
        emit(1, 4, 15);
      } else {
        emit(2, kLiteralLengthCountBits, run - 20);
      }
    }
  }

  void WriteLiteralLengths(const Code& literal) {
    if (literal.single >= 0) {
      bits_.Put(kLengthCodeCountBits, 0);
      bits_.Put(kLengthCodeCountBits, 0);
      bits_.Put(kLiteralLengthCountBits, 0);
      bits_.Put(kLiteralLengthCountBits, uint32_t(literal.single));
      return;
    }
    const int n = UsedCount(literal.lengths);
    std::vector<uint32_t> counts(kLengthCodeSymbols, 0);
    ForEachLengthSymbol(literal.lengths, n, [&](int symbol, int, int) { ++counts[size_t(symbol)]; });
    const Code lengthCode = MakeCode(counts);
    WriteLengths(lengthCode, kLengthCodeCountBits, kLengthCodeRunAfter);
    bits_.Put(kLiteralLengthCountBits, uint32_t(n));
    ForEachLengthSymbol(literal.lengths, n, [&](int symbol, int extraBits, int extra) {
      Put(lengthCode, symbol);
      if (extraBits) bits_.Put(extraBits, uint32_t(extra));
    });
  }

  int dictionaryBits_;
  BitWriter& bits_;
};

// The input in a buffer that keeps the dictionary behind the current position and a longest
// match ahead of it, with hash chains of three-byte prefixes.
class Matcher {
 public:
  Matcher(int dictionaryBits, bytes::Source& in)
      : dictionarySize_(size_t(1) << dictionaryBits), in_(in), buffer_(2 * dictionarySize_ + kMaxMatch),
        head_(size_t(1) << kHashBits, -1), previous_(dictionarySize_, -1) {}

  // Fills the buffer so that a whole match lies ahead when the input has it; the bytes ahead.
  size_t Ahead() {
    if (!ended_ && end_ - at_ < size_t(kMaxMatch)) Refill();
    return end_ - at_;
  }

  uint8_t Byte() const { return uint8_t(buffer_[at_]); }

  // The longest match at the current position (0 when shorter than kMinMatch), its distance-1.
  int Longest(size_t ahead, uint32_t* distance) const {
    if (ahead < size_t(kMinMatch)) return 0;
    const int limit = int(std::min(ahead, size_t(kMaxMatch)));
    const int64_t here = base_ + int64_t(at_);
    int best = 0;
    int64_t candidate = head_[Hash(at_)];
    for (int chain = 0; chain < kMaxChain && candidate >= 0; ++chain) {
      if (here - candidate > int64_t(dictionarySize_)) break;
      const char* a = &buffer_[size_t(candidate - base_)];
      const char* b = &buffer_[at_];
      // Only a candidate that agrees one byte past the best so far can beat it.
      if (a[best < limit ? best : 0] == b[best < limit ? best : 0]) {
        int len = 0;
        while (len < limit && a[len] == b[len]) ++len;
        if (len > best) {
          best = len;
          *distance = uint32_t(here - candidate - 1);
          if (len == limit || len >= kGoodEnough) break;
        }
      }
      candidate = previous_[size_t(candidate) & (dictionarySize_ - 1)];
    }
    return best >= kMinMatch ? best : 0;
  }

  // Steps over n bytes, entering each into the hash chains.
  void Advance(size_t n) {
    for (size_t k = 0; k < n; ++k, ++at_) {
      if (end_ - at_ < size_t(kMinMatch)) continue;
      const size_t h = Hash(at_);
      const int64_t here = base_ + int64_t(at_);
      previous_[size_t(here) & (dictionarySize_ - 1)] = head_[h];
      head_[h] = here;
    }
  }

  uint16_t Crc() const { return crc_; }
  uint64_t Total() const { return total_; }

 private:
  size_t Hash(size_t i) const {
    const uint32_t v = uint32_t(uint8_t(buffer_[i])) << 16 | uint32_t(uint8_t(buffer_[i + 1])) << 8 |
                       uint8_t(buffer_[i + 2]);
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  void Refill() {
    if (at_ > dictionarySize_) {
      // Keep one dictionary behind the position.
      const size_t drop = at_ - dictionarySize_;
      memmove(&buffer_[0], &buffer_[drop], end_ - drop);
      base_ += int64_t(drop);
      at_ -= drop;
      end_ -= drop;
    }
    while (!ended_ && end_ < buffer_.size()) {
      const size_t got = in_.Read(&buffer_[end_], buffer_.size() - end_);
      if (got == 0) {
        ended_ = true;
        break;
      }
      crc_ = crc16::Update(crc_, &buffer_[end_], got);
      total_ += got;
      end_ += got;
    }
  }

  size_t dictionarySize_;
  bytes::Source& in_;
  std::vector<char> buffer_;
  std::vector<int64_t> head_, previous_;  // positions counted from the start of the input
  int64_t base_ = 0;                       // input position of buffer_[0]
  size_t at_ = 0, end_ = 0;
  bool ended_ = false;
  uint16_t crc_ = 0;
  uint64_t total_ = 0;
};

}  // namespace

EncodeResult Encode(int dictionaryBits, bytes::Source& in, bytes::Sink& out) {
  BitWriter bits(out);
  BlockWriter writer(dictionaryBits, bits);
  Matcher matcher(dictionaryBits, in);
  std::vector<Symbol> symbols;
  symbols.reserve(kMaxBlockSymbols);
  const auto emit = [&](Symbol s) {
    symbols.push_back(s);
    if (symbols.size() == size_t(kMaxBlockSymbols)) {
      writer.Write(symbols);
      symbols.clear();
    }
  };
  const auto match = [](int length, uint32_t distance) {
    return Symbol{uint16_t(256 + length - kMinMatch), uint16_t(distance)};
  };
  // A match is held back one byte: when the next position has a longer one, the held match's
  // first byte goes as a literal instead.
  bool holding = false;
  int heldLength = 0;
  uint32_t heldDistance = 0;
  uint8_t heldByte = 0;
  for (size_t ahead; (ahead = matcher.Ahead()) > 0;) {
    uint32_t distance = 0;
    const int length = matcher.Longest(ahead, &distance);
    if (holding && length <= heldLength) {
      emit(match(heldLength, heldDistance));
      matcher.Advance(size_t(heldLength - 1));
      holding = false;
      continue;
    }
    if (holding) emit({heldByte, 0});
    holding = false;
    if (length == 0) {
      emit({matcher.Byte(), 0});
      matcher.Advance(1);
    } else if (length >= kGoodEnough) {
      emit(match(length, distance));
      matcher.Advance(size_t(length));
    } else {
      holding = true;
      heldLength = length;
      heldDistance = distance;
      heldByte = matcher.Byte();
      matcher.Advance(1);
    }
  }
  if (holding) emit(match(heldLength, heldDistance));  // cannot happen: a match has bytes after its first
  if (!symbols.empty()) writer.Write(symbols);
  EncodeResult result;
  result.ok = bits.Finish();
  result.originalSize = matcher.Total();
  result.compressedSize = bits.BytesWritten();
  result.crc = matcher.Crc();
  return result;
}

}  // namespace lha
