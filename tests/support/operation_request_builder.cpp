/*
 * Builds OperationRequest values the way the file list would, each with a listing headed by a
 * parent entry. A request also holds the chosen entries with their mark numbers and paths, the
 * cursor entry, the default settings and the dialog choosers. DirectoryRequest and ListFileRequest
 * look their entries up on disk through Chosen, while ArchiveRequest builds bare named entries.
 * Each listing is copied into static storage that lasts until the program ends, because the
 * request keeps only a pointer to it.
 */
#include "tests/support/operation_request_builder.h"

#include <iterator>
#include <memory>

#include "core/dir_path.h"
#include "filer/fs/find_data.h"
#include "filer/list/dialog_choosers.h"

namespace test_support {
namespace {

// The listing the request points at: one per request made, kept for the test program's life.
const FileEntryList* KeepListing(const FileEntryList& listing) {
  // Entries are never freed, so every pointer handed out stays valid for every request of the test
  // program.
  static std::vector<std::unique_ptr<FileEntryList>> kept;
  kept.push_back(std::make_unique<FileEntryList>(listing));
  return kept.back().get();
}

FileEntry EntryOf(const std::string& path, const std::string& name, uint32_t index) {
  FoundFile found;
  LookUpFound(path.c_str(), &found);
  FileEntry e = FileEntry::FromFound(found, index, ClassifyOptions());
  // SetName replaces the name taken from disk, which lets a list file's entries carry their full
  // paths.
  e.SetName(name);
  return e;
}

OperationRequest Chosen(OperationRequest request, const std::vector<std::string>& names,
                        const std::vector<std::string>& paths, bool marked) {
  FileEntryList listing;
  // The parent entry takes index 1 and its data from the directory itself; chosen entries follow
  // from index 2.
  FileEntry parent = EntryOf(request.directory, "..", 1);
  parent.classFlags |= ClassParent;
  listing.Append(parent);
  for (size_t i = 0; i < names.size(); ++i) {
    FileEntry e = EntryOf(paths[i], names[i], static_cast<uint32_t>(i + 2));
    // Marks count from 1 in the order of names, e.g. the second name gets markSeq 2 at index 3.
    if (marked) e.markSeq = static_cast<uint32_t>(i + 1);
    listing.Append(e);
    // Unmarked, only the first name is chosen, as the cursor entry alone would be.
    if (marked || i == 0) {
      request.chosen.Append(e);
      request.paths.push_back(paths[i]);
    }
    if (i == 0) {
      request.cursor = e;
      request.cursorPath = paths[i];
    }
  }
  request.marked = marked && !names.empty();
  request.count = static_cast<int>(listing.Count());
  request.listing = KeepListing(listing);
  request.settings = DefaultOperationSettings();
  request.choosers = &DialogChoosers();
  return request;
}

}  // namespace

Settings DefaultOperationSettings() {
  Settings s;
  SetSettingsDefaults(&s, "", ScreenRect{0, 0, 1024, 768});
  return s;
}

OperationRequest DirectoryRequest(const std::string& dir, const std::vector<std::string>& chosen, bool marked) {
  OperationRequest request;
  request.mode = ListingMode::Directory;
  request.directory = dir;
  std::vector<std::string> paths;
  for (const std::string& name : chosen) paths.push_back(dirpath::Join(dir, name));
  return Chosen(request, chosen, paths, marked);
}

OperationRequest ListFileRequest(const std::string& dir, const std::string& listFile,
                                 const std::vector<std::string>& chosen) {
  OperationRequest request;
  request.mode = ListingMode::ListFile;
  request.directory = dir;
  request.path = listFile;
  return Chosen(request, chosen, chosen, true);
}

OperationRequest ArchiveRequest(const std::string& archive, const std::vector<std::string>& members,
                                const std::vector<std::string>& chosen) {
  OperationRequest request;
  request.mode = ListingMode::Archive;
  request.directory = dirpath::ParentOf(archive);
  request.path = archive;
  FileEntryList listing;
  FileEntry parent;
  parent.SetName("..");
  parent.classFlags |= ClassParent;
  listing.Append(parent);
  for (const std::string& member : members) {
    FileEntry e;
    e.SetName(member);
    for (size_t i = 0; i < chosen.size(); ++i)
      if (chosen[i] == member) e.markSeq = static_cast<uint32_t>(i + 1);
    listing.Append(e);
  }
  // The chosen ones in mark order.
  for (const std::string& name : chosen)
    for (const FileEntry& e : listing.Entries())
      if (e.Name() == name) {
        // Matching by name means a chosen name that is no member adds nothing.
        request.chosen.Append(e);
        request.paths.push_back(archive + "\\" + name);
      }
  // With no members the cursor is the parent entry and its path the archive's folder; otherwise it
  // is the first member, right after the parent.
  const FileEntry& first = members.empty() ? listing.Entries().front() : *std::next(listing.Entries().begin());
  request.cursor = first;
  request.cursorPath = members.empty() ? request.directory : archive + "\\" + members.front();
  // With no chosen names, the first member is chosen unmarked, like a cursor entry in a directory.
  if (chosen.empty() && !members.empty()) {
    request.chosen.Append(first);
    request.paths.push_back(request.cursorPath);
  }
  request.marked = !chosen.empty();
  request.count = static_cast<int>(listing.Count());
  request.listing = KeepListing(listing);
  request.settings = DefaultOperationSettings();
  request.choosers = &DialogChoosers();
  return request;
}

}  // namespace test_support
