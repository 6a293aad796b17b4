/*
 * Parses the sizes and date fields typed into the search dialog and tests one entry against the
 * Criteria. Each criterion whose flag is off is skipped. Directories are refused unless
 * includeDirs is set.
 */
#include "core/find_rules.h"

#include <cstdlib>

#include "core/sjis.h"
#include "core/wildcard.h"

namespace find_rules {

bool ParseSize(std::string_view text, double* bytes) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double factor = 1;
  if (!text.empty()) {
    // Only the last character is taken as a unit. "1.5k" becomes 1.5 × 1024 = 1536, while "10 K"
    // fails because the space left before the K stops strtod short.
    switch (sjis::ToUpperAscii(text.back())) {
      case 'K': factor = 1024.0; break;
      case 'M': factor = 1048576.0; break;
      case 'G': factor = 1073741824.0; break;
      case 'T': factor = 1099511627776.0; break;
    }
    if (factor != 1) text.remove_suffix(1);
  }
  const std::string number(text);
  // A sign is refused here because strtod would accept it. A trailing character, a NaN (caught by
  // !(value >= 0)) or a value above 1e18 fails below.
  if (number.empty() || number[0] == '-' || number[0] == '+') return false;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || *end != '\0' || !(value >= 0) || value > 1e18) return false;
  *bytes = value * factor;
  return true;
}

bool ParseDateRow(const std::string fields[6], uint32_t values[6]) {
  static const uint32_t kMin[6] = {1980, 0, 0, 0, 0, 0};
  static const uint32_t kMax[6] = {65535, 12, 31, 24, 60, 60};
  for (int i = 0; i < 6; ++i) {
    const std::string& f = fields[i];
    // At most five digits, so v stays far below overflow before the range check; both limits of
    // each field are inclusive.
    if (f.empty() || f.size() > 5) return false;
    uint32_t v = 0;
    for (char c : f) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + uint32_t(c - '0');
    }
    if (v < kMin[i] || v > kMax[i]) return false;
    values[i] = v;
  }
  return true;
}

bool IsHit(const Criteria& c, std::string_view name, bool directory, uint64_t localWriteTime, double size,
           uint32_t attributes) {
  if (directory && !c.includeDirs) return false;
  if (!MatchWildcardList(name, c.patterns)) return false;
  if (c.dateOn && (localWriteTime < c.dateFrom || localWriteTime > c.dateTo)) return false;
  if (c.sizeOn && (size < c.sizeMin || size > c.sizeMax)) return false;
  // The attribute test passes when any one of the masked bits is set, not all of them.
  if (c.attrOn && (attributes & c.attrMask) == 0) return false;
  return true;
}

}  // namespace find_rules
