// Which members a command line's names choose: every member when none are given; a name with
// wildcards matches the member's whole name, any other takes the member and all below it. And
// the time of a member stored as a local DOS date and time.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/archive_members.h"

namespace archive_io {

// The names of one command, made once so that each member is looked up by its path (and the
// paths above it) instead of compared with every name: a command may name every member of a
// large archive.
class MemberChoice {
 public:
  explicit MemberChoice(const std::vector<std::string>& names);
  bool Chooses(const std::string& member) const;

 private:
  bool all_;
  archive_members::PathSet plain_;
  std::vector<std::string> wildcards_;
};

// A DOS date and time taken as local time, as a file time.
FILETIME FromLocalDosTime(WORD dosDate, WORD dosTime);

}  // namespace archive_io
