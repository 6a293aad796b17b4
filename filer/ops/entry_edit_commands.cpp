/*
 * Carries out per-entry changes by command id. RunEntryEditCommand first checks that there are
 * entries to work on and that file operations are allowed. It then sends archive renames to the
 * archive library, refuses other entry edits inside an archive view, and runs one handler.
 * Handlers build their targets with Targets, ask through the entry dialogs and change the files.
 * They record in the OperationOutcome whether the window redraws or rereads, which list names
 * changed and which directory was made. Failures across several entries are either gathered into
 * one report or met with a question whether to go on.
 */
#include "filer/ops/entry_edit_commands.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/entry_edit_rules.h"
#include "core/lha_rename.h"
#include "core/sjis.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archiver_binding.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/entry_edit_dialogs.h"
#include "framework/w_drive.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"

namespace {

constexpr int kRename = 0xB480, kUpper = 0xB481, kLower = 0xB482, kTimeStamps = 0xB485, kAttributes = 0xB501,
              kMakeDirectory = 0xB606, kVolumeLabel = 0xB608;
constexpr DWORD kAttributeMask = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE;

void Inform(HWND owner, const char* text, const char* caption = "Message!") {
  W_MessageBox(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}
void Warn(HWND owner, const char* text, const char* caption = nullptr) {
  W_MessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// One box after all entries were tried, naming those left unchanged.
void ReportFailures(HWND owner, const char* headline, const std::vector<std::string>& failed) {
  if (failed.empty()) return;
  W_MessageBox(owner, entry_edit::FailureReport(headline, failed).c_str(), "Error!", MB_OK | MB_ICONEXCLAMATION);
}

// The high bit of GetVersion is set on the Windows 9x family.
bool IsWindows9x() { return (GetVersion() & 0x80000000u) != 0; }

// An entry a command works on, with its full path.
struct Target {
  FileEntry entry;
  std::string path;
};

// The entries a command works on (marked, or the cursor entry), the parent entry left out.
std::vector<Target> Targets(const OperationRequest& request) {
  std::vector<Target> targets;
  if (request.count == 0) return targets;
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    // request.paths runs parallel to the chosen entries by index, and an entry past its end gets
    // an empty path. The index advances before any skip, so skipped entries keep the pairing.
    const std::string& path = i < request.paths.size() ? request.paths[i] : std::string();
    ++i;
    // The parent entry and entries with real 0, the archive view's made-up directories, never
    // become targets.
    if (e.IsParent() || e.real == 0) continue;
    targets.push_back({e, path});
  }
  return targets;
}

// Moves from to to. Where the move leaves a change of letter case alone undone (Windows 9x, and
// some file systems elsewhere), two more moves through a free temporary name in the same
// directory make it take effect.
bool MoveName(const std::string& from, const std::string& to) {
  if (!ExactMoveFile(from.c_str(), to.c_str())) return false;
  // On the NT family, a move whose stored name already matches the requested last component is
  // finished; on 9x the temporary round trip always runs.
  if (!IsWindows9x() && StoredFileName(to.c_str()) == dirpath::LastComponent(to)) return true;
  char temp[MAX_PATH * 2];
  // The temporary name is made in the target's own directory, so both extra moves stay renames
  // within it.
  if (!MakeTempName(temp, sizeof temp, dirpath::ParentOf(to).c_str(), true)) return false;
  return ExactMoveFile(to.c_str(), temp) && ExactMoveFile(temp, to.c_str());
}

void ReportRenameFailure(HWND owner, const std::string& from, const std::string& to) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, "%s\n\n%s\n→ %s", "ファイル名が変更できません", from.c_str(), to.c_str());
  W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

// Renames one entry to newName in its own directory; in a list the entry keeps its place with
// the new path.
bool RenameOne(const OperationRequest& request, const Target& t, const std::string& newName,
               OperationOutcome* outcome) {
  const std::string& from = t.path;
  const std::string to = dirpath::Join(dirpath::ParentOf(from), newName);
  // If the parent directory cannot be entered, this entry stops with a warning before any move.
  if (!ExactSetCurrentDirectory(dirpath::ParentOf(from).c_str())) {
    Warn(request.owner, "ファイル名が変更できません");
    return false;
  }
  if (!MoveName(from, to)) {
    ReportRenameFailure(request.owner, from, to);
    return false;
  }
  if (request.mode == ListingMode::ListFile) {
    const std::string old(t.entry.Name());
    const size_t sep = sjis::FindLastSeparator(old);
    // A list line keeps its directory part and takes the new name: "sub\a.txt" renamed to "b.txt"
    // becomes "sub\b.txt". A line without a separator becomes just the new name.
    const std::string renamed = sep == std::string::npos ? newName : old.substr(0, sep + 1) + newName;
    outcome->renamedLines.emplace_back(old, renamed);
  }
  return true;
}

bool GoOnWithTheRest(HWND owner) {
  return W_MessageBox(owner, "残りのファイル処理を続行します\n（CALCEL すると全て中断します）", "ファイル名変更",
                      MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void Rename(const OperationRequest& request, int id, OperationOutcome* outcome) {
  const std::vector<Target> targets = Targets(request);
  for (size_t i = 0; i < targets.size(); ++i) {
    const FileEntry& e = targets[i].entry;
    std::string name(e.NamePart());
    bool done = false;
    if (id == kRename) {
      // A cancelled dialog or an empty name counts as a failure; an unchanged name counts as done
      // without touching the file.
      if (AskNewName(request.owner, targets[i].path, request.settings.Ren_woExt != 0, &name) && !name.empty())
        done = name == e.NamePart() || RenameOne(request, targets[i], name, outcome);
    } else {
      name = id == kUpper ? entry_edit::UpperName(name) : entry_edit::LowerName(name);
      done = name == e.NamePart() || RenameOne(request, targets[i], name, outcome);
    }
    // After a failure with entries still left, the user may stop them all; a failure on the last
    // entry asks nothing.
    if (!done && i + 1 < targets.size() && !GoOnWithTheRest(request.owner)) break;
  }
  // A list keeps its entries; only their names changed.
  outcome->refresh = request.mode == ListingMode::ListFile ? OperationOutcome::Refresh::Redraw
                                                           : OperationOutcome::Refresh::Reread;
}

// Whether the user chose a directory the archive view only makes up from its members' paths.
bool ChoseMadeUpDirectory(const OperationRequest& request) {
  // Without marks, only the cursor entry counts; with marks, any marked entry that is not real
  // does.
  if (!request.marked) return request.cursor && !request.cursor->IsParent() && request.cursor->real == 0;
  if (!request.listing) return false;
  for (const FileEntry& e : request.listing->Entries())
    if (e.markSeq != 0 && e.real == 0) return true;
  return false;
}

// A member path without the separator that ends a directory member.
std::string WithoutEndSeparator(std::string path) {
  // Only bytes that start a character are stripped, so a two-byte character whose second byte
  // equals a separator stays whole. Example: "dir/" gives "dir".
  while (!path.empty() && (path.back() == '/' || path.back() == '\\') && sjis::IsCharStart(path, path.size() - 1))
    path.pop_back();
  return path;
}

// Members of an archive view are renamed by the archive's library, one at a time; a format
// that cannot rename says so once.
void RenameMembers(const OperationRequest& request, OperationOutcome* outcome) {
  if (RefusedInNestedArchive(request)) return;
  // The notice does not stop the command: Targets already leaves made-up directories out, and real
  // targets are still renamed.
  if (ChoseMadeUpDirectory(request))
    W_MessageBox(request.owner, kMadeUpDirectoryRefusal, nullptr, MB_OK | MB_ICONINFORMATION);
  const std::vector<Target> targets = Targets(request);
  if (targets.empty()) return;
  archivers::ArchiverBinding* binding = archivers::PrepareArchive(request.owner, request.path.c_str());
  if (!binding) return;
  for (size_t i = 0; i < targets.size(); ++i) {
    const FileEntry& e = targets[i].entry;
    const std::string from = WithoutEndSeparator(std::string(e.Name()));
    // A member counts as a directory by its entry, or because a trailing separator was stripped
    // from its name.
    const bool directory = e.IsDirectory() || from.size() != e.Name().size();
    const size_t sep = sjis::FindLastSeparator(from);
    const std::string oldName = sep == std::string::npos ? from : from.substr(sep + 1);
    std::string name = oldName;
    bool done = false;
    if (AskNewName(request.owner, targets[i].path, request.settings.Ren_woExt != 0, &name) && !name.empty()) {
      const std::string to = sep == std::string::npos ? name : from.substr(0, sep + 1) + name;
      done = name == oldName ||
             binding->Rename(request.path.c_str(), lha::RenameArgument(from, to, directory).c_str());
      // This is set as soon as a name is confirmed, even if the rename then fails.
      outcome->refresh = OperationOutcome::Refresh::Reread;
      // A format that cannot rename stops at its first failure, without the go-on question.
      if (!done && binding->Info().noRename) break;
    }
    if (!done && i + 1 < targets.size() && !GoOnWithTheRest(request.owner)) break;
  }
}

void SetAttributes(const OperationRequest& request, OperationOutcome* outcome) {
  const std::vector<Target> targets = Targets(request);
  if (targets.empty()) return;
  // The dialog starts from the first target's four attribute bits, and its answer is applied to
  // all targets alike.
  DWORD attributes = targets.front().entry.attributes & kAttributeMask;
  const std::string shown = request.marked ? "ﾏｰｸ ﾌｧｲﾙ" : targets.front().path;
  if (!AskAttributes(request.owner, shown.c_str(), &attributes)) return;
  std::vector<std::string> failed;
  for (const Target& t : targets) {
    const DWORD value = attributes & kAttributeMask;
    // An answer with no bit set is sent as FILE_ATTRIBUTE_NORMAL, the value that clears them all.
    if (!ExactSetFileAttributes(t.path.c_str(), value ? value : FILE_ATTRIBUTE_NORMAL)) failed.push_back(t.path);
  }
  ReportFailures(request.owner, "ファイル属性が変更できませんでした", failed);
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

SYSTEMTIME LocalOf(const FILETIME& utc) {
  FILETIME local;
  SYSTEMTIME t = {};
  // A failed conversion returns the all-zero SYSTEMTIME.
  if (FileTimeToLocalFileTime(&utc, &local)) FileTimeToSystemTime(&local, &t);
  return t;
}

bool FileTimeOf(const SYSTEMTIME& local, FILETIME* utc) {
  FILETIME localTime;
  return SystemTimeToFileTime(&local, &localTime) && LocalFileTimeToFileTime(&localTime, utc);
}

void SetTimeStamps(const OperationRequest& request, OperationOutcome* outcome) {
  const std::vector<Target> targets = Targets(request);
  if (targets.empty()) return;
  for (const Target& t : targets) {
    // A single directory among the targets refuses the whole command before any dialog opens.
    if (t.entry.IsDirectory()) {
      Inform(request.owner, "ﾃﾞｨﾚｸﾄﾘのﾀｲﾑｽﾀﾝﾌﾟは変更できません");
      return;
    }
  }
  TimeStampAnswer answer;
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Row 0 is last write, row 1 creation and row 2 last access, prefilled from the first target. If
  // that target cannot be read, the rows keep TimeStampAnswer's initial values.
  if (ExactGetFileAttributesEx(targets.front().path.c_str(), GetFileExInfoStandard, &data)) {
    answer.times[0] = LocalOf(data.ftLastWriteTime);
    answer.times[1] = LocalOf(data.ftCreationTime);
    answer.times[2] = LocalOf(data.ftLastAccessTime);
  }
  if (!AskTimeStamps(request.owner, &answer)) return;
  FILETIME times[3];
  for (int row = 0; row < 3; ++row)
    if (answer.set[row] && !FileTimeOf(answer.times[row], &times[row])) answer.set[row] = false;
  std::vector<std::string> failed;
  for (const Target& t : targets) {
    // The file is opened with FILE_WRITE_ATTRIBUTES only, which is enough for SetFileTime.
    HANDLE f = ExactCreateFile(t.path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // SetFileTime takes creation, last access and last write in that order, hence rows 1, 2 and 0;
    // a null pointer leaves that time unchanged.
    const bool set = f != INVALID_HANDLE_VALUE &&
                     SetFileTime(f, answer.set[1] ? &times[1] : nullptr, answer.set[2] ? &times[2] : nullptr,
                                 answer.set[0] ? &times[0] : nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    if (!set) failed.push_back(t.path);
  }
  ReportFailures(request.owner, "タイムスタンプが変更できませんでした", failed);
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

void MakeDirectory(const OperationRequest& request, OperationOutcome* outcome) {
  if (request.mode != ListingMode::Directory) {
    Inform(request.owner, "通常ファイル表示時以外は実行できません");
    return;
  }
  char name[FileEntry::kNameSize] = {};
  if (!AskFileNameDialog(request.owner, "ディレクトリ作成", "ディレクトリ名", name, sizeof name) || !name[0]) return;
  // The name is completed against the current directory with the default 304-byte bound; a result
  // that is too long ends the command silently.
  const std::string path = CompleteDirectory(name, request.directory.c_str());
  if (path.empty()) return;
  if (ExactGetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    char text[512];
    sjis::FormatBounded(text, sizeof text, "ディレクトリは既に存在します\n\n%s", path.c_str());
    Inform(request.owner, text, "Information!");
    return;
  }
  // A reread follows both a made and a failed directory; only success records madeDirectory.
  if (MakeDirectories(path.c_str(), request.owner)) outcome->madeDirectory = path;
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

void ChangeVolumeLabel(const OperationRequest& request, OperationOutcome* outcome) {
  const std::string root = dirpath::RootWithSeparator(request.directory);
  // A directory without a root gives an empty string, and nothing happens.
  if (root.empty()) return;
  char label[64] = {};
  GetVolumeLabelText(root.c_str(), label, sizeof label);
  // Unlike the new-directory dialog, an empty label is passed on; only cancelling the dialog
  // stops.
  if (!AskFileNameDialog(request.owner, "ボリュームラベル 変更", "ボリュームラベル", label, sizeof label)) return;
  if (!SetVolumeLabelText(root.c_str(), label))
    Warn(request.owner, "ﾎﾞﾘｭｰﾑﾗﾍﾞﾙ が変更できませんでした\nﾄﾞﾗｲﾌﾞの管理権限が無い可能性があります", "Error!");
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

// The name each command is refused with in file-operation-prohibited mode.
const char* OperationName(int id) {
  switch (id) {
    case kTimeStamps: return "タイムスタンプ変更";
    case kAttributes: return "ファイル属性変更";
    case kMakeDirectory: return "ディレクトリ作成";
    case kVolumeLabel: return "ボリュームラベルの変更";
    // Rename, upper case and lower case share this name, as does any other id.
    default: return "ファイル名の変更";
  }
}

}  // namespace

OperationOutcome RunEntryEditCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  const bool needsEntry = id != kMakeDirectory && id != kVolumeLabel;
  const bool renameInArchive = id == kRename && request.mode == ListingMode::Archive;
  // Archive renames skip this check, so a choice of only made-up directories still reaches
  // RenameMembers and its notice.
  if (needsEntry && !renameInArchive && Targets(request).empty()) return outcome;
  // This runs after the target check, so an empty choice never shows the refusal.
  if (!OperationAllowed(request, OperationName(id))) return outcome;
  if (renameInArchive) {
    RenameMembers(request, &outcome);
    return outcome;
  }
  // The other changes of a shown archive's members have no library command.
  if (needsEntry && RefusedInArchiveView(request)) return outcome;
  switch (id) {
    case kRename:
    case kUpper:
    case kLower: Rename(request, id, &outcome); break;
    case kAttributes: SetAttributes(request, &outcome); break;
    case kTimeStamps: SetTimeStamps(request, &outcome); break;
    case kMakeDirectory: MakeDirectory(request, &outcome); break;
    case kVolumeLabel: ChangeVolumeLabel(request, &outcome); break;
  }
  return outcome;
}
