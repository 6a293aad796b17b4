/*
 * Tells whether CI is set to exactly "true" or "1"; unset or any other value means no.
 */
#include "tests/support/availability.h"

#include <cstdlib>
#include <cstring>

namespace test_support {

bool EveryResourceRequired() {
  const char* ci = std::getenv("CI");
  return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

}  // namespace test_support
