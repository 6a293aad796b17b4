/*
 * Works on keys from archive_members::Key: KeyAbove and DepthOf read a key's directory and depth,
 * AddMadeUpDirectories and NearestDirectory index the list's entries by key, and Level picks the
 * entries whose ParentKey equals a given key. Level offers a directory only when it has an entry,
 * so made-up directories appear in a level only after AddMadeUpDirectories has added them.
 */
#include "core/archive_tree.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/archive_members.h"
#include "core/sjis.h"

namespace archive_tree {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Positions of the separators of a path that end a directory above it: whole characters
// only, none at the very start (a leading separator names no directory) or the very end (that
// one ends a directory member's own name).
std::vector<size_t> InnerSeparators(std::string_view path) {
  std::vector<size_t> found;
  for (size_t i = 0; i < path.size(); i += sjis::CharLen(path, i))
    if (IsSeparator(path[i]) && i > 0 && i + 1 < path.size()) found.push_back(i);
  return found;
}

// The key one level up from a key; empty at the top.
std::string_view KeyAbove(std::string_view key) {
  // A leading separator also gives an empty key, so "\\A" lies at the top.
  const size_t last = sjis::FindLastSeparator(key);
  return last == std::string_view::npos ? std::string_view() : key.substr(0, last);
}

uint32_t DepthOf(std::string_view key) {
  uint32_t depth = 0;
  // Example: "A\\B\\C" has depth 2 and "\\A\\B" depth 1, its leading separator not counted.
  for (size_t i = 0; i < key.size(); i += sjis::CharLen(key, i))
    if (key[i] == '\\' && i > 0) ++depth;
  return depth;
}

}  // namespace

std::string ParentKey(std::string_view memberPath) {
  // Example: "dir/sub/f.txt" gives "DIR\\SUB", and the directory member "dir/sub/" gives "DIR",
  // since Key drops its trailing separator.
  return std::string(KeyAbove(archive_members::Key(memberPath)));
}

void AddMadeUpDirectories(FileEntryList& list) {
  std::unordered_set<std::string> present;
  uint32_t nextIndex = 0;
  for (FileEntry& e : list.Entries()) {
    if (e.IsParent()) continue;
    std::string key = archive_members::Key(e.Name());
    e.treeIndent = DepthOf(key);
    // nextIndex ends one past the highest readIndex, so made-up entries are numbered after every
    // member.
    if (e.readIndex >= nextIndex) nextIndex = e.readIndex + 1;
    // Member keys go in first so that a directory the archive stores itself is never made up.
    present.insert(std::move(key));
  }
  // The members as they were before the made-up directories came after them.
  std::vector<const FileEntry*> members;
  for (const FileEntry& e : list.Entries())
    if (!e.IsParent()) members.push_back(&e);
  for (const FileEntry* member : members) {
    const std::string path(member->Name());
    for (size_t separator : InnerSeparators(path)) {
      // The prefix keeps the member's spelling and its separator; the key drops it. Example:
      // "a/b/c.txt" with no "a/" or "a/b/" member appends "a/" at indent 0, then "a/b/" at indent
      // 1.
      const std::string_view prefix = std::string_view(path).substr(0, separator + 1);
      std::string key = archive_members::Key(prefix);
      // insert fails for a key already present, so each made-up directory is added once, for the
      // first member naming it.
      if (key.empty() || !present.insert(key).second) continue;
      FileEntry made;
      made.SetName(prefix);
      made.attributes = AttrDirectory;
      made.real = 0;
      made.readIndex = nextIndex++;
      made.treeIndent = DepthOf(key);
      list.Append(made);
    }
  }
}

std::string NearestDirectory(const FileEntryList& list, std::string_view key) {
  std::unordered_map<std::string, const FileEntry*> directories;
  for (const FileEntry& e : list.Entries())
    if (e.IsDirectory() && !e.IsParent()) directories.emplace(archive_members::Key(e.Name()), &e);
  // Example: for "A\\B\\C" with only "a/" present, "A\\B\\C" and "A\\B" miss and "a/" is returned;
  // an empty key returns empty at once.
  for (std::string_view at = key; !at.empty(); at = KeyAbove(at)) {
    const auto found = directories.find(std::string(at));
    if (found != directories.end()) return std::string(found->second->Name());
  }
  return std::string();
}

FileEntryList Level(const FileEntryList& all, std::string_view key) {
  FileEntryList level;
  static_cast<ListingInfo&>(level) = all;
  // The maxima copied from all are zeroed, since only the chosen entries' lengths are to count.
  level.maxNameLen = level.maxDirPrefix = level.maxTailLen = level.maxBaseLen = level.maxExtLen = 0;
  for (const FileEntry& e : all.Entries()) {
    if (e.IsParent()) {
      level.ResetPosition();
      level.InsertBefore(e);
    } else if (ParentKey(e.Name()) == key) {
      level.Append(e);
    }
  }
  level.ResetPosition();
  return level;
}

std::string_view ShownName(std::string_view memberPath) {
  std::string_view path = memberPath;
  // A lone separator is kept, and only a separator at a character start is dropped, so "dir/sub/"
  // shows "sub".
  if (path.size() > 1 && IsSeparator(path.back()) && sjis::IsCharStart(path, path.size() - 1))
    path.remove_suffix(1);
  const size_t last = sjis::FindLastSeparator(path);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

}  // namespace archive_tree
