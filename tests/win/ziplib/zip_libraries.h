// The stand-in ZIP libraries of the build, called directly: their command functions and the
// listing through OpenArchive, FindFirst and FindNext.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/archive_entry_record.h"

namespace ziplib_test {

class ZipLibraries {
 public:
  ZipLibraries();
  ~ZipLibraries();
  bool Loaded() const { return unzip_ && zip_; }
  int UnZip(const std::string& commandLine);
  int Zip(const std::string& commandLine);
  // The records of every member; empty when the archive cannot be opened.
  std::vector<ArchiveEntryRecord> List(const std::string& archive);
  bool CheckArchive(const std::string& archive);

 private:
  HMODULE unzip_, zip_;
};

// The member names of a listing.
std::vector<std::string> Names(const std::vector<ArchiveEntryRecord>& records);

}  // namespace ziplib_test
