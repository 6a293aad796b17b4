// Decoding ARJ members. Methods 1 to 3 are the block coder the LHA reader knows for a 16-bit
// dictionary (the same code tables, block sizes and distance codes), so they go through it;
// method 4 codes lengths and distances in unary-prefixed fields of its own.
#include <vector>

#include "core/arj_archive.h"
#include "core/crc32.h"
#include "core/lha_bits.h"
#include "core/lha_coder.h"

namespace arj {

namespace {

constexpr uint8_t kStored = 0, kFastest = 4;
constexpr int kMinMatch = 3;

// Passes bytes on while keeping their CRC-32.
class CheckedSink : public bytes::Sink {
 public:
  explicit CheckedSink(bytes::Sink& out) : out_(out) {}
  bool Write(const char* buf, size_t n) override {
    crc_ = crc32::Update(crc_, buf, n);
    return out_.Write(buf, n);
  }
  uint32_t Crc() const { return crc_; }

 private:
  bytes::Sink& out_;
  uint32_t crc_ = 0;
};

// A number coded as up to `steps` one bits (each adding the next power of two from 2^firstBits,
// a zero bit ending them early) followed by as many more bits as the field's width reached.
uint32_t GetField(lha::BitReader& bits, int firstBits, int lastBits) {
  uint32_t plus = 0, power = 1u << firstBits;
  int width = firstBits;
  for (; width < lastBits; ++width) {
    if (!bits.Get(1)) break;
    plus += power;
    power <<= 1;
  }
  return plus + (width ? bits.Get(width) : 0);
}

DecodeResult DecodeFastest(const Member& m, bytes::Source& in, bytes::Sink& out) {
  constexpr int kLengthFrom = 0, kLengthTo = 7, kDistanceFrom = 9, kDistanceTo = 13;
  constexpr size_t kWindow = 1 << 15;  // above the farthest distance the fields can code
  lha::BitReader bits(in, m.compressedSize);
  std::vector<char> window(kWindow, 0);
  std::vector<char> pending;
  pending.reserve(8192);
  size_t at = 0;
  auto put = [&](char b) {
    window[at] = b;
    at = (at + 1) & (kWindow - 1);
    pending.push_back(b);
  };
  for (uint64_t left = m.originalSize; left > 0;) {
    const uint32_t c = GetField(bits, kLengthFrom, kLengthTo);
    if (c == 0) {
      put(char(bits.Get(8)));
      --left;
    } else {
      const uint32_t length = c - 1 + kMinMatch;
      const uint32_t distance = GetField(bits, kDistanceFrom, kDistanceTo);
      if (length > left) return DecodeResult::kDamaged;
      size_t from = (at - distance - 1) & (kWindow - 1);
      for (uint32_t k = 0; k < length; ++k, from = (from + 1) & (kWindow - 1)) put(window[from]);
      left -= length;
    }
    if (bits.Overrun()) return DecodeResult::kDamaged;
    if (pending.size() >= 4096 || left == 0) {
      if (!out.Write(pending.data(), pending.size())) return DecodeResult::kWriteFailed;
      pending.clear();
    }
  }
  return bits.SkipRest() ? DecodeResult::kOk : DecodeResult::kDamaged;
}

DecodeResult DecodeData(const Member& m, bytes::Source& in, bytes::Sink& out) {
  if (m.method == kStored) {
    if (m.compressedSize != m.originalSize) return DecodeResult::kDamaged;
    return bytes::CopyBytes(in, out, m.originalSize) ? DecodeResult::kOk : DecodeResult::kDamaged;
  }
  if (m.method == kFastest) return DecodeFastest(m, in, out);
  uint16_t unused = 0;
  switch (lha::Decode("-lh7-", in, m.compressedSize, m.originalSize, out, &unused)) {
    case lha::DecodeResult::kOk:
      return DecodeResult::kOk;
    case lha::DecodeResult::kWriteFailed:
      return DecodeResult::kWriteFailed;
    default:
      return DecodeResult::kDamaged;
  }
}

}  // namespace

bool CanDecode(const Member& member) { return member.method <= kFastest && !(member.flags & kFlagGarbled); }

DecodeResult Decode(const Member& member, bytes::Source& in, bytes::Sink& out) {
  if (!CanDecode(member)) return DecodeResult::kUnsupported;
  CheckedSink checked(out);
  const DecodeResult r = DecodeData(member, in, checked);
  if (r != DecodeResult::kOk) return r;
  return checked.Crc() == member.crc ? DecodeResult::kOk : DecodeResult::kDamaged;
}

}  // namespace arj
