/*
 * Wraps directory searches and turns what they report into FoundFile records with local times. A
 * FindHandle opens its search on construction and closes it on destruction. LookUpFound trims one
 * path, opens a search on it and converts the first result through FoundFileFrom, which measures
 * the zone bias once through LocalTimeConverter and fills each field with FillFoundFile. IsLinkAt,
 * SetNameLookingUp, PathExists and LocalWriteTime are all built on that single look-up.
 */
#include "filer/fs/find_data.h"

#include <cstring>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "framework/w_exact.h"

// Size checks only: the entry's own time types must match the system structures in size, or the
// build stops.
static_assert(sizeof(EntryFileTime) == sizeof(FILETIME), "EntryFileTime mirrors FILETIME");
static_assert(sizeof(EntrySystemTime) == sizeof(SYSTEMTIME), "EntrySystemTime mirrors SYSTEMTIME");

// Zero-filled first: a system that does not report reparse tags leaves 0 in the field, which
// IsLinkFound takes for a link.
FindHandle::FindHandle(const char* pattern, WIN32_FIND_DATAA* first)
    : handle_((std::memset(first, 0, sizeof *first), ExactFindFirstFile(pattern, first))) {}

FindHandle::~FindHandle() {
  if (Valid()) FindClose(handle_);
}

// On a handle that failed to open this returns false without asking the system, so a do/while over
// the results ends at once.
bool FindHandle::Next(WIN32_FIND_DATAA* data) { return Valid() && ExactFindNextFile(handle_, data) != 0; }

bool IsLinkAt(const char* path, DWORD attributes) {
  // Only a reparse point costs a search; a plain file or unreadable attributes answer false
  // straight away.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  WIN32_FIND_DATAA data;
  FindHandle find(dirpath::TrimSeparators(path).c_str(), &data);
  // A point that has vanished between reading its attributes and the search still counts as a
  // link.
  return !find.Valid() || IsLinkFound(data);
}

// The bias is taken once, at the current moment: for a zone nine hours ahead of UTC it is 9 × 3600
// × 10,000,000 = 324,000,000,000 ticks.
LocalTimeConverter::LocalTimeConverter() {
  FILETIME utc, local;
  GetSystemTimeAsFileTime(&utc);
  FileTimeToLocalFileTime(&utc, &local);
  const auto value = [](const FILETIME& t) { return int64_t((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime); };
  bias_ = value(local) - value(utc);
}

void LocalTimeConverter::Convert(const FILETIME& utc, EntryFileTime* local, EntrySystemTime* broken) const {
  const int64_t ticks = int64_t((uint64_t(utc.dwHighDateTime) << 32) | utc.dwLowDateTime);
  if (ticks == 0) {  // no time recorded
    *local = EntryFileTime{};
    *broken = EntrySystemTime{};
    return;
  }
  // A negative shifted time is clamped to 0 rather than wrapping to a huge unsigned value: a time
  // of 1 tick with a bias of minus five hours gives 0.
  const uint64_t shifted = uint64_t(ticks + bias_ > 0 ? ticks + bias_ : 0);
  local->low = uint32_t(shifted);
  local->high = uint32_t(shifted >> 32);
  *broken = BreakDownFileTime(*local);
}

void FillFoundFile(const WIN32_FIND_DATAA& d, const LocalTimeConverter& times, FoundFile* f) {
  f->attributes = d.dwFileAttributes;
  times.Convert(d.ftCreationTime, &f->createTime, &f->createTimeSys);
  times.Convert(d.ftLastAccessTime, &f->accessTime, &f->accessTimeSys);
  times.Convert(d.ftLastWriteTime, &f->writeTime, &f->writeTimeSys);
  f->sizeHigh = d.nFileSizeHigh;
  f->sizeLow = d.nFileSizeLow;
  // strnlen bounds the length by the array, so a name that fills the buffer without a terminator
  // still stops at the field's end.
  f->name.assign(d.cFileName, strnlen(d.cFileName, sizeof d.cFileName));
  f->shortName.assign(d.cAlternateFileName, strnlen(d.cAlternateFileName, sizeof d.cAlternateFileName));
}

FoundFile FoundFileFrom(const WIN32_FIND_DATAA& d) {
  FoundFile f;
  // Each call measures the bias anew; a listing of many entries should share one converter through
  // FillFoundFile instead.
  FillFoundFile(d, LocalTimeConverter(), &f);
  return f;
}

bool LookUpFound(const char* path, FoundFile* found) {
  // A root has no found data here: false without any search.
  if (dirpath::IsRoot(path)) return false;
  const std::string trimmed = dirpath::TrimSeparators(path);
  WIN32_FIND_DATAA data;
  FindHandle find(trimmed.c_str(), &data);
  if (!find.Valid()) return false;
  *found = FoundFileFrom(data);
  return true;
}

void SetNameLookingUp(FileEntry& entry, const char* path) {
  entry.SetName(path);
  FoundFile found;
  const bool exists = LookUpFound(path, &found);
  // An empty alternate name means the name itself serves as the short one; a path that does not
  // exist leaves the short name empty.
  const std::string& shortName = found.shortName.empty() ? found.name : found.shortName;
  sjis::CopyBounded(entry.shortName, sizeof entry.shortName, exists ? shortName : std::string());
}

bool IsExistingDirectory(const char* path) {
  const DWORD a = ExactGetFileAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const char* path) {
  // Attributes are the cheap test; a path they cannot read may still be found by a search, so that
  // is the fallback.
  if (ExactGetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) return true;
  FoundFile f;
  return LookUpFound(path, &f);
}

// Converted exactly as a listing converts, so the result can be compared with the write times a
// listing stores.
bool LocalWriteTime(const char* path, EntryFileTime* time) {
  FoundFile f;
  if (!LookUpFound(path, &f)) return false;
  *time = f.writeTime;
  return true;
}
