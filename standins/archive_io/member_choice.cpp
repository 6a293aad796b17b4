/*
 * Splits a command's names into wildcard patterns and plain names, which are held in a PathSet.
 * Chooses then answers with one path lookup plus a pass over the patterns, not a comparison with
 * every name.
 */
#include "standins/archive_io/member_choice.h"

#include "core/sjis.h"
#include "core/wildcard.h"

namespace archive_io {

namespace {

bool HasWildcard(const std::string& name) {
  return sjis::Find(name, '*') != std::string::npos || sjis::Find(name, '?') != std::string::npos;
}

std::vector<std::string> Plain(const std::vector<std::string>& names) {
  std::vector<std::string> plain;
  for (const std::string& n : names)
    if (!HasWildcard(n)) plain.push_back(n);
  return plain;
}

}  // namespace

MemberChoice::MemberChoice(const std::vector<std::string>& names) : all_(names.empty()), plain_(Plain(names)) {
  for (const std::string& n : names)
    if (HasWildcard(n)) wildcards_.push_back(n);
}

bool MemberChoice::Chooses(const std::string& member) const {
  // A plain name takes the member itself and every member below it.
  if (all_ || plain_.HoldsSameOrAbove(member)) return true;
  for (const std::string& w : wildcards_)
    if (MatchWildcard(member, w)) return true;
  return false;
}

FILETIME FromLocalDosTime(WORD dosDate, WORD dosTime) {
  FILETIME local, ft{};
  // When either conversion fails, the zero FILETIME is returned.
  if (DosDateTimeToFileTime(dosDate, dosTime, &local)) LocalFileTimeToFileTime(&local, &ft);
  return ft;
}

}  // namespace archive_io
