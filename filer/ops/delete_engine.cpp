#include "filer/ops/delete_engine.h"

#include <shellapi.h>

#include <memory>
#include <set>

#include "core/copy_rules.h"
#include "core/delete_rules.h"
#include "core/dir_path.h"
#include "core/settings_record.h"
#include "core/sjis.h"
#include "filer/fs/find_data.h"
#include "filer/ops/copy_log_dialog.h"
#include "filer/ops/delete_dialogs.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"
#include "framework/w_file.h"

namespace {

DeleteEntryHook g_entryHook = nullptr;

constexpr DWORD kProtectedBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The path with single-byte letters upper-cased, so that spellings differing in case meet.
std::string FoldedKey(const std::string& path) {
  std::string key = path;
  for (size_t i = 0; i < key.size(); i += sjis::CharLen(key, i))
    if (sjis::CharLen(key, i) == 1) key[i] = sjis::ToUpperAscii(key[i]);
  return key;
}

// Appends what lies below directory, each subdirectory before its own contents. A reparse
// point is listed but never entered: what it points to is not part of the tree.
void AppendContents(const std::string& directory, DeleteList& out) {
  WIN32_FIND_DATAA data;
  FindHandle find(dirpath::Join(directory, "*").c_str(), &data);
  if (!find.Valid()) return;
  do {
    if (IsDotsName(data.cFileName)) continue;
    DeleteItem item{dirpath::Join(directory, data.cFileName), data.dwFileAttributes};
    out.push_back(item);
    if (item.IsDirectory() && !IsLinkFound(data)) AppendContents(item.path, out);
  } while (find.Next(&data));
}

// The shell's delete with undo over a double-zero list; true on success.
bool ShellRecycle(HWND window, const std::string& list, FILEOP_FLAGS extraFlags) {
  return ExactShellDelete(window, list, FOF_ALLOWUNDO | FOF_NOCONFIRMATION | extraFlags);
}

bool MakeCurrent(const char* directory) { return directory && *directory && ExactSetCurrentDirectory(directory); }

// Asks about one protected file or directory and applies the cancel and apply-to-rest rules.
// False when the user chose to stop the whole job.
bool AskProtected(HWND window, delete_rules::AskState& state, const DeleteItem& item, bool last) {
  if (!state.ask) return true;
  if (!ConfirmDeleteProtected(window, &state.deleteIt, &state.applyToRest, item.path.c_str(), item.IsDirectory())) {
    state.deleteIt = false;
    if (!last && W_MessageBox(window, "残り全てのファイル削除を中止しますか", "削除", MB_YESNO) == IDYES) return false;
  }
  if (state.applyToRest) state.ask = false;
  return true;
}

bool BelowAny(const std::string& path, const std::vector<std::string>& directories) {
  for (const std::string& d : directories)
    if (delete_rules::IsBelow(path, d)) return true;
  return false;
}

}  // namespace

DeleteOptions DeleteOptionsFrom(const Settings& settings) {
  DeleteOptions options;
  options.checkDirectories = settings.ChkDelDir != 0;
  options.checkProtected = settings.ChkDelSys != 0;
  options.deleteByDefault = settings.DelMethod != 0;
  options.applyToRest = settings.DelNext != 0;
  return options;
}

DeleteList WithContents(const DeleteList& items) {
  DeleteList all;
  for (const DeleteItem& item : items) {
    all.push_back(item);
    if (item.IsDirectory() && !IsLinkAt(item.path.c_str(), item.attributes)) AppendContents(item.path, all);
  }
  // A list window may hold a directory and entries below it: each path is handled once, or the
  // second attempt would log a failure for a file that was deleted.
  DeleteList out;
  std::set<std::string> seen;
  for (DeleteItem& item : all)
    if (seen.insert(FoldedKey(item.path)).second) out.push_back(std::move(item));
  return out;
}

