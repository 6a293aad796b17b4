/*
 * Fills a FileEntryList from a directory, a list file of paths, or an archive read through its
 * binding; ReadListing picks the reader from what the path is. Each reader first takes the list's
 * read guard and gives up while another read holds it. It then rebuilds the list with a ".." entry
 * placed at position 1, resets the position and stores the request's path, wildcard, visibility
 * switches and owner. The wildcard list filters names only when it differs from "*.*", and in a
 * directory listing subdirectories pass every wildcard.
 */
#include "filer/list/listing_read.h"

#include <string>

#include "core/dir_path.h"
#include "core/list_file.h"
#include "core/sjis.h"
#include "core/wildcard.h"
#include "filer/archive/archive_listing.h"
#include "filer/fs/find_data.h"
#include "filer/fs/found_lookups.h"
#include "filer/list/archive_read_status.h"
#include "filer/list/wait_cursor.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

const ClassifyOptions& ClassesOf(const ReadRequest& r) {
  // A request without classes uses a static default, so the returned reference outlives the call.
  static const ClassifyOptions kDefaults;
  return r.classes ? *r.classes : kDefaults;
}

// Only the exact text "*.*" turns filtering off; any other text, even an equivalent pattern,
// filters.
bool FiltersNames(const ReadRequest& r) { return strcmp(r.wildcard, "*.*") != 0; }

void StoreSource(FileEntryList& list, const ReadRequest& r) {
  sjis::CopyBounded(list.path, sizeof list.path, r.path);
  sjis::CopyBounded(list.wildcard, sizeof list.wildcard, r.wildcard);
  list.showSystem = r.showSystem;
  list.showHidden = r.showHidden;
  list.owner = r.owner;
}

// With a found record, ".." takes that record's data at index 0; without one it starts from a
// blank entry.
FileEntry ParentFrom(const FoundFile* found, uint32_t classFlags, const ClassifyOptions& classes) {
  FileEntry parent = found ? FileEntry::FromFound(*found, 0, classes) : FileEntry();
  parent.SetName("..");
  parent.classFlags = classFlags;
  return parent;
}

}  // namespace

bool IsListFilePath(const char* path) {
  FileEntry e;
  e.SetName(dirpath::LastComponent(path));
  // The extension is compared to TFL regardless of case.
  return sjis::EqualNoCase(e.Extension(), "TFL");
}

