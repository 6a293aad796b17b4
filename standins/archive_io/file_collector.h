// The files and directories a packing command names: arguments relative to a base directory
// (or full paths), wildcards allowed, directories with their contents when recursing, never
// the archive being written nor a junction or link.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace archive_io {

struct FoundItem {
  std::string path;  // as found on disk
  std::string name;  // as stored: the separator given between the parts, directories ending in it
  WIN32_FIND_DATAA data;
  bool IsDirectory() const { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

struct CollectOptions {
  std::string baseDirectory;  // empty or ending in '\'
  bool recurse = false;
  bool shortNames = false;  // each part by its DOS 8.3 name
  char separator = '/';
  std::string archive;  // the archive being written, left out
};

class FileCollector {
 public:
  explicit FileCollector(const CollectOptions& options);
  // What one argument names, in the order found, a directory before its contents.
  void Add(const std::string& argument);
  std::vector<FoundItem> items;

 private:
  void AddMatches(const std::string& pattern, const std::string& storedDir);
  CollectOptions options_;
  std::string archiveFull_;
};

// The name an item is stored under without its directories.
std::string LastPart(const std::string& name, char separator);

}  // namespace archive_io
