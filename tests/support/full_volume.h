// The small volume of the test run filled to its last byte, for writes that must fail on a
// full disk.
#pragma once
#include <string>

namespace test_support {

// Fills the volume of `filler` (a file path on the small volume) for the life of the object
// and removes the filler after.
class FullVolume {
 public:
  explicit FullVolume(const std::string& filler);
  ~FullVolume();
  FullVolume(const FullVolume&) = delete;
  FullVolume& operator=(const FullVolume&) = delete;
  // Whether no byte is left free.
  bool Full() const { return full_; }

 private:
  std::string path_;
  bool full_ = false;
};

}  // namespace test_support
