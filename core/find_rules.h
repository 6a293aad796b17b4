// The criteria of the file search: the patterns, a write-time window, a size window and
// attribute bits, and reading them as the user typed them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace find_rules {

struct Criteria {
  std::string patterns;  // ';'-separated wildcards
  bool includeDirs = false;
  bool dateOn = false;
  uint64_t dateFrom = 0, dateTo = 0;  // local FILETIME values, both ends included
  bool sizeOn = false;
  double sizeMin = 0, sizeMax = 0;    // bytes, both ends included
  bool attrOn = false;
  uint32_t attrMask = 0;              // read-only 0x1, hidden 0x2, system 0x4, archive 0x20
};

// A size as typed: a number with an optional unit K, M, G or T (any case). False unless it is
// one non-negative number.
bool ParseSize(std::string_view text, double* bytes);

// One date row: year, month, day, hour, minute, second as typed. False unless every field is a
// number, the year at least 1980, month 0-12, day 0-31, hour 0-24, minute and second 0-60.
bool ParseDateRow(const std::string fields[6], uint32_t values[6]);

// Whether an entry is a hit: its name matches a pattern and the criteria that are on hold.
bool IsHit(const Criteria& c, std::string_view name, bool directory, uint64_t localWriteTime, double size,
           uint32_t attributes);

}  // namespace find_rules
