// The template part of exact_name.h.
#pragma once
#include "core/sjis.h"

namespace exactname {

// Scans s character by character, handing each run between written pieces to plain and each
// piece's code point to piece; a '<' that starts no valid piece stays in its run.
template <typename Plain, typename Piece>
void ForEachPart(std::string_view s, Plain&& plain, Piece&& piece) {
  size_t runStart = 0, i = 0;
  while (i < s.size()) {
    uint32_t codePoint = 0;
    size_t length = 0;
    if (s[i] == '<' && PieceAt(s, i, &codePoint, &length)) {
      if (i > runStart) plain(s.substr(runStart, i - runStart));
      piece(codePoint);
      i += length;
      runStart = i;
      continue;
    }
    i += sjis::CharLen(s, i);
  }
  if (s.size() > runStart) plain(s.substr(runStart));
}

}  // namespace exactname
