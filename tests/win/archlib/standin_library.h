// A stand-in archiver library of the build, called directly: its command function and the
// listing through OpenArchive, FindFirst and FindNext.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/archive_entry_record.h"

namespace archlib_test {

class StandInLibrary {
 public:
  // file: "UNZIP32.DLL"; prefix: "UnZip".
  StandInLibrary(const char* file, const char* prefix);
  ~StandInLibrary();
  StandInLibrary(const StandInLibrary&) = delete;
  StandInLibrary& operator=(const StandInLibrary&) = delete;
  bool Loaded() const { return module_ != nullptr; }
  int Run(const std::string& commandLine);
  // The records of every member; empty when the archive cannot be opened.
  std::vector<ArchiveEntryRecord> List(const std::string& archive);
  bool CheckArchive(const std::string& archive);

 private:
  template <typename Fn>
  Fn Proc(const char* suffix) const;
  HMODULE module_;
  std::string prefix_;
};

// The member names of a listing.
std::vector<std::string> Names(const std::vector<ArchiveEntryRecord>& records);

// An archive of the sample tree (sample_tree.h) a tool made: the library takes it as its own,
// lists the sample's names, and its extraction command (writing into out) gives the tree back.
void ExpectSampleArchiveRead(StandInLibrary& library, const std::string& archive, const std::string& command,
                             const std::string& out);

}  // namespace archlib_test
