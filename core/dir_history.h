// The back/forward list of visited locations of a file window: at most 32 entries with a
// current position.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class DirHistory {
 public:
  static constexpr size_t kLimit = 32;

  // Drops the entries after the current position, appends the location unless it equals the
  // last entry (without regard to case), moves to the end and keeps the newest 32.
  void Record(std::string_view location);
  // Moves one step; false (position unchanged) at the ends.
  bool Back(std::string* location);
  bool Forward(std::string* location);

  size_t Count() const { return entries_.size(); }
  size_t Position() const { return position_; }  // index of the current entry
  const std::string& At(size_t i) const { return entries_[i]; }

 private:
  std::vector<std::string> entries_;
  size_t position_ = 0;
};
