/*
 * Serves byte ranges of a file from a few buffers of capacity bytes each, filled through the
 * reader. Span first looks for a held stretch that covers the whole range. Failing that, it
 * refills the stretch with the smallest lastUse, a stamp taken from the running uses_ counter.
 */
#include "core/file_window.h"

#include <algorithm>
#include <new>

// The clamps guarantee a granule of at least 1, a capacity of at least one granule and at least
// one buffer.
FileWindow::FileWindow(uint32_t granule, uint32_t capacity, uint32_t buffers)
    : granule_(std::max<uint32_t>(granule, 1)),
      capacity_(std::max(capacity, std::max<uint32_t>(granule, 1))),
      stretches_(std::max<uint32_t>(buffers, 1)) {}

void FileWindow::Attach(Reader reader, uint64_t size) {
  Clear();
  reader_ = std::move(reader);
  size_ = size;
}

void FileWindow::Clear() {
  for (Stretch& s : stretches_) s = Stretch();
  reader_ = nullptr;
  size_ = 0;
  uses_ = 0;
}

FileWindow::Stretch& FileWindow::Oldest() {
  return *std::min_element(stretches_.begin(), stretches_.end(),
                           [](const Stretch& a, const Stretch& b) { return a.lastUse < b.lastUse; });
}

const uint8_t* FileWindow::Span(uint64_t offset, uint32_t length) {
  // offset > size_ is tested before size_ - offset so the subtraction cannot wrap.
  if (length == 0 || length > capacity_ || !reader_ || offset > size_ || size_ - offset < length) return nullptr;
  const uint64_t end = offset + length;
  for (Stretch& s : stretches_) {
    if (s.length && s.start <= offset && end <= s.start + s.length) {
      s.lastUse = ++uses_;
      return s.bytes.get() + (offset - s.start);
    }
  }
  // Whole granules from the one the range begins in, as many as the range needs; a range that
  // would not fit the buffer from its granule's start is read from its own start.
  uint64_t start = offset - offset % granule_;
  // Example with granule 4096 and capacity 8192: offset 8000 with length 8000 gives start 4096 and
  // end 16000. 11904 bytes would not fit, so the read starts at 8000.
  if (end - start > capacity_) start = offset;
  const uint64_t roundedEnd = end % granule_ ? end + (granule_ - end % granule_) : end;
  const uint64_t stop = std::min({roundedEnd, size_, start + capacity_});
  Stretch& s = Oldest();
  // A buffer is allocated on its first use only; a failed allocation makes Span return nullptr.
  if (!s.bytes) s.bytes.reset(new (std::nothrow) uint8_t[capacity_]);
  if (!s.bytes) return nullptr;
  // Zeroing the length first means that a short read leaves this stretch empty, so no later lookup
  // matches stale bytes.
  s.length = 0;
  const uint32_t want = uint32_t(stop - start);
  const uint32_t got = std::min(reader_(start, s.bytes.get(), want), want);
  // The rounding bytes past end are optional; only bytes missing inside the asked range fail.
  if (got < end - start) return nullptr;
  s.start = start;
  s.length = got;
  s.lastUse = ++uses_;
  return s.bytes.get() + (offset - start);
}
