#include "standins/archive_io/member_choice.h"

#include "core/archive_members.h"
#include "core/sjis.h"
#include "core/wildcard.h"

namespace archive_io {

namespace {

bool HasWildcard(const std::string& name) {
  return sjis::Find(name, '*') != std::string::npos || sjis::Find(name, '?') != std::string::npos;
}

}  // namespace

bool Wanted(const std::string& member, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  for (const std::string& n : names) {
    if (HasWildcard(n) ? MatchWildcard(member, n) : archive_members::IsSameOrBelow(member, n)) return true;
  }
  return false;
}

bool ExistingIsCurrent(const std::string& target, const FILETIME& memberTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(target.c_str(), GetFileExInfoStandard, &data)) return false;
  // DOS times have two-second steps.
  const uint64_t have = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  const uint64_t member = (uint64_t(memberTime.dwHighDateTime) << 32) | memberTime.dwLowDateTime;
  return have + 20000000ULL >= member;
}

FILETIME FromLocalDosTime(WORD dosDate, WORD dosTime) {
  FILETIME local, ft{};
  if (DosDateTimeToFileTime(dosDate, dosTime, &local)) LocalFileTimeToFileTime(&local, &ft);
  return ft;
}

}  // namespace archive_io
