#include "core/names.h"

#include <string>

#include "core/sjis.h"

namespace names {

namespace {

// Copies a candidate out only when it fits whole: a cut name would name another file.
bool CopyWhole(char* out, size_t size, std::string_view name) {
  if (size == 0 || name.size() >= size) return false;
  sjis::CopyBounded(out, size, name);
  return true;
}

}  // namespace

bool MakeTempName(char* out, size_t size, bool longForm, const ExistsFn& exists) {
  const char* format = longForm ? "~tovaktemp%05d.tmp" : "~tv%05d.tmp";
  char candidate[32];
  for (int n = 0; n < kTempNameCount; ++n) {
    sjis::FormatBounded(candidate, sizeof candidate, format, n);
    if (!exists(candidate)) return CopyWhole(out, size, candidate);
  }
  return false;
}

NumberedName SplitNumberedName(std::string_view name, bool emptyNumber) {
  NumberedName result;
  size_t dot = sjis::FindLast(name, '.');
  std::string_view base = name;
  if (dot != std::string_view::npos) {
    base = name.substr(0, dot);
    result.extension = name.substr(dot + 1);
    result.hasExtension = true;
  }
  // '(', ')' and digits are never trail bytes of a double-byte character (trail bytes start
  // at 0x40), so the suffix can be read backwards.
  if (!base.empty() && base.back() == ')') {
    size_t p = base.size() - 1;
    while (p > 0 && base[p - 1] >= '0' && base[p - 1] <= '9') --p;
    size_t digits = base.size() - 1 - p;
    if (p > 0 && base[p - 1] == '(' && (digits > 0 || emptyNumber))
      base = base.substr(0, p - 1);
  }
  result.base = base;
  return result;
}

bool MakeUniqueName(char* out, size_t size, std::string_view name, const ExistsFn& exists,
                    bool emptyNumber) {
  NumberedName parts = SplitNumberedName(name, emptyNumber);
  std::string candidate;
  for (int n = 0; n <= kUniqueNameLimit; ++n) {
    candidate.assign(parts.base);
    if (n > 0) candidate += "(" + std::to_string(n) + ")";
    if (parts.hasExtension) {
      candidate += '.';
      candidate.append(parts.extension);
    }
    if (!exists(candidate)) return CopyWhole(out, size, candidate);
  }
  return false;
}

}  // namespace names
