// The file search ("ファイル検索", 0xB623): the search dialog, the walk of the directory tree
// (or of the marked directories), and the hits written to config\TovFind.TFL, which the file
// list then shows as a list file.
#pragma once
#include <string>
#include <vector>

#include "core/find_rules.h"
#include "filer/ops/operation_request.h"

class FindStatus;
class HistoryList;

extern const char kMarkedRoots[];  // "マークディレクトリ／マークファイル"

// What the dialog gives: the criteria, the root text, and whether the last result is wanted.
struct FindRequest {
  find_rules::Criteria criteria;
  std::string root;
  bool lastResult = false;
};

// Walks the roots and returns the hits: paths relative to base (full paths where a root lies
// outside it). Entries the window hides (system, hidden) are left out. With a status, every
// entry is counted in it, and a stop there ends the walk with the hits found so far.
std::vector<std::string> FindFiles(const std::vector<std::string>& roots, const std::string& base,
                                   const find_rules::Criteria& criteria, bool showSystem, bool showHidden,
                                   FindStatus* status = nullptr);

// The command: the dialog, then the search with its status window, then the results window;
// the outcome takes the main list to the hit chosen there.
OperationOutcome RunFindCommand(const OperationRequest& request);

// The histories offered (the main window's by default), for the tests.
void SetFindHistories(HistoryList* (*patterns)(), HistoryList* (*paths)());