bool ReadDirectory(FileEntryList& list, const ReadRequest& r) {
  ListReadGuard guard(list);
  if (!guard.Acquired()) return false;
  // The path must be a directory and become the process's current directory; either failure ends
  // the read with the list untouched.
  if (!IsExistingDirectory(r.path) || !ExactSetCurrentDirectory(r.path)) {
    if (r.reportErrors) {
      const std::string text = std::string("ディレクトリが正しくありません\n  ") + r.path;
      W_MessageBox(r.owner, text.c_str(), "Error!", MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
  }
  WaitCursor wait(r.owner != nullptr);
  list.mode = ListingMode::Directory;
  list.Clear();
  const ClassifyOptions& classes = ClassesOf(r);
  // Entries carrying any excluded attribute are skipped, directories included.
  const DWORD excluded = (r.showSystem ? 0 : FILE_ATTRIBUTE_SYSTEM) | (r.showHidden ? 0 : FILE_ATTRIBUTE_HIDDEN);
  const bool root = dirpath::IsRoot(r.path);
  const bool filter = FiltersNames(r);
  bool parentFound = false;
  uint32_t index = 0;
  const LocalTimeConverter times;
  FoundFile found;  // reused: its buffers stay

  WIN32_FIND_DATAA data;
  // Enumeration always uses "*.*"; the wildcard is applied to each name afterwards.
  FindHandle find(dirpath::Join(r.path, "*.*").c_str(), &data);
  for (bool more = find.Valid(); more; more = find.Next(&data)) {
    if (data.dwFileAttributes & excluded) continue;
    const std::string_view name(data.cFileName);
    if (name == ".") continue;
    if (name == "..") {
      // The root gets no parent, and a second ".." is ignored.
      if (root || parentFound) continue;
      parentFound = true;
      // The parent stays first whatever the file system's order, so that every sort can hold it there.
      FillFoundFile(data, times, &found);
      list.Seek(1);
      list.InsertBefore(FileEntry::FromFound(found, index++, classes));
      continue;
    }
    const bool directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Only files are matched against the wildcard.
    if (filter && !directory && !MatchWildcardList(name, r.wildcard)) continue;
    FillFoundFile(data, times, &found);
    list.AppendMade([&](FileEntry& e) {
      // index advances only for kept entries, and CountRead tallies each one as a file or a
      // directory.
      e.SetFromFound(found, index++, classes);
      list.CountRead(e, !directory);
    });
  }
  // A subdirectory that yields no ".." still gets a bare parent entry, marked as a directory with
  // short name "..".
  if (!parentFound && !root && dirpath::IsSubdirectory(r.path)) {
    FileEntry parent = ParentFrom(nullptr, ClassParent, classes);
    parent.attributes = AttrDirectory;
    sjis::CopyBounded(parent.shortName, sizeof parent.shortName, "..");
    list.Seek(1);
    list.InsertBefore(parent);
  }
  list.ResetPosition();
  StoreSource(list, r);
  return true;
}

bool ReadListFile(FileEntryList& list, const ReadRequest& r) {
  ListReadGuard guard(list);
  if (!guard.Acquired()) return false;
  std::string bytes;
  ListFileContent content;
  FoundFile self;
  // A list file that cannot be looked up, read or parsed fails with no message, before the list is
  // touched.
  if (!LookUpFound(r.path, &self) || !ReadWholeFile(r.path, &bytes) || !ParseListFile(bytes, &content)) return false;
  WaitCursor wait(r.owner != nullptr);
  list.mode = ListingMode::ListFile;
  list.Clear();
  sjis::CopyBounded(list.listBase, sizeof list.listBase, content.base);
  const ClassifyOptions& classes = ClassesOf(r);
  // An empty base means paths relative to the list file's own directory.
  const std::string baseDir = content.base.empty() ? dirpath::ParentOf(r.path) : content.base;
  const bool filter = FiltersNames(r);
  MissingNameText missing;
  // Every line's file looked up first, those of one directory together.
  std::vector<std::string> fullPaths(content.lines.size());
  for (size_t i = 0; i < content.lines.size(); ++i) {
    const std::string full = dirpath::Join(baseDir, content.lines[i]);
    // Overlong lines, paths that do not fit a name, and the root keep an empty path and are
    // reported missing.
    if (!content.overlong[i] && full.size() < FileEntry::kNameSize && !dirpath::IsRoot(full)) fullPaths[i] = full;
  }
  std::vector<FoundFile> founds;
  std::vector<bool> exists;
  LookUpAllFound(fullPaths, &founds, &exists);
  uint32_t index = 0;
  for (size_t i = 0; i < content.lines.size(); ++i) {
    const std::string& line = content.lines[i];
    const FoundFile& found = founds[i];
    if (fullPaths[i].empty() || !exists[i]) {
      missing.Add(line);
      continue;
    }
    FileEntry e = FileEntry::FromFound(found, index, classes);
    // Entries filtered out leave index unchanged and are not reported missing.
    if (filter && !MatchWildcardList(found.name, r.wildcard)) continue;
    ++index;
    list.CountRead(e, !e.IsDirectory());
    // The entry keeps the line as written, not the name found on disk.
    e.SetName(line);
    list.Append(e);
  }
  list.Seek(1);
  // The parent entry describes the list file itself and carries ClassLog.
  list.InsertBefore(ParentFrom(&self, ClassParent | ClassLog, classes));
  list.ResetPosition();
  StoreSource(list, r);
  if (r.reportErrors && !missing.Empty()) {
    const std::string text = std::string("リストファイル\n    ") + r.path + "\nの中の下のファイルは存在しません\n\n" + missing.Text();
    // With missingReport set, the caller receives the text instead of a message box.
    if (r.missingReport)
      *r.missingReport = text;
    else
      W_MessageBox(r.owner, text.c_str(), "Message!", MB_OK | MB_ICONEXCLAMATION);
  }
  return true;
}

bool ReadArchive(FileEntryList& list, const ReadRequest& r) {
  ArchiveBinding* binding = FindArchiveBinding(r.path);
  FoundFile self;
  if (!binding || !binding->Usable() || !LookUpFound(r.path, &self)) return false;
  ListReadGuard guard(list);
  if (!guard.Acquired()) return false;
  WaitCursor wait(r.owner != nullptr);
  const ClassifyOptions& classes = ClassesOf(r);
  const bool filter = FiltersNames(r);
  FileEntryList read;
  read.mode = ListingMode::Archive;
  double packedTotal = 0;
  uint32_t index = 0;
  unsigned membersRead = 0;
  double packedRead = 0;
  // The archive's size is built from its two 32-bit halves: high 1 and low 0 give 4294967296
  // bytes.
  ArchiveReadStatus status(r.owner, r.reportErrors, r.path, self.sizeHigh * 4294967296.0 + self.sizeLow);
  const bool opened = binding->Enumerate(r.path, [&](const ArchiveItem& item) {
    packedRead += item.compressedSize;
    // Progress counts every member, including those the wildcard then drops.
    status.Member(++membersRead, packedRead);
    FileEntry e = FileEntry::FromArchiveItem(item, index, classes);
    if (filter && !MatchWildcardList(e.NamePart(), r.wildcard)) return true;
    ++index;
    read.CountRead(e, true);
    packedTotal += e.packedSize;
    read.Append(e);
    return true;
  });
  // On failure the list is untouched, because the entries were gathered in a separate list.
  if (!opened) return false;
  FileEntry summary = ParentFrom(&self, ClassParent | ClassPacked, classes);
  summary.attributes = 0;
  summary.size = read.totalBytes;
  summary.packedSize = packedTotal;
  // Packed size per thousand of the unpacked size: 300 packed bytes out of 1000 give 300; an empty
  // total gives 0.
  summary.ratio = summary.size > 0 ? uint16_t(packedTotal * 1000 / summary.size) : 0;
  read.Seek(1);
  read.InsertBefore(summary);
  read.ResetPosition();
  // The new list replaces the old one only once the whole archive has been read.
  list = std::move(read);
  StoreSource(list, r);
  return true;
}

bool ReadListing(FileEntryList& list, const ReadRequest& r) {
  // The root goes to the directory reader even when it is not reported as an existing directory;
  // any path that is neither a directory nor a .TFL file goes to the archive reader.
  if (IsExistingDirectory(r.path) || dirpath::IsRoot(r.path)) return ReadDirectory(list, r);
  if (IsListFilePath(r.path)) return ReadListFile(list, r);
  return ReadArchive(list, r);
}
