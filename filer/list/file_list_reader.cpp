/*
 * Reads a directory with FindFirstFileA and FindNextFileA into a FileEntryList, then sorts it in
 * the order the settings give. Each find record becomes a FoundFile, with its three times turned
 * into local time. FileEntry::FromFound classifies the record with the settings' extension lists.
 * ReadDirectoryListing builds the list aside and moves it into *out only once the read has worked.
 * The same file also turns the settings into sort and classify options.
 */
#include "filer/list/file_list_reader.h"

#include <windows.h>

#include <string>

#include "core/path_parts.h"
#include "core/sjis.h"

SortOptions SortOptionsFromSettings(const Settings& s) {
  SortOptions options;
  options.sortType = s.SortType;
  options.descending = s.SortOrder != 0;
  options.sortListFull = s.SortLogFull != 0;
  options.groupByAttributes = s.SortFileAtr != 0;
  options.dirTop = s.SortDirTop != 0;
  SortGroupSettings groups;
  groups.direc = s.SortDirec;
  groups.system = s.SortSystem;
  groups.hidden = s.SortHidden;
  groups.rdOnly = s.SortRDOnly;
  groups.packed = s.SortPacked;
  groups.log = s.SortLog;
  groups.exe = s.SortExe;
  // SortUser01 to SortUser12 are read as twelve consecutive int32_t fields. This requires them to
  // lie next to each other in Settings.
  const int32_t* users = &s.SortUser01;
  for (int k = 0; k < 12; ++k) groups.user[k] = users[k];
  GroupsFromSettings(groups, &options.groupFirst, &options.groupLast);
  return options;
}

ClassifyOptions ClassifyOptionsFromSettings(const Settings& s) {
  ClassifyOptions classes;
  classes.execExtensions = s.SortExecStr;
  // SortUserS01 to SortUserS12 are read the same way, as consecutive 261-char arrays.
  const char(*lists)[261] = &s.SortUserS01;
  for (int k = 0; k < 12; ++k) classes.userExtensions[k] = lists[k];
  return classes;
}

namespace {

// Each time is turned into local time before it is split into its calendar fields. Both forms are
// stored.
void ToLocal(const FILETIME& utc, EntryFileTime* local, EntrySystemTime* broken) {
  FILETIME localTime;
  SYSTEMTIME st;
  FileTimeToLocalFileTime(&utc, &localTime);
  FileTimeToSystemTime(&localTime, &st);
  local->low = localTime.dwLowDateTime;
  local->high = localTime.dwHighDateTime;
  *broken = {st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond,
             st.wMilliseconds};
}

FoundFile FromFindData(const WIN32_FIND_DATAA& data) {
  FoundFile found;
  found.attributes = data.dwFileAttributes;
  ToLocal(data.ftCreationTime, &found.createTime, &found.createTimeSys);
  ToLocal(data.ftLastAccessTime, &found.accessTime, &found.accessTimeSys);
  ToLocal(data.ftLastWriteTime, &found.writeTime, &found.writeTimeSys);
  found.sizeHigh = data.nFileSizeHigh;
  found.sizeLow = data.nFileSizeLow;
  found.name = data.cFileName;
  found.shortName = data.cAlternateFileName;
  return found;
}

// A find handle that is closed on every exit.
class FindHandle {
 public:
  FindHandle(const char* pattern, WIN32_FIND_DATAA* data) : handle_(FindFirstFileA(pattern, data)) {}
  ~FindHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAA* data) { return FindNextFileA(handle_, data) != 0; }

 private:
  HANDLE handle_;
};

// True when the path holds nothing beyond its root part. False whenever RootLength finds no root.
bool IsRoot(const char* directory) {
  const size_t length = std::char_traits<char>::length(directory);
  const size_t root = path_parts::RootLength(directory);
  return root != 0 && length <= root;
}

}  // namespace

bool ReadDirectoryListing(const char* directory, const Settings& settings, FileEntryList* out) {
  char pattern[FileEntry::kNameSize];
  // The search pattern is the directory joined with "*.*". It fails when that does not fit
  // kNameSize.
  if (!path_parts::JoinPath(pattern, sizeof pattern, directory, "*.*")) return false;
  WIN32_FIND_DATAA data;
  FindHandle find(pattern, &data);
  if (!find.Valid()) return false;

  const ClassifyOptions classes = ClassifyOptionsFromSettings(settings);
  const bool root = IsRoot(directory);
  FileEntryList list;
  list.mode = ListingMode::Directory;
  sjis::CopyBounded(list.path, sizeof list.path, directory);
  sjis::CopyBounded(list.wildcard, sizeof list.wildcard, "*.*");
  list.showSystem = settings.FileSystem != 0;
  list.showHidden = settings.FileHidden != 0;
  bool parentFound = false;
  uint32_t index = 0;
  // A do-while loop is needed because FindFirstFileA has already filled data with the first
  // record.
  do {
    const std::string_view name = data.cFileName;
    // "." is never listed, and ".." is dropped at a root. The system and hidden switches apply
    // only to the other names.
    if (name == ".") continue;
    if (name == "..") {
      if (root) continue;
      parentFound = true;
    } else {
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) && !list.showSystem) continue;
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !list.showHidden) continue;
    }
    // index counts only the kept records, so readIndex gives each entry's place in the read order.
    FileEntry entry = FileEntry::FromFound(FromFindData(data), index++, classes);
    if (name == "..") {
      entry.classFlags |= ClassParent;
    } else {
      // The parent entry is left out of CountRead's totals.
      list.CountRead(entry, !entry.IsDirectory());
    }
    list.Append(entry);
  } while (find.Next(&data));

  // Outside a root, a made-up parent is inserted before position 1 when enumeration gave no "..".
  // Its readIndex is past every entry that was read.
  if (!parentFound && !root) {
    FileEntry parent;
    parent.SetName("..");
    parent.attributes = AttrDirectory;
    parent.classFlags = ClassParent;
    sjis::CopyBounded(parent.shortName, sizeof parent.shortName, "..");
    parent.readIndex = index;
    list.Seek(1);
    list.InsertBefore(parent);
  }
  SortListing(list, SortOptionsFromSettings(settings));
  *out = std::move(list);
  return true;
}
