// Requests of file operations made by hand, as the file list would make them, for running an
// operation on a test tree without a list window.
#pragma once
#include <string>
#include <vector>

#include "filer/ops/operation_request.h"

namespace test_support {

// The default settings of a fresh settings file.
Settings DefaultOperationSettings();

// A directory listing of dir with the named entries (looked up on disk) chosen: marked in the
// given order, or (marked false) the first one as the cursor entry. The listing holds the
// parent entry and the chosen ones.
OperationRequest DirectoryRequest(const std::string& dir, const std::vector<std::string>& chosen, bool marked = true);

// A shown list file listFile (standing in dir) whose lines are the full paths chosen, all of
// them marked in order.
OperationRequest ListFileRequest(const std::string& dir, const std::string& listFile,
                                 const std::vector<std::string>& chosen);

}  // namespace test_support
