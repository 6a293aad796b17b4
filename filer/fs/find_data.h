// The file system's view of files for listings and walks: an owned find handle, found data as a
// portable FoundFile (times converted to local time), and look-ups of single paths.
#pragma once
#include <windows.h>

#include "core/file_entry.h"

// "." and "..", which every listing holds and no walk takes for an entry.
inline bool IsDotsName(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
// Whether a reparse point's tag makes it a link: a symbolic link, or a junction or mount point.
// Other reparse points (deduplicated, offline or cloud-held files and folders) are files and
// folders like any other, to copy, move, search, count and compare as such. A point whose tag
// the system does not report (0, which no real tag is) is taken for a link: entering it could
// lead out of the tree.
inline bool IsLinkTag(DWORD tag) {
  return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT || tag == 0;
}
// A link as a directory search found it (the tag is in dwReserved0): a walk lists it but never
// enters it.
inline bool IsLinkFound(const WIN32_FIND_DATAA& data) {
  return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkTag(data.dwReserved0);
}
// The same for a path whose attributes are known: false at once without the reparse bit, else
// the tag is looked up (a point that can no longer be found counts as a link).
bool IsLinkAt(const char* path, DWORD attributes);

class FindHandle {
 public:
  FindHandle(const char* pattern, WIN32_FIND_DATAA* first);
  ~FindHandle();
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAA* data);

 private:
  HANDLE handle_;
};

// Converts file times to local time as FileTimeToLocalFileTime does (with the zone's current
// bias), measured once, so that a listing of many files does not ask the system per time.
class LocalTimeConverter {
 public:
  LocalTimeConverter();
  void Convert(const FILETIME& utc, EntryFileTime* local, EntrySystemTime* broken) const;

 private:
  int64_t bias_;  // local minus UTC, 100 ns units
};

FoundFile FoundFileFrom(const WIN32_FIND_DATAA& data);
// Fills *found (reusing its buffers) from find data.
void FillFoundFile(const WIN32_FIND_DATAA& data, const LocalTimeConverter& times, FoundFile* found);

// The found data of one path (not a root); false when it does not exist.
bool LookUpFound(const char* path, FoundFile* found);

// setName with look-up: the name is replaced and the short name taken from the file system
// (empty when the file is not found).
void SetNameLookingUp(FileEntry& entry, const char* path);

bool IsExistingDirectory(const char* path);
bool PathExists(const char* path);
// The last write time of a file as local time, as a listing stores it.
bool LocalWriteTime(const char* path, EntryFileTime* time);