DeleteEntryHook SetDeleteEntryHook(DeleteEntryHook hook) {
  const DeleteEntryHook previous = g_entryHook;
  g_entryHook = hook;
  return previous;
}

int RecycleEntries(HWND window, const DeleteList& items, const char* directory, const DeleteOptions& options) {
  if (items.empty()) return 0;
  if (options.checkDirectories || options.checkProtected) {
    bool directories = false, protectedFiles = false;
    for (const DeleteItem& item : WithContents(items)) {
      if (item.IsDirectory())
        directories = directories || options.checkDirectories;
      else if (item.IsProtected())
        protectedFiles = protectedFiles || options.checkProtected;
    }
    const std::string question = delete_rules::RecycleQuestion(directories, protectedFiles);
    if (!question.empty() && W_MessageBox(nullptr, question.c_str(), "削除確認", MB_YESNO | MB_ICONINFORMATION) != IDYES)
      return 0;
  }
  std::vector<std::string> paths;
  for (const DeleteItem& item : items) paths.push_back(item.path);
  const std::string list = delete_rules::DoubleZeroList(paths);
  if (!MakeCurrent(directory)) {
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "ﾃﾞｨﾚｸﾄﾘが不正です\n\n%s", directory ? directory : "");
    W_MessageBox(window, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // What the bin cannot take (a file too large for it, a drive whose bin is off) would be
  // deleted for good without a word: the shell asks before each such file instead.
  if (!ShellRecycle(window, list, FOF_WANTNUKEWARNING)) return 0;
  // The shell may report done for an entry the medium kept (as DeletedFile knows): what is
  // still there is logged.
  copy_rules::ErrorLog log;
  for (const DeleteItem& item : items) {
    const DWORD now = ExactGetFileAttributes(item.path.c_str());
    if (now == INVALID_FILE_ATTRIBUTES) continue;
    log.Append((now & FILE_ATTRIBUTE_DIRECTORY) ? delete_rules::DirectoryFailureLine(item.path)
                                                : delete_rules::FileFailureLine(item.path));
  }
  if (!log.Empty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    ShowTextDialog(window, std::string(log.Text()).c_str());
  }
  return 1;
}

namespace {

int ReportFailure(HWND window, const char* path, bool report) {
  if (report) {
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "ファイルが削除できません\nFile:%s", path);
    W_MessageBox(window, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
  }
  return kDeleteFailed;
}

}  // namespace

int DeleteOneItem(HWND window, const char* path, bool force, bool viaRecycle, bool report) {
  const DWORD attributes = ExactGetFileAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return ReportFailure(window, path, report);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    if (!force) return kDeleteIsDirectory;
    ExactSetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    if (RemovedDirectory(path)) return kDeleteDone;
    ExactSetFileAttributes(path, attributes & 0x27);
    return kDeleteFailed;
  }
  if (attributes & kProtectedBits) {
    if (!force) return kDeleteProtected;
    const DWORD archiveOnly = attributes & FILE_ATTRIBUTE_ARCHIVE;
    ExactSetFileAttributes(path, archiveOnly ? archiveOnly : FILE_ATTRIBUTE_NORMAL);
  }
  const bool deleted =
      viaRecycle ? ShellRecycle(window, delete_rules::DoubleZeroList({path}), FOF_SILENT | FOF_NOERRORUI)
                 : DeletedFile(path);
  if (deleted) return kDeleteDone;
  ExactSetFileAttributes(path, (attributes & 0x27) ? (attributes & 0x27) : FILE_ATTRIBUTE_NORMAL);
  return ReportFailure(window, path, report);
}

