/*
 * Builds and decodes canonical Huffman codes. CodeLengths turns symbol counts into lengths capped
 * at kMaxCodeLength, and Codes gives each symbol its canonical code. HuffmanDecoder rebuilds the
 * same codes from a length list: a table indexed by the next kTableBits bits decodes short codes,
 * and a bit-by-bit walk decodes longer ones. SetLengths or SetSingle must run before Decode.
 */
#include "core/lha_huffman.h"

#include <algorithm>
#include <queue>

namespace lha {

namespace {

// Plain Huffman lengths (unbounded) by merging the two lightest trees.
std::vector<uint8_t> UnboundedLengths(const std::vector<uint32_t>& counts) {
  struct Node {
    uint64_t weight;
    int left, right;  // -1 for a leaf
  };
  std::vector<Node> nodes;
  using Item = std::pair<uint64_t, int>;
  // A min-heap on (weight, node index), so equal weights pop the lower index first and the lengths
  // are deterministic.
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  std::vector<int> leafOf;
  for (size_t s = 0; s < counts.size(); ++s) {
    if (!counts[s]) continue;
    leafOf.push_back(int(s));
    nodes.push_back({counts[s], -1, -1});
    queue.push({counts[s], int(nodes.size() - 1)});
  }
  while (queue.size() > 1) {
    const Item a = queue.top();
    queue.pop();
    const Item b = queue.top();
    queue.pop();
    nodes.push_back({a.first + b.first, a.second, b.second});
    queue.push({a.first + b.first, int(nodes.size() - 1)});
  }
  std::vector<uint8_t> lengths(counts.size(), 0);
  if (nodes.empty()) return lengths;
  // Depths from the root down; leaves come first in nodes, in the order of leafOf.
  std::vector<int> depth(nodes.size(), 0);
  // The root is the last node and every parent follows its children, so walking backwards sets a
  // parent's depth before its children read it.
  for (int i = int(nodes.size()) - 1; i >= 0; --i) {
    if (nodes[i].left < 0) continue;
    depth[nodes[i].left] = depth[nodes[i].right] = depth[i] + 1;
  }
  for (size_t leaf = 0; leaf < leafOf.size(); ++leaf)
    lengths[leafOf[leaf]] = uint8_t(std::min(depth[leaf], 255));
  return lengths;
}

}  // namespace

std::vector<uint8_t> CodeLengths(const std::vector<uint32_t>& counts) {
  std::vector<uint32_t> scaled = counts;
  for (;;) {
    std::vector<uint8_t> lengths = UnboundedLengths(scaled);
    // Each retry maps a count c to (c >> 1) | 1, so 8 becomes 5 and 1 stays 1. This narrows the
    // spread of weights until the tree is shallow enough.
    if (*std::max_element(lengths.begin(), lengths.end()) <= kMaxCodeLength) return lengths;
    // Too deep: flatten the counts and try again; a used symbol keeps a count of at least 1.
    for (uint32_t& c : scaled)
      if (c) c = (c >> 1) | 1;
  }
}

std::vector<uint16_t> Codes(const std::vector<uint8_t>& lengths) {
  std::vector<uint16_t> codes(lengths.size(), 0);
  uint32_t next = 0;
  // Shorter codes come first, and equal lengths go by symbol. For example, lengths {2,1,2} give
  // symbol 1 the code 0, and symbols 0 and 2 the codes 10 and 11.
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    for (size_t s = 0; s < lengths.size(); ++s)
      if (lengths[s] == len) codes[s] = uint16_t(next++);
    next <<= 1;
  }
  return codes;
}

void HuffmanDecoder::SetSingle(int only) {
  single_ = only;
  symbols_.clear();
}

bool HuffmanDecoder::SetLengths(const std::vector<uint8_t>& lengths) {
  single_ = -1;
  std::fill(std::begin(count_), std::end(count_), 0);
  symbols_.clear();
  for (uint8_t len : lengths) {
    if (len > kMaxCodeLength) return false;
    ++count_[len];
  }
  count_[0] = 0;
  // Each length doubles the free codes and uses up its own. Negative room rejects an over-full
  // list, while leftover room is accepted.
  int32_t room = 1;  // codes still free at the current length
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    room = room * 2 - count_[len];
    if (room < 0) return false;
  }
  for (int len = 1; len <= kMaxCodeLength; ++len)
    for (size_t s = 0; s < lengths.size(); ++s)
      if (lengths[s] == len) symbols_.push_back(uint16_t(s));
  table_.assign(size_t(1) << kTableBits, Entry{0, 0});
  const std::vector<uint16_t> codes = Codes(lengths);
  for (size_t s = 0; s < lengths.size(); ++s) {
    const int len = lengths[s];
    if (len == 0 || len > kTableBits) continue;
    // A code left-aligned in kTableBits bits fills all 2^(kTableBits-len) entries starting with
    // it. Entries left at length 0 fall back to DecodeBitByBit.
    const size_t first = size_t(codes[s]) << (kTableBits - len);
    for (size_t k = 0; k < (size_t(1) << (kTableBits - len)); ++k) table_[first + k] = Entry{uint16_t(s), uint8_t(len)};
  }
  return !symbols_.empty();
}

int HuffmanDecoder::Decode(BitReader& bits) const {
  if (single_ >= 0) return single_;
  const Entry& e = table_[bits.Peek(kTableBits)];
  if (e.length) {
    bits.Drop(e.length);
    return e.symbol;
  }
  return DecodeBitByBit(bits);
}

int HuffmanDecoder::DecodeBitByBit(BitReader& bits) const {
  int32_t code = 0, first = 0, index = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    code |= int32_t(bits.Get(1));
    const int32_t count = count_[len];
    // first is the smallest code of this length and index the number of shorter codes, so the
    // match is ranked index + code - first in symbols_.
    if (code - first < count) return symbols_[size_t(index + code - first)];
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return -1;
}

}  // namespace lha
