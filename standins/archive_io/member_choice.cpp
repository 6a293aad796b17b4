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

bool ChosenByNames(const std::string& member, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  for (const std::string& n : names) {
    if (HasWildcard(n) ? MatchWildcard(member, n) : archive_members::IsSameOrBelow(member, n)) return true;
  }
  return false;
}

FILETIME FromLocalDosTime(WORD dosDate, WORD dosTime) {
  FILETIME local, ft{};
  if (DosDateTimeToFileTime(dosDate, dosTime, &local)) LocalFileTimeToFileTime(&local, &ft);
  return ft;
}

}  // namespace archive_io
