// Copying and moving the entries of a file list into a target directory: recursion, the
// overwrite policy, free-space checks, the progress dialog and the error log.
#pragma once
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/copy_rules.h"
#include "filer/ops/copy_file_data.h"
#include "filer/ops/copy_result.h"
#include "filer/ops/copy_target_names.h"
#include "filer/ops/copy_ui.h"

class FileEntryList;
struct Settings;

// Bits of the flags of CopyMarkedFiles.
enum CopyFlags : unsigned {
  kCopyMove = 0x1,     // move instead of copy
  kCopyDescend = 0x2,  // descend into directories
  kCopyKeepPaths = 0x4,  // entry names are paths below the source, kept below the target
};

// The settings a job reads.
struct CopyOptions {
  bool askEachTime = true;     // OW_Check
  int method = 5;              // OW_Method
  bool applyToRest = false;    // OW_Next
  bool setArchive = true;      // CpyAttrArch
  bool clearCdReadOnly = true; // ClrRDO_CD
  bool same2Sec = false;       // Same2Sec
  bool checkMove = true;       // CheckMove
  static CopyOptions From(const Settings& settings);
};

// One copy or move command, alive for the duration of CopyMarkedFiles.
struct CopyJob {
  HWND owner = nullptr;
  int totalCount = 0, doneCount = 0;
  double totalBytes = 0, doneBytes = 0;
  std::vector<std::string> filesToDelete, dirsToDelete;
  copy_rules::ErrorLog errorLog;
  bool askEachTime = true, applyToRest = false;
  int method = 5;
  bool move = false;
  CopyOptions options;
  CopyAsker* asker = nullptr;
  std::unique_ptr<CopyProgress> progress;
  int keptSources = 0;  // sources of a move that stay (not copied), so their directories stay too
  // The files a move has put in place (volume serial, file index): never replaced by a later
  // source of the same move, whose predecessor would then be lost with its source.
  std::set<std::tuple<DWORD, DWORD, DWORD>> placedFiles;
  // Paths of files put in place whose identity is not yet in placedFiles: it is read only when
  // a file in the way may be one of them (a conflict) or before such a file is renamed.
  std::vector<std::string> placedPaths;
  TargetVolumes volumes;
  TargetNames targetNames;
  // The disk usage shown last: for which drive root, and when (it is asked at most once per
  // refresh of the dialog).
  std::string usageShownFor;
  DWORD usageShownAt = 0;
  std::string madeTargetDirectory;  // the target directory last found or made
};

// Copies or moves the entries into targetDir. sourceDir is the window's directory, or empty
// when the entries carry full paths. fixedMethod 0 takes the overwrite policy from the
// settings; another value is used as the method without asking. Returns 1 when the operation
// ran to its end, 0 when it was refused or stopped.
int CopyMarkedFiles(HWND owner, const FileEntryList& entries, const char* sourceDir, const char* targetDir,
                    unsigned flags, int fixedMethod);
// The same with the options and the dialogs given.
int CopyMarkedFilesWith(CopyAsker& asker, const CopyOptions& options, HWND owner, const FileEntryList& entries,
                        const char* sourceDir, const char* targetDir, unsigned flags, int fixedMethod);

// Copies (or, with sameDriveMove, renames) one file or makes one directory; reports its
// failures. Returns CopyResult bits.
unsigned CopyOneEntry(CopyJob& job, const char* source, const char* target, DWORD attributes, bool sameDriveMove);
// Handles everything below sourceDir as it is when called (read whole first; links are not
// entered); the result of the last entry handled.
unsigned CopyTree(CopyJob& job, const char* sourceDir, const char* targetDir);
