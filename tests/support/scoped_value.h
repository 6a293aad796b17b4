// A global a test changes (the process state, the active key map) put back when the test's
// scope ends, however it ends: a failed ASSERT returns early and must not leave its change to
// the tests after it.
#pragma once
#include <cstring>
#include <type_traits>

namespace test_support {

template <typename T>
class ScopedValue {
  static_assert(std::is_trivially_copyable<T>::value || std::is_copy_assignable<T>::value,
                "the value is copied back");

 public:
  explicit ScopedValue(T& target) : target_(target) { Copy(saved_, target_); }
  ~ScopedValue() { Copy(target_, saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  // Arrays (a char path buffer) are copied as bytes, everything else by assignment.
  static void Copy(T& to, const T& from) {
    if constexpr (std::is_array<T>::value) {
      std::memcpy(&to, &from, sizeof(T));
    } else {
      to = from;
    }
  }
  T& target_;
  T saved_;
};

}  // namespace test_support
