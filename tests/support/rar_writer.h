// Writes small RAR 4 and RAR 5 archives for the tests: members stored as they are, or marked
// as compressed with whatever bytes the test gives as their data. Names are written as given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct RarMember {
  std::string name;
  std::string content;      // the data as written into the archive
  bool directory = false;
  bool compressed = false;  // a compressing method is named; content is then its packed form
  uint32_t unixTime = 1262304000;  // 2010-01-01 00:00:00 UTC
};

std::string WriteRar4(const std::vector<RarMember>& members);
std::string WriteRar5(const std::vector<RarMember>& members);

}  // namespace test_support
