/*
 * Loops over Source::Read until a count of bytes is met, and provides the in-memory ViewSource and
 * StringSink. CopyBytes and SkipBytes pass any length through a 16 KiB stack buffer in fixed
 * pieces.
 */
#include "core/byte_stream.h"

#include <cstring>

namespace bytes {

bool ReadExactly(Source& in, char* buf, size_t n) {
  while (n > 0) {
    const size_t got = in.Read(buf, n);
    // A read of 0 means end or error, so a short source ends the loop instead of spinning.
    if (got == 0) return false;
    buf += got;
    n -= got;
  }
  return true;
}

bool CopyBytes(Source& in, Sink& out, uint64_t n) {
  char buf[16384];
  while (n > 0) {
    const size_t want = n < sizeof buf ? size_t(n) : sizeof buf;
    if (!ReadExactly(in, buf, want) || !out.Write(buf, want)) return false;
    n -= want;
  }
  return true;
}

bool SkipBytes(Source& in, uint64_t n) {
  char buf[16384];
  while (n > 0) {
    const size_t want = n < sizeof buf ? size_t(n) : sizeof buf;
    if (!ReadExactly(in, buf, want)) return false;
    n -= want;
  }
  return true;
}

size_t ViewSource::Read(char* buf, size_t n) {
  // Reads never go past the view; at the end take is 0, which ReadExactly treats as the end.
  const size_t take = n < bytes_.size() - at_ ? n : bytes_.size() - at_;
  if (take) memcpy(buf, bytes_.data() + at_, take);
  at_ += take;
  return take;
}

bool StringSink::Write(const char* buf, size_t n) {
  // Compared as a subtraction so that size plus n cannot overflow; a refused write appends
  // nothing.
  if (n > limit_ - out_->size()) return false;
  out_->append(buf, n);
  return true;
}

bool StringSink::Patch(uint64_t at, std::string_view bytes) {
  // Patch only overwrites and never grows the string; a range running past the end is refused.
  if (at > out_->size() || bytes.size() > out_->size() - at) return false;
  out_->replace(size_t(at), bytes.size(), bytes);
  return true;
}

bool StringSink::Truncate(uint64_t at) {
  if (at > out_->size()) return false;
  out_->resize(size_t(at));
  return true;
}

}  // namespace bytes
