/*
 * Compares files by identity. Each path is opened and its volume serial number and file index are
 * read. IdentitiesUpFrom collects these identities for the path and for each ancestor that can be
 * opened, and IsSameOrInside looks for the outer directory's identity among them.
 */
#include "framework/w_identity.h"

#include <algorithm>
#include <string>

#include "core/dir_path.h"
#include "framework/w_exact.h"

bool GetFileId(const char* path, W_FileId* out) {
  // No access rights are needed for the information, and backup semantics open directories.
  HANDLE h = ExactCreateFile(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  // The handle is closed before the result is checked, so a failed query still releases it.
  CloseHandle(h);
  if (!ok) return false;
  out->volume = info.dwVolumeSerialNumber;
  out->indexHigh = info.nFileIndexHigh;
  out->indexLow = info.nFileIndexLow;
  return true;
}

bool IsSameFile(const char* a, const char* b) {
  W_FileId ia, ib;
  return GetFileId(a, &ia) && GetFileId(b, &ib) && ia == ib;
}

std::vector<W_FileId> IdentitiesUpFrom(const char* path) {
  std::vector<W_FileId> ids;
  std::string at = dirpath::TrimSeparators(path);
  for (;;) {
    W_FileId id;
    // Levels that cannot be opened are skipped, so an inner path that does not exist yet still
    // collects its existing ancestors.
    if (GetFileId(at.c_str(), &id)) ids.push_back(id);
    std::string parent = dirpath::ParentOf(at);
    // The walk stops when ParentOf returns an empty string or the same string, which is the root.
    if (parent.empty() || parent == at) return ids;
    at = std::move(parent);
  }
}

bool IsSameOrInside(const char* outer, const char* inner) {
  W_FileId top;
  if (!GetFileId(outer, &top)) return false;
  const std::vector<W_FileId> up = IdentitiesUpFrom(inner);
  return std::find(up.begin(), up.end(), top) != up.end();
}
