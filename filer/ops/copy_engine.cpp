#include "filer/ops/copy_engine.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "core/dir_path.h"
#include "core/drive_kind.h"
#include "core/file_entry_list.h"
#include "core/names.h"
#include "core/settings_record.h"
#include "core/sjis.h"
#include "filer/app/drive_table.h"
#include "filer/app/process_state.h"
#include "filer/ops/copy_file_data.h"
#include "filer/ops/copy_source_tree.h"
#include "framework/w_drive.h"
#include "framework/w_file.h"
#include "framework/w_identity.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"

using namespace copy_rules;

namespace {

constexpr DWORD kKeptAttributes = 0x27;  // read-only, hidden, system, archive
constexpr unsigned kReportedFailures = kCopySkippedExisting | kCopyNameBlocksDirectory | kCopyNoSpace |
                                       kCopySourceOpenFailed | kCopyTargetOpenFailed | kCopySameDirectory |
                                       kCopyLinkSkipped | kCopyPlacedByJob;

__attribute__((format(printf, 4, 5))) int Box(const CopyJob& job, const char* caption, UINT flags,
                                              const char* format, ...) {
  char text[1500];
  va_list args;
  va_start(args, format);
  sjis::FormatBoundedV(text, sizeof text, format, args);
  va_end(args);
  return W_MessageBox(job.owner, text, caption, flags);
}
constexpr UINT kErrorFlags = MB_OK | MB_ICONEXCLAMATION;
// From the conflict settling: the copy may go on (no result bit has this value).
constexpr unsigned kGoOn = ~0u;

// SetFileAttributes takes no 0; the plain file has its own bit.
bool SetPlainAttributes(const std::string& path, DWORD attributes) {
  return SetAttributes(path.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

bool OnCdRom(std::string_view path) {
  const char letter = dirpath::DriveLetter(path);
  return letter && (g_driveTable.kind[letter - 'A'] & drives::kCdRom);
}

// The attributes, size and times of a path in one call; false when they cannot be read.
bool ReadFacts(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA* facts) {
  return ExactGetFileAttributesEx(path.c_str(), GetFileExInfoStandard, facts) != 0;
}

uint64_t WriteTimeOf(const WIN32_FILE_ATTRIBUTE_DATA& facts) {
  return (static_cast<uint64_t>(facts.ftLastWriteTime.dwHighDateTime) << 32) | facts.ftLastWriteTime.dwLowDateTime;
}

std::string LastName(std::string_view path) {
  const size_t cut = sjis::FindLastSeparator(path);
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

const char* Verb(const CopyJob& job) { return job.move ? "移動" : "コピー"; }

// Adds a line to the error log and shows it in the progress dialog.
void LogFailure(CopyJob& job, const std::string& line) {
  job.errorLog.Append(line);
  job.progress->SetInfo(line.c_str());
}

// Whether the source and the target are one file, however each is spelled (a second drive
// letter for the folder, its short form, a share and its UNC name). a and b are their facts
// when both were read.
bool SameFile(const std::string& source, const std::string& target, const WIN32_FILE_ATTRIBUTE_DATA* a,
              const WIN32_FILE_ATTRIBUTE_DATA* b) {
  if (sjis::EqualNoCase(source, target)) return true;
  // One file has one size and one time: two that differ in either are two files, which is
  // cheaper to see than their identities.
  if (a && b &&
      (a->nFileSizeHigh != b->nFileSizeHigh || a->nFileSizeLow != b->nFileSizeLow ||
       CompareFileTime(&a->ftLastWriteTime, &b->ftLastWriteTime) != 0))
    return false;
  return IsSameFile(source.c_str(), target.c_str());
}

bool SameFile(const std::string& source, const std::string& target) {
  WIN32_FILE_ATTRIBUTE_DATA a, b;
  const bool known = ReadFacts(source, &a) && ReadFacts(target, &b);
  return SameFile(source, target, known ? &a : nullptr, known ? &b : nullptr);
}

std::tuple<DWORD, DWORD, DWORD> FileKey(const W_FileId& id) { return {id.volume, id.indexHigh, id.indexLow}; }

// Reads the identity of the files put in place so far whose identity is not known yet.
void IdentifyPlaced(CopyJob& job) {
  for (const std::string& path : job.placedPaths) {
    W_FileId id;
    if (GetFileId(path.c_str(), &id)) job.placedFiles.insert(FileKey(id));
  }
  job.placedPaths.clear();
}

// Asks the abort question when the progress dialog's button was pressed; true for Yes.
bool AbortConfirmed(CopyJob& job, const char* question, const char* caption) {
  if (!job.progress->PollAbort()) return false;
  if (W_MessageBox(job.owner, question, caption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) return true;
  job.progress->ClearAbort();
  return false;
}

// Whether something stands at path. The attributes answer at once; a failure other than
// "not there" is left to the listing, which sees names the attributes cannot be read of.
bool Exists(const std::string& path) {
  if (GetAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && FileExists(path.c_str());
}

// The usage of the target's volume, asked at most once per refresh of the dialog while the
// targets stay on one drive: a tree's directories follow each other faster than the dialog shows
// them, and each would otherwise cost a volume query.
void ShowDiskUsage(CopyJob& job, const std::string& target) {
  constexpr DWORD kRefreshMs = 100;  // the dialog's refresh
  std::string root = dirpath::RootOf(target);
  const DWORD now = GetTickCount();
  if (job.usageShownAt && root == job.usageShownFor && now - job.usageShownAt < kRefreshMs) return;
  job.usageShownFor = std::move(root);
  job.usageShownAt = now ? now : 1;
  std::string dir = dirpath::ParentOf(target);
  while (!IsDirectoryPath(dir.c_str()) && !dirpath::IsRoot(dir)) {
    std::string parent = dirpath::ParentOf(dir);
    if (parent == dir) break;
    dir = std::move(parent);
  }
  double freeBytes = 0, capacity = 0;
  if (VolumeUsage(dir.c_str(), &freeBytes, &capacity)) job.progress->SetDiskUsage(freeBytes, capacity);
}

// One entry of CopyOneEntry: settles a name conflict, then copies, renames or makes the
// directory. dialogShown_ and quiet_ tell the report what the user has already seen.
class EntryCopy {
 public:
  // listed: the entry comes from a listing read during this job, so its attributes and size
  // are current (-1 for an entry of the window, whose listing may be older).
  EntryCopy(CopyJob& job, const char* source, const char* target, DWORD attributes, bool sameDriveMove,
            double listedSize = -1)
      : job_(job), source_(source), target_(target), attributes_(attributes), sameDriveMove_(sameDriveMove),
        listedSize_(listedSize) {}

  unsigned Run() {
    ShowDiskUsage(job_, target_);
    job_.progress->SetNames(source_.c_str(), target_.c_str());
    job_.progress->SetFileProgress(0, 0);
    DWORD copyAttributes = attributes_;
    if (job_.options.clearCdReadOnly && OnCdRom(source_)) copyAttributes &= ~DWORD(FILE_ATTRIBUTE_READONLY);
    if (job_.options.setArchive && !IsDirectory()) copyAttributes |= FILE_ATTRIBUTE_ARCHIVE;
    if (AbortConfirmed(job_, "処理を中止します", sameDriveMove_ ? "移動" : "コピー")) return kCopyAbort;
    // A link cannot be made as a link here, and following it would copy (and a move would
    // take away) what lies outside the selection.
    if (Listed() ? IsLinkAt(source_.c_str(), attributes_) : IsLinkPath(source_.c_str(), attributes_))
      return kCopyLinkSkipped;
    if (IsDirectory()) return MakeDirectory(copyAttributes);
    const unsigned settled = SettleConflict();
    if (settled != kGoOn) return settled;
    if (!MakeTargetDirectory()) return kCopyNameBlocksDirectory;
    if (sameDriveMove_ && job_.volumes.SameVolume(source_, target_)) return Rename(copyAttributes);
    return CopyData(copyAttributes);
  }

  unsigned Report(unsigned result) {
    if (result & kCopyDone) return result;
    const char* verb = Verb(job_);
    if ((result & kCopySkippedExisting) && !(result & kCopyAbort) && !dialogShown_ && !quiet_ && !job_.applyToRest) {
      if (sameDriveMove_)
        Box(job_, "Error!", kErrorFlags, "移動先に同一名のファイルがあるので移動できません\n\n%s", target_.c_str());
      else
        Box(job_, "Error!", kErrorFlags, "コピー先に同一名のファイルがあるのでコピーできません\n\n%s", target_.c_str());
    }
    if (result & kCopyNameBlocksDirectory) {
      if (sameDriveMove_)
        Box(job_, "Error!", kErrorFlags, "移動先に同一名のファイルがあり、ディレクトリーを作成できません\n\n%s", target_.c_str());
      else
        Box(job_, "Error!", kErrorFlags, "コピー先に同一名のファイルがあり、\nディレクトリーを作成できません\n\n%s", target_.c_str());
    }
    if (result & kCopyTargetOpenFailed) LogFailure(job_, OpenFailureLine(true, verb, target_));
    if (result & kCopySourceOpenFailed) LogFailure(job_, OpenFailureLine(false, verb, source_));
    if (result & kCopyLinkSkipped) LogFailure(job_, LinkSkippedLine(verb, source_));
    if (result & kCopyPlacedByJob) LogFailure(job_, PlacedByThisMoveLine(source_));
    if (result & kCopyNoSpace) {
      W_MessageBox(job_.owner, job_.move ? "移動先の空き容量が足りません" : "コピー先の空き容量が足りません", nullptr,
                   MB_OK | MB_ICONEXCLAMATION);
      result |= kCopyAbort;
    }
    if (result & kCopySameDirectory) {
      Box(job_, "Error!", kErrorFlags, "%s元と%s先のディレクトリが同じで処理できません\n\n%s", verb, verb, target_.c_str());
      result |= kCopyAbort;
    }
    if (!(result & (kReportedFailures | kCopyAbort))) {
      W_MessageBox(job_.owner, "原因不明のエラーが発生しました", nullptr, MB_OK | MB_ICONEXCLAMATION);
      result |= kCopyAbort;
    }
    return result;
  }

 private:
  bool IsDirectory() const { return (attributes_ & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool Listed() const { return listedSize_ >= 0; }

  unsigned MakeDirectory(DWORD copyAttributes) {
    // A name known to be free is made at once; one that came meanwhile is looked at below.
    if (!job_.targetNames.MayExist(target_) && Create(copyAttributes)) return kCopyDone;
    // The directory itself under another name: its files would each be their own target.
    if (IsDirectoryPath(target_.c_str()))
      return SameFile(source_, target_) ? kCopyAbort | kCopySameDirectory : kCopyDone;
    if (FileExists(target_.c_str())) return kCopyNameBlocksDirectory;
    Create(copyAttributes);
    return kCopyDone;
  }

  // Makes the directory target_ with the attributes; false when it could not be made.
  bool Create(DWORD copyAttributes) {
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    const bool made = ExactCreateDirectory(target_.c_str(), nullptr) != 0;
    if (made) {
      // A new directory has none of the kept attributes.
      if (copyAttributes & kKeptAttributes) SetPlainAttributes(target_, copyAttributes & kKeptAttributes);
      job_.targetNames.MadeDirectory(target_);
    }
    SetErrorMode(previous);
    return made;
  }

  // kGoOn when the copy may go on to target_ (replace_ tells whether it replaces the file there);
  // otherwise the result of the entry.
  unsigned SettleConflict() {
    int reasks = 0;
    while (job_.targetNames.MayExist(target_) && Exists(target_)) {
      // The numbered name is looked for only where it is offered or used.
      const bool asking = job_.askEachTime || reasks;
      char candidate[MAX_PATH * 2] = "";
      const bool hasCandidate =
          (asking || job_.method == kNumberNew || job_.method == kNumberExisting) &&
          MakeNumberedName(candidate, sizeof candidate, target_,
                           [](std::string_view p) { return FileExists(std::string(p).c_str()); });
      if (asking) {
        OverwriteQuestion question{source_.c_str(), target_.c_str(), hasCandidate ? candidate : nullptr, job_.method,
                                   job_.applyToRest};
        dialogShown_ = true;
        if (!job_.asker->AskOverwrite(job_.owner, question)) return kCopyAbort | kCopySkippedExisting;
        job_.method = question.method;
        job_.applyToRest = question.applyToRest;
        if (question.applyToRest) job_.askEachTime = false;
      }
      // Both sides are read once: for their identity and for the newer of the two.
      WIN32_FILE_ATTRIBUTE_DATA sourceFacts, targetFacts;
      const bool sourceRead = ReadFacts(source_, &sourceFacts);
      const bool targetRead = ReadFacts(target_, &targetFacts);
      const bool bothRead = sourceRead && targetRead;
      const bool sameFile =
          SameFile(source_, target_, bothRead ? &sourceFacts : nullptr, bothRead ? &targetFacts : nullptr);
      switch (NormaliseMethod(job_.method, hasCandidate)) {
        case kRenameNew: {
          char name[MAX_PATH * 2];
          sjis::CopyBounded(name, sizeof name, LastName(target_));
          if (!job_.asker->AskFileName(job_.owner, "名前を変えてコピー", "変更ファイル名", name, sizeof name))
            return kCopyAbort | kCopySkippedExisting;
          const std::string renamed = dirpath::Join(dirpath::ParentOf(target_), name);
          if (FileExists(renamed.c_str())) {
            Box(job_, "Error!", kErrorFlags, "ﾌｧｲﾙは既に存在します\n\n%s", renamed.c_str());
            ++reasks;
            continue;
          }
          target_ = renamed;
          return kGoOn;
        }
        case kNumberNew:
          target_ = candidate;
          return kGoOn;
        case kRenameExisting:
        case kNumberExisting:
          if (RenameExisting(sameFile, hasCandidate ? candidate : "")) return kGoOn;
          if (abandoned_) return kCopyAbort | kCopySkippedExisting;
          ++reasks;
          continue;
        case kIfNewer:
        case kAlways:
          return SettleReplacement(sameFile, sourceRead ? &sourceFacts : nullptr, targetRead ? &targetFacts : nullptr);
        default:
          return kCopySkippedExisting;
      }
    }
    return kGoOn;
  }

  // Methods 9 and 10: the file in the way gets another name. False to ask again (or, with
  // abandoned_, when the user cancelled the name).
  bool RenameExisting(bool sameFile, const char* candidate) {
    if (sameFile) {
      Box(job_, "Error!", kErrorFlags,
          "コピー元とコピー先のディレクトリが同じときは、\nコピーもとのファイルは改名出来ません\n\n%s", target_.c_str());
      return false;
    }
    std::string renamed = candidate;
    if (NormaliseMethod(job_.method, true) == kRenameExisting) {
      char name[MAX_PATH * 2];
      sjis::CopyBounded(name, sizeof name, LastName(target_));
      if (!job_.asker->AskFileName(job_.owner, "既存ファイルの名前を変更", "変更ファイル名", name, sizeof name)) {
        abandoned_ = true;
        return false;
      }
      renamed = dirpath::Join(dirpath::ParentOf(target_), name);
      if (FileExists(renamed.c_str())) {
        Box(job_, "Error!", kErrorFlags, "ファイルは既に存在します\n\n%s", renamed.c_str());
        return false;
      }
    }
    IdentifyPlaced(job_);  // the file in the way may be one of them: known before it is renamed
    if (MovePath(target_.c_str(), renamed.c_str())) {
      job_.targetNames.Added(renamed);
      return true;
    }
    Box(job_, "Error!", kErrorFlags, "既存ファイルの名前を変更できません\n%s", target_.c_str());
    return false;
  }

  // Methods 5 and 6. The old target is not touched here: it is replaced only once the new
  // data is complete (see CopyData and Rename).
  // source and target are their facts as read for the conflict (null: not readable).
  unsigned SettleReplacement(bool sameFile, const WIN32_FILE_ATTRIBUTE_DATA* source,
                             const WIN32_FILE_ATTRIBUTE_DATA* target) {
    if (sameFile) return kCopyAbort | kCopySameDirectory;
    if (PlacedByThisMove()) return kCopyPlacedByJob;
    if (NormaliseMethod(job_.method, true) == kIfNewer) {
      if (!source) return 0;  // vanished: the unexplained error
      if (!IsNewer(WriteTimeOf(*source), target ? WriteTimeOf(*target) : 0, job_.options.same2Sec)) {
        if (sameDriveMove_) {
          quiet_ = true;
          return kCopySkippedExisting;
        }
        // Counted as done, but nothing was copied: a move must not delete this source.
        return kCopyDone | kCopySourceKept;
      }
    }
    replace_ = true;
    return kGoOn;
  }

  bool PlacedByThisMove() const {
    IdentifyPlaced(job_);
    W_FileId id;
    return job_.move && GetFileId(target_.c_str(), &id) && job_.placedFiles.count(FileKey(id)) != 0;
  }

  // A move remembers what it has put in place (see PlacedByThisMove).
  void RememberPlaced() {
    if (job_.move) job_.placedPaths.push_back(target_);
  }

  bool MakeTargetDirectory() {
    std::string dir = dirpath::ParentOf(target_);
    if (dir == job_.madeTargetDirectory) return true;
    if (!dirpath::IsRoot(dir) && !IsDirectoryPath(dir.c_str())) {
      job_.targetNames.Forget();  // levels made here are not followed name by name
      if (!MakeDirectories(dir.c_str(), job_.owner)) return false;
    }
    job_.madeTargetDirectory = std::move(dir);
    return true;
  }

  // Puts `from` in the place of target_; an existing target is replaced in one step and keeps
  // its attributes when that fails.
  bool MoveIntoPlace(const std::string& from) {
    if (!replace_) return MovePath(from.c_str(), target_.c_str());
    // A target that is not protected is replaced as it is.
    if (ExactMoveFileEx(from.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return true;
    const DWORD old = GetAttributes(target_.c_str());
    SetPlainAttributes(target_, 0);
    if (ExactMoveFileEx(from.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return true;
    if (old != INVALID_FILE_ATTRIBUTES) SetAttributes(target_.c_str(), old);
    return false;
  }

  unsigned Rename(DWORD copyAttributes) {
    const double size = Listed() ? listedSize_ : std::max(0.0, FileSizeOf(source_.c_str()));
    job_.progress->SetFileProgress(size, 0);
    if (AbortConfirmed(job_, "移動を中止します", "移動")) return kCopyAbort;
    if (!MoveIntoPlace(source_)) return kCopyTargetOpenFailed;
    // A renamed file keeps its attributes: they are set only when they change.
    if (!Listed() || (attributes_ & kKeptAttributes) != (copyAttributes & kKeptAttributes))
      SetPlainAttributes(target_, copyAttributes & kKeptAttributes);
    job_.targetNames.Added(target_);
    RememberPlaced();
    job_.progress->SetFileProgress(size, size);
    return kCopyDone;
  }

  unsigned CopyData(DWORD copyAttributes) {
    ShowDiskUsage(job_, target_);
    // The attributes are set below, once the copy is in place.
    CopyFileFacts facts{attributes_, &job_.volumes, true};
    // The data goes to a temporary beside the target first and takes the target's name only
    // when complete: a copy cut short (a crash, a lost connection) never leaves a truncated
    // file under the real name, newer than its source; a failing replacement leaves the old
    // file as it was. The temporary's name is looked for among the known names (making it
    // never replaces a file).
    const std::string dir = dirpath::ParentOf(target_);
    char chosen[32];
    if (!names::MakeTempName(chosen, sizeof chosen, true, [&](std::string_view name) {
          const std::string path = dirpath::Join(dir, name);
          return job_.targetNames.MayExist(path) && Exists(path);
        }))
      return kCopyTargetOpenFailed;
    const std::string temporary = dirpath::Join(dir, chosen);
    // A new file takes its name as it is closed; a replacement moves over the old file after.
    if (!replace_) facts.finalName = target_.c_str();
    // A copy reported done has the source's size, seen on both sides when it ended.
    unsigned result =
        CopyFileData(job_.owner, source_.c_str(), temporary.c_str(), *job_.progress, target_.c_str(), &facts);
    // A file that came under the temporary name meanwhile was not made here: it stays.
    const bool ownTemporary = !(result & kCopySkippedExisting);
    if (replace_ && (result & kCopyDone) && !MoveIntoPlace(temporary)) result = kCopyTargetOpenFailed;
    // A new file's name taken meanwhile by another file is left to that file.
    if (!replace_ && (result & kCopyTargetOpenFailed) && Exists(target_)) result = kCopySkippedExisting;
    if (!(result & kCopyDone) && ownTemporary) {
      SetPlainAttributes(temporary, 0);
      ExactDeleteFile(temporary.c_str());
    }
    if (!(result & kCopyDone)) return result;
    job_.targetNames.Added(target_);
    // The copy was made with the archive bit alone (see CopyFileData).
    if ((copyAttributes & kKeptAttributes) != FILE_ATTRIBUTE_ARCHIVE)
      SetPlainAttributes(target_, copyAttributes & kKeptAttributes);
    RememberPlaced();
    if (sameDriveMove_) {
      SetPlainAttributes(source_, FILE_ATTRIBUTE_ARCHIVE);
      ExactDeleteFile(source_.c_str());
    }
    return result;
  }

  CopyJob& job_;
  std::string source_, target_;
  DWORD attributes_;
  bool sameDriveMove_;
  double listedSize_;
  bool dialogShown_ = false;
  bool quiet_ = false;
  bool replace_ = false;
  bool abandoned_ = false;
};

void ShowRemainingStopped(const CopyJob& job) {
  W_MessageBox(job.owner, "残りのマークファイルの処理も中止します", nullptr, MB_OK | MB_ICONINFORMATION);
}

unsigned CopyListedTree(CopyJob& job, const std::string& sourceDir, const std::string& targetDir,
                        const SourceNode& listed);

// CopyOneEntry for an entry of a listing, unless it is a directory whose listing failed: that
// is a failure of its own (logged; a move keeps it), never an empty directory.
// listedSize is the size from a listing read by this job, or -1 (see EntryCopy).
unsigned CopyListedEntry(CopyJob& job, const std::string& source, const std::string& target, DWORD attributes,
                         const SourceNode* listed, bool sameDriveMove, double listedSize) {
  if (listed && listed->unreadable) {
    LogFailure(job, UnreadableDirectoryLine(Verb(job), source));
    return kCopySourceOpenFailed;
  }
  if (listedSize < 0) return CopyOneEntry(job, source.c_str(), target.c_str(), attributes, sameDriveMove);
  EntryCopy entry(job, source.c_str(), target.c_str(), attributes, sameDriveMove, listedSize);
  return entry.Report(entry.Run());
}

// What follows a handled entry (step 5 of the job and of CopyTree alike): the overall bar,
// the recursion into what was listed below it and the deletion lists. Returns Abort when the
// recursion was stopped.
unsigned AfterEntry(CopyJob& job, const std::string& source, const std::string& target, bool isDirectory,
                    const SourceNode* listed, bool sameDriveMove, unsigned result) {
  if (job.totalCount > 1) job.progress->SetOverall(job.totalBytes, job.doneBytes);
  if (isDirectory) {
    if (!listed) return 0;
    const int keptBefore = job.keptSources;
    const unsigned tree = CopyListedTree(job, source, target, *listed);
    if (tree & kCopyAbort) return kCopyAbort;
    // A directory that still holds kept sources stays.
    if (!(tree & kCopyDone) || !job.move || job.keptSources != keptBefore) return 0;
    if (sameDriveMove) {
      SetPlainAttributes(source, 0);
      ExactRemoveDirectory(source.c_str());
    } else {
      job.dirsToDelete.push_back(source);
    }
  } else if (job.move && !sameDriveMove) {
    if (result & kCopySourceKept)
      ++job.keptSources;
    else
      job.filesToDelete.push_back(source);
  } else if (result & kCopySourceKept) {
    ++job.keptSources;
  }
  return 0;
}

// The listing of a directory entry to descend into, or null.
const SourceNode* Descent(const SourceNode& node) { return node.IsDirectory() && !node.IsLink() ? &node : nullptr; }

unsigned CopyListedTree(CopyJob& job, const std::string& sourceDir, const std::string& targetDir,
                        const SourceNode& listed) {
  const bool sameDriveMove = job.move && job.volumes.SameVolume(sourceDir, targetDir);
  unsigned result = kCopyDone;
  for (const SourceNode& f : listed.children) {
    job.progress->CountOne();
    const std::string source = dirpath::Join(sourceDir, f.name), target = dirpath::Join(targetDir, f.name);
    result = CopyListedEntry(job, source, target, f.attributes, Descent(f), sameDriveMove, f.size);
    ++job.doneCount;
    job.doneBytes += f.size;
    if (result & kCopyAbort) {
      if (job.doneCount < job.totalCount) ShowRemainingStopped(job);
      return result;
    }
    if (!(result & kCopyDone)) {
      if (job.move) ++job.keptSources;  // this directory will not be empty
      continue;
    }
    if (AfterEntry(job, source, target, f.IsDirectory(), Descent(f), sameDriveMove, result)) return kCopyAbort;
  }
  return result;
}

void AddToTotals(CopyJob& job, const char* target, double size, double* needed) {
  ++job.totalCount;
  job.totalBytes += size;
  *needed += job.volumes.ClusterRounded(target, size);
}

void AddTreeToTotals(CopyJob& job, const SourceNode& listed, const char* target, double* needed) {
  for (const SourceNode& f : listed.children) {
    AddToTotals(job, target, f.size, needed);
    AddTreeToTotals(job, f, target, needed);
  }
}

// targetDir: a source directory that holds it (a directory moved into itself) now holds the
// moved files and stays; that is no failure.
void DeleteSources(const CopyJob& job, const char* targetDir) {
  bool failed = false;
  for (const std::string& file : job.filesToDelete) {
    // A file that does not go as it is loses its protection first.
    if (DeletedFile(file.c_str())) continue;
    SetPlainAttributes(file, FILE_ATTRIBUTE_ARCHIVE);
    if (!DeletedFile(file.c_str())) {
      failed = true;
      break;
    }
  }
  // The directories that hold the target, read once for the whole list.
  const std::vector<W_FileId> holdingTarget =
      job.dirsToDelete.empty() ? std::vector<W_FileId>() : IdentitiesUpFrom(targetDir);
  for (size_t i = 0; !failed && i < job.dirsToDelete.size(); ++i) {
    const char* dir = job.dirsToDelete[i].c_str();
    W_FileId id;
    if (GetFileId(dir, &id) && std::find(holdingTarget.begin(), holdingTarget.end(), id) != holdingTarget.end())
      continue;
    SetPlainAttributes(job.dirsToDelete[i], 0);
    failed = !RemovedDirectory(dir);
  }
  if (failed) W_MessageBox(job.owner, "移動元ファイルの削除に失敗しました", nullptr, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CopyOptions CopyOptions::From(const Settings& s) {
  CopyOptions o;
  o.askEachTime = s.OW_Check != 0;
  o.method = s.OW_Method;
  o.applyToRest = s.OW_Next != 0;
  o.setArchive = s.CpyAttrArch != 0;
  o.clearCdReadOnly = s.ClrRDO_CD != 0;
  o.same2Sec = s.Same2Sec != 0;
  o.checkMove = s.CheckMove != 0;
  return o;
}

unsigned CopyOneEntry(CopyJob& job, const char* source, const char* target, DWORD attributes, bool sameDriveMove) {
  EntryCopy entry(job, source, target, attributes, sameDriveMove);
  return entry.Report(entry.Run());
}

unsigned CopyTree(CopyJob& job, const char* sourceDir, const char* targetDir) {
  SourceNode listed;
  ReadSourceTree(sourceDir, &listed);
  if (listed.unreadable) {
    LogFailure(job, UnreadableDirectoryLine(Verb(job), sourceDir));
    return kCopySourceOpenFailed;
  }
  return CopyListedTree(job, sourceDir, targetDir, listed);
}

int CopyMarkedFilesWith(CopyAsker& asker, const CopyOptions& options, HWND owner, const FileEntryList& entries,
                        const char* sourceDir, const char* targetDir, unsigned flags, int fixedMethod) {
  CopyJob job;
  job.owner = owner;
  job.asker = &asker;
  job.options = options;
  job.move = (flags & kCopyMove) != 0;
  const bool descend = (flags & kCopyDescend) != 0;
  const std::string sourceBase = sourceDir ? sourceDir : "";
  auto sourceOf = [&](const FileEntry& e) {
    return sourceBase.empty() ? std::string(e.Name()) : dirpath::Join(sourceBase, e.Name());
  };

  // Every tree is read before anything changes: the job copies what was there when the
  // command started, never what it writes itself (a copy into its own subdirectory).
  std::vector<SourceNode> trees(entries.Entries().size());
  size_t index = 0;
  double needed = 0;
  for (const FileEntry& e : entries.Entries()) {
    AddToTotals(job, targetDir, e.size, &needed);
    SourceNode& tree = trees[index++];
    if (!descend || !e.IsDirectory() || IsLinkPath(sourceOf(e).c_str(), e.attributes)) continue;
    ReadSourceTree(sourceOf(e), &tree);
    AddTreeToTotals(job, tree, targetDir, &needed);
  }
  if (!(job.move && job.volumes.SameVolume(targetDir, sourceBase))) {
    const double freeBytes = FreeSpace(targetDir);
    if (freeBytes < needed &&
        W_MessageBox(owner,
                     job.move ? "全てのファイルを収納するには移動先の空き容量が足りません  \n\n処理を実行しますか？"
                              : "全てのファイルを収納するにはコピー先の空き容量が足りません\n\n処理を実行しますか？",
                     "確認", MB_YESNO | MB_ICONINFORMATION) != IDYES)
      return 0;
  }
  if (fixedMethod == 0) {
    job.askEachTime = options.askEachTime;
    job.applyToRest = options.applyToRest;
    job.method = options.method;
  } else {
    job.askEachTime = false;
    job.applyToRest = true;
    job.method = fixedMethod;
  }

  const char* verb = job.move ? "移動" : "コピー";
  job.progress = asker.OpenProgress(owner, verb, job.totalCount);
  if (!job.progress) return 0;
  if (job.totalCount > 1) job.progress->SetOverall(job.totalBytes, 0);

  bool stopped = false;
  const size_t count = entries.Entries().size();
  index = 0;
  for (const FileEntry& e : entries.Entries()) {
    const SourceNode* listed = descend && e.IsDirectory() ? &trees[index] : nullptr;
    ++index;
    job.progress->CountOne();
    const std::string source = sourceOf(e);
    const std::string target =
        dirpath::Join(targetDir, (flags & kCopyKeepPaths) ? std::string(e.Name()) : LastName(e.Name()));
    const bool sameDriveMove = job.move && job.volumes.SameVolume(source, target);
    const unsigned result = CopyListedEntry(job, source, target, e.attributes, listed, sameDriveMove, -1);
    ++job.doneCount;
    job.doneBytes += e.size;
    if (result & kCopyAbort) {
      if (index < count) ShowRemainingStopped(job);
      stopped = true;
      break;
    }
    if (!(result & kCopyDone)) continue;
    if (AfterEntry(job, source, target, e.IsDirectory(), listed, sameDriveMove, result)) {
      stopped = true;
      break;
    }
  }
  job.progress.reset();

  if (!job.errorLog.Empty()) {
    MessageBeep(MB_OK);
    asker.ShowLog(owner, std::string(job.errorLog.Text()).c_str());
  }
  // Nothing to delete needs no question (a same-drive move has moved everything already).
  if (job.move && !stopped && !(job.filesToDelete.empty() && job.dirsToDelete.empty())) {
    if (!options.checkMove ||
        W_MessageBox(owner, "移動元のファイルを削除しますか？", "移動確認", MB_YESNO | MB_ICONINFORMATION) == IDYES)
      DeleteSources(job, targetDir);
  }
  return stopped ? 0 : 1;
}

int CopyMarkedFiles(HWND owner, const FileEntryList& entries, const char* sourceDir, const char* targetDir,
                    unsigned flags, int fixedMethod) {
  const CopyOptions options = g_process.settings ? CopyOptions::From(*g_process.settings) : CopyOptions();
  return CopyMarkedFilesWith(DialogCopyAsker(), options, owner, entries, sourceDir, targetDir, flags, fixedMethod);
}
