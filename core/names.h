// Generation of free file names in a directory: numbered temporary names and numbered copies
// of a name ("a.txt" → "a(1).txt"). The caller answers whether a candidate exists, so the
// same logic serves the file system and the tests.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

namespace names {

// Answers whether a file name (without directory) is already taken.
using ExistsFn = std::function<bool(std::string_view name)>;

// Number of temporary names tried before giving up ("~tovaktemp00000.tmp" … "99999").
constexpr int kTempNameCount = 100000;
// Highest number put in parentheses by MakeUniqueName.
constexpr int kUniqueNameLimit = 32766;

// The first of "~tovaktemp%05d.tmp" (long form) or "~tv%05d.tmp" (short form), numbered from 0,
// that is not taken. False when all are taken or the name does not fit in out[size].
bool MakeTempName(char* out, size_t size, bool longForm, const ExistsFn& exists);

// Splits a file name at its last '.' (double-byte aware) and drops a trailing "(digits)" from
// the base. With emptyNumber, "()" counts as a number too.
struct NumberedName {
  std::string_view base;       // without the "(n)" suffix
  std::string_view extension;  // without the '.'
  bool hasExtension = false;
};
NumberedName SplitNumberedName(std::string_view name, bool emptyNumber = false);

// The first of base, base(1) … base(32766), each followed by "." and the extension when the
// name has one, that is not taken. False when all are taken or the name does not fit.
bool MakeUniqueName(char* out, size_t size, std::string_view name, const ExistsFn& exists,
                    bool emptyNumber = false);

}  // namespace names
