// What proves a file taken out of an archive to be the member itself, before a move deletes the
// member: the bytes of a fresh extraction of the member to hold it against, and the library's
// own account of what it wrote (core/archive_members.h OutputNames).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct Settings;

namespace archivers {

class ArchiverBinding;

// Whether both are files holding the same bytes.
bool SameFileContent(const std::string& a, const std::string& b);

// The members at paths extracted afresh (always replacing) into a temporary directory of their
// own, removed with the object. Nothing matches when that extraction failed.
class ReferenceCopies {
 public:
  ReferenceCopies(HWND owner, ArchiverBinding* binding, const char* archive, const std::vector<std::string>& paths,
                  const Settings& settings);
  ~ReferenceCopies();
  ReferenceCopies(const ReferenceCopies&) = delete;
  ReferenceCopies& operator=(const ReferenceCopies&) = delete;
  // Whether file holds the bytes of the member at diskPath.
  bool Matches(const std::string& file, const std::string& diskPath) const;
  // Where the copy of the member at diskPath is; empty when the extraction failed.
  std::string PathOf(const std::string& diskPath) const;

 private:
  HWND owner_;
  std::string directory_;
  bool extracted_ = false;
};

}  // namespace archivers