bool RemoveTree(HWND window, const char* directory, bool force, bool viaRecycle, bool report) {
  const DWORD top = ExactGetFileAttributes(directory);
  if (top == INVALID_FILE_ATTRIBUTES || !(top & FILE_ATTRIBUTE_DIRECTORY)) return false;
  bool all = true;
  // A top that is itself a link is removed as a link, never walked.
  if (!IsLinkAt(directory, top)) {
    DeleteList below;
    AppendContents(directory, below);
    std::vector<const DeleteItem*> directories;
    for (const DeleteItem& item : below) {
      if (item.IsDirectory())
        directories.push_back(&item);
      else if (DeleteOneItem(window, item.path.c_str(), force, viaRecycle, report) != kDeleteDone)
        all = false;
    }
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) {
      ExactSetFileAttributes((*it)->path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!RemovedDirectory((*it)->path.c_str())) all = false;
    }
  }
  const DWORD archiveOnly = top & FILE_ATTRIBUTE_ARCHIVE;
  ExactSetFileAttributes(directory, archiveOnly ? archiveOnly : FILE_ATTRIBUTE_NORMAL);
  return RemovedDirectory(directory) && all;
}

int DeleteEntries(HWND window, const DeleteList& items, const char* directory, const DeleteOptions& options,
                  bool skipProtectedQuestions, bool skipDirectoryQuestions) {
  MakeCurrent(directory);
  copy_rules::ErrorLog log;
  std::unique_ptr<DeleteStatus> status = OpenDeleteStatus(window);
  const auto showLog = [&] {
    if (status) status->SetInfo(std::string(log.Text()).c_str());
  };
  delete_rules::AskState files = delete_rules::StartState(options.deleteByDefault, options.applyToRest,
                                                          options.checkProtected, skipProtectedQuestions);
  delete_rules::AskState dirs = delete_rules::StartState(options.deleteByDefault, options.applyToRest,
                                                         options.checkDirectories, skipDirectoryQuestions);
  std::vector<const DeleteItem*> remembered;  // directories to remove at the end, in order found
  std::vector<std::string> kept;        // directories answered "keep": nothing below them goes
  bool stopped = false;

  for (size_t i = 0; i < items.size() && !stopped; ++i) {
    const DeleteItem& item = items[i];
    const bool last = i + 1 == items.size();
    if (BelowAny(item.path, kept)) continue;
    if (status) {
      status->SetPath(item.path.c_str());
      if (g_entryHook) g_entryHook(status->Window(), i);
      if (status->PollAbort()) {
        if (W_MessageBox(window, "ファイル削除を中止します", "削除", MB_YESNO | MB_ICONINFORMATION) == IDYES) {
          stopped = true;
          break;
        }
        status->ClearAbort();
      }
    }
    if (item.IsDirectory()) {
      if (!AskProtected(window, dirs, item, last)) {
        stopped = true;
        break;
      }
      if (dirs.deleteIt || !options.checkDirectories)
        remembered.push_back(&item);
      else
        kept.push_back(item.path);
      continue;
    }
    if (item.IsProtected()) {
      if (!AskProtected(window, files, item, last)) {
        stopped = true;
        break;
      }
      if (!files.deleteIt && options.checkProtected) continue;
    }
    // A file listed without protection goes at once; anything else (it changed since it was
    // listed, or the deletion failed) takes the full way, which restores and reports.
    const bool plain = !(item.attributes & (kProtectedBits | FILE_ATTRIBUTE_DIRECTORY));
    if (!(plain && DeletedFile(item.path.c_str())) &&
        DeleteOneItem(window, item.path.c_str(), true, false, false) != kDeleteDone) {
      log.Append(delete_rules::FileFailureLine(item.path));
      showLog();
    }
  }

  if (!stopped) {
    for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) {
      const char* path = (*it)->path.c_str();
      ExactSetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
      if (RemovedDirectory(path)) continue;
      // A directory that stays (something inside was kept or failed) keeps its attributes.
      if ((*it)->attributes & 0x27) ExactSetFileAttributes(path, (*it)->attributes & 0x27);
      log.Append(delete_rules::DirectoryFailureLine((*it)->path));
      showLog();
    }
  }
  status.reset();
  if (!log.Empty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    ShowTextDialog(window, std::string(log.Text()).c_str());
  }
  return stopped ? 0 : 1;
}
