// Requests of file operations made by hand, as the file list would make them, for running an
// operation on a test tree without a list window.
#pragma once
#include <string>
#include <vector>

#include "filer/ops/operation_request.h"

namespace test_support {

// The default settings of a fresh settings file.
Settings DefaultOperationSettings();

// Every request carries the real choosers (the list's dialogs), as the list's own requests do.

// A directory listing of dir with the named entries (looked up on disk) chosen: marked in the
// given order, or (marked false) the first one as the cursor entry. The listing holds the
// parent entry and the chosen ones.
OperationRequest DirectoryRequest(const std::string& dir, const std::vector<std::string>& chosen, bool marked = true);

// A shown list file listFile (standing in dir) whose lines are the full paths chosen, all of
// them marked in order.
OperationRequest ListFileRequest(const std::string& dir, const std::string& listFile,
                                 const std::vector<std::string>& chosen);

// A shown archive (standing in its folder) listing the members, those named in chosen marked
// in that order (none: the first member is the cursor entry).
OperationRequest ArchiveRequest(const std::string& archive, const std::vector<std::string>& members,
                                const std::vector<std::string>& chosen);

// A window side that records what the operation asks of it and answers yes (EnterNested answers
// enters).
class RecordingSite : public OperationSite {
 public:
  bool Reread() override { return true; }
  bool ReadDirectory(const char*, const char*) override { return true; }
  bool EnterNested(const ArchiveLevel& level, const std::string& location) override {
    levels.push_back(level);
    locations.push_back(location);
    return enters;
  }
  void KeepTemporary(const std::string& directory) override { temporaries.push_back(directory); }
  bool enters = true;
  std::vector<ArchiveLevel> levels;
  std::vector<std::string> locations, temporaries;
};

}  // namespace test_support
