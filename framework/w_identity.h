// Whether two paths reach one file or directory, decided by the file itself (the volume's
// serial number and the file's index there), never by the spelling of the paths: a short
// 8.3 form, a second drive letter for the same folder or a share and its UNC name all name
// the same file.
#pragma once
#include <windows.h>

#include <vector>

struct W_FileId {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool operator==(const W_FileId& o) const {
    return volume == o.volume && indexHigh == o.indexHigh && indexLow == o.indexLow;
  }
  bool operator!=(const W_FileId& o) const { return !(*this == o); }
};

// The identity of an existing file or directory; false when it cannot be opened.
bool GetFileId(const char* path, W_FileId* out);

// True when both paths exist and reach the same file or directory.
bool IsSameFile(const char* a, const char* b);

// True when the directory `inner` is `outer` itself or lies anywhere below it. `inner` need
// not exist yet: its nearest existing ancestor decides. The walk goes up by path, so a
// link on the way is judged by where it leads.
bool IsSameOrInside(const char* outer, const char* inner);

// The identities of path and of every directory above it that can be read, nearest first: what
// IsSameOrInside looks for outer among, read once for many questions about one inner path.
std::vector<W_FileId> IdentitiesUpFrom(const char* path);
