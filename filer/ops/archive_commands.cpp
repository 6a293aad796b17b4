/*
 * Carries out the archive commands of the file windows: packing chosen files, unpacking whole
 * archives into a directory, copying or moving members into or out of a shown archive, deleting
 * members, entering an archive inside an archive, and extracting members for a drag. Each entry
 * point reads an OperationRequest for the window, its listing and its chosen entries, and calls
 * the archivers layer. It then reports through OperationOutcome whether the window rereads its
 * listing or moves to another directory. Temporary directories made here are either handed to the
 * window's site, which removes them later, or removed again before returning.
 */
#include "filer/ops/archive_commands.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/archive_command_line.h"
#include "core/archive_members.h"
#include "core/dir_path.h"
#include "core/history.h"
#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/main_window.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archive_tools.h"
#include "filer/archive/archivers.h"
#include "filer/archive/pack_dialog.h"
#include "filer/ops/choosers.h"
#include "filer/ops/delete_engine.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

using archivers::ChosenMember;

constexpr int kPack = 0xB420;
constexpr int kRestore = 0xB430;
constexpr int kPackByBrowsing = 0xB421, kPackByTree = 0xB422, kRestoreByBrowsing = 0xB431, kRestoreByTree = 0xB432;
constexpr int kMakeSelfExtracting = 0xB434;
constexpr int kUnpackSelfExtracting = 0xB435;
constexpr int kArchiverCommand = 0xB700;
constexpr char kNestedArchive[] =
    "圧縮ファイルの中の圧縮ファイルは変更できません\n\n元の圧縮ファイルから取り出してから操作して下さい";
constexpr char kNoPackingLibrary[] =
    "圧縮用 DLL がインストールされていません。\n圧縮機能を利用する時は、以下の DLL （最低一つ）を別途入手の上、\n"
    "Windows の Syetem ディレクトリに置いて、Tovakを再起動して下さい。\n\n  UNLHA32.DLL\n  ZIP32J.DLL\n  TAR32.DLL\n  CAB32.DLL";

void Inform(HWND owner, const char* text) { W_MessageBox(owner, text, "Message!", MB_OK | MB_ICONINFORMATION); }

HistoryList* PathHistory() { return OwnHistory(settings_io::kPathHistory); }
// Sent to the main window each time the pack dialog is accepted.
constexpr int kSavePackHistory = 0xB121;

ChosenMember MemberOf(const FileEntry& e) {
  ChosenMember m;
  m.path = std::string(e.Name());
  m.directory = e.IsDirectory();
  m.size = e.size;
  return m;
}

// The marked members of an archive view (or the cursor member), and all its members.
std::vector<ChosenMember> Chosen(const OperationRequest& request) {
  std::vector<ChosenMember> members;
  // Parent entries and entries whose real is 0 are left out; ExtractForDrag refuses such an entry
  // at the cursor with its own message.
  for (const FileEntry& e : request.chosen.Entries())
    if (!e.IsParent() && e.real != 0) members.push_back(MemberOf(e));
  return members;
}
std::vector<ChosenMember> All(const OperationRequest& request) {
  std::vector<ChosenMember> members;
  if (!request.listing) return members;
  for (const FileEntry& e : request.listing->Entries())
    if (!e.IsParent() && e.real != 0) members.push_back(MemberOf(e));
  return members;
}

// The chosen entries of a directory or list window as names relative to the window's
// directory where they lie below it, else as full paths.
std::vector<std::string> ChosenFiles(const OperationRequest& request) {
  const std::string prefix = dirpath::Join(request.directory, "");
  std::vector<std::string> files;
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    // request.paths runs in step with request.chosen, so the index moves on before any skip to
    // keep the two aligned.
    const std::string& full = request.paths[i++];
    if (e.IsParent()) continue;
    // If the prefix is C:\work\, then C:\WORK\a\b.txt becomes a\b.txt through the case-blind
    // compare, while D:\x.txt and the prefix itself stay whole.
    if (full.size() > prefix.size() && sjis::EqualNoCase(std::string_view(full).substr(0, prefix.size()), prefix))
      files.push_back(full.substr(prefix.size()));
    else
      files.push_back(full);
  }
  return files;
}

// The archive's name offered first: the cursor entry's name without its extension.
std::string InitialArchiveName(const OperationRequest& request) {
  const FileEntry* cursor = request.cursor ? &*request.cursor : nullptr;
  if (!cursor || cursor->IsParent()) return std::string();
  std::string name = dirpath::LastComponent(cursor->Name());
  const size_t dot = sjis::FindLast(name, '.');
  // The extension is cut only from files and only when the dot is not the first character, so
  // .profile and a directory named a.b keep their whole names.
  if (dot != std::string::npos && dot > 0 && !cursor->IsDirectory()) name.resize(dot);
  return name;
}

// The archive goes into directory (the current one when empty): the pack dialog starts there.
void Pack(const OperationRequest& request, const std::string& directory, OperationOutcome* outcome) {
  // A refusal, a missing library or a cancelled dialog returns with the outcome untouched, so the
  // window is not reread.
  if (RefusedInArchiveView(request)) return;
  if (!archivers::AnyPackingLibrary()) {
    Inform(request.owner, kNoPackingLibrary);
    return;
  }
  const std::string targetText = TargetText(request), initial = InitialArchiveName(request);
  archivers::PackDialogRequest dialogRequest;
  dialogRequest.targetText = targetText.c_str();
  // directory is the tree or browse choice from RunArchiveCommand; when it is empty, the window's
  // own directory is used.
  dialogRequest.currentDir = directory.empty() ? request.directory.c_str() : directory.c_str();
  dialogRequest.initialName = initial.c_str();
  dialogRequest.history = OwnHistory(settings_io::kPackHistory);
  dialogRequest.choosers = request.choosers;
  archivers::PackRequest pack;
  if (!archivers::AskPackRequest(request.window, dialogRequest, &pack)) return;
  if (HWND main = OwnMainWindow()) SendMessageA(main, WM_COMMAND, kSavePackHistory, 0);
  // Chosen files are named relative to the window's directory where possible, so the base
  // directory is set to it after the dialog.
  pack.baseDirectory = request.directory;
  archivers::PackFiles(request.owner, pack, ChosenFiles(request), request.settings);
  // The reread is asked whatever PackFiles returns.
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

// The restore prompt; empty on Cancel.
std::string AskRestoreTarget(const OperationRequest& request) {
  const std::string targetText = TargetText(request);
  DirPromptRequest prompt = OperationPrompt(request, "ﾌｧｲﾙ 復元", "復元先ﾃﾞｨﾚｸﾄﾘ (&D)");
  prompt.message = targetText.c_str();
  prompt.history = PathHistory();
  DirPromptAnswer answer;
  if (!AskDirectory(request.window, prompt, &answer)) return std::string();
  return answer.directory;
}

// The directory the archives are unpacked into: chosen (from the tree), or asked in the prompt.
void Restore(const OperationRequest& request, const std::string& given, OperationOutcome* outcome) {
  if (RefusedInArchiveView(request)) return;
  const std::string chosen = given.empty() ? AskRestoreTarget(request) : given;
  if (chosen.empty()) return;
  // A relative answer is completed against the window's directory; an empty completion or a target
  // that is not a directory stops before anything is extracted.
  const std::string target = CompleteDirectory(chosen.c_str(), request.directory.c_str());
  const DWORD attributes = target.empty() ? INVALID_FILE_ATTRIBUTES : ExactGetFileAttributes(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    W_MessageBox(request.owner, "復元先のディレクトリーがありません", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    const std::string& full = request.paths[i++];
    // Only files are unpacked. The first failed extraction stops the rest, but the reread is still
    // asked, since earlier archives may already be unpacked.
    if (e.IsParent() || e.IsDirectory()) continue;
    if (!archivers::ExtractAll(request.owner, full.c_str(), target.c_str(), request.settings)) break;
  }
  outcome->refresh = OperationOutcome::Refresh::Reread;
}

bool IsExistingFile(const std::string& path) {
  const DWORD a = ExactGetFileAttributes(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsArchiveFile(const std::string& path) {
  if (!IsExistingFile(path)) return false;
  return archivers::ArchiveTypeOfFile(path.c_str()) != archivers::kNoType;
}

}  // namespace

OperationOutcome RunArchiveCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  if (id == kArchiverCommand) {
    // The archiver command needs no chosen entries, so it is handled before HasTargets.
    if (archivers::RunArchiverCommand(request.owner, request.directory.c_str()))
      outcome.refresh = OperationOutcome::Refresh::Reread;
    return outcome;
  }
  if (!HasTargets(request)) return outcome;
  if (id == kPack || id == kRestore || id == kPackByTree || id == kRestoreByTree || id == kPackByBrowsing ||
      id == kRestoreByBrowsing) {
    const bool pack = id == kPack || id == kPackByTree || id == kPackByBrowsing;
    if (!OperationAllowed(request, pack ? "圧縮" : "復元")) return outcome;
    // The tree and browse variants take the directory from their chooser first.
    std::string chosen;
    const bool byTree = id == kPackByTree || id == kRestoreByTree;
    const bool byBrowsing = id == kPackByBrowsing || id == kRestoreByBrowsing;
    // A missing chooser or a cancelled choice ends the command. The plain variants leave chosen
    // empty, so Pack starts in the window's directory and Restore asks for a target.
    if ((byTree || byBrowsing) &&
        (!request.choosers || !request.choosers->ChooseDirectory(request.window, request.directory, byTree, &chosen)))
      return outcome;
    (pack ? Pack : Restore)(request, chosen, &outcome);
    return outcome;
  }
  if (id == kMakeSelfExtracting || id == kUnpackSelfExtracting) {
    const FileEntry* cursor = request.cursor ? &*request.cursor : nullptr;
    if (RefusedInArchiveView(request)) return outcome;
    // The self-extracting commands work on the cursor file alone, never on a marked set.
    if (!cursor || cursor->IsParent() || cursor->IsDirectory()) return outcome;
    const std::string& path = request.cursorPath;
    const bool made = id == kMakeSelfExtracting
                          ? archivers::MakeSelfExtractingArchive(request.owner, path.c_str(), request.directory.c_str())
                          : archivers::UnpackSelfExtractingProgram(request.owner, path.c_str());
    if (made) outcome.refresh = OperationOutcome::Refresh::Reread;
  }
  return outcome;
}

bool RefusedInNestedArchive(const OperationRequest& request) {
  // Only an archive view with nesting levels refuses; a top-level archive view and the other modes
  // pass.
  if (request.mode != ListingMode::Archive || request.nesting.empty()) return false;
  Inform(request.owner, kNestedArchive);
  return true;
}

namespace {

// After members left the shown archive: the view is read again, or, when that emptied and so
// removed the archive, the window goes to the archive's directory with a word why.
void AfterMembersLeft(const OperationRequest& request, bool archiveGone, OperationOutcome* outcome) {
  if (!archiveGone) {
    outcome->refresh = OperationOutcome::Refresh::Reread;
    return;
  }
  char text[512];
  sjis::FormatBounded(text, sizeof text, "圧縮ファイル %s は無くなったので、カレントディレクトリを親ディレクトリに移します",
                      request.path.c_str());
  W_MessageBox(request.owner, text, "Information!", MB_OK | MB_ICONINFORMATION);
  outcome->moveTo = dirpath::ParentOf(request.path);
}

}  // namespace

bool CopyWithArchive(const OperationRequest& request, const std::string& target, bool move, OperationOutcome* outcome) {
  const Settings& settings = request.settings;
  if (request.mode == ListingMode::Archive) {
    // In an archive view the member copy is always handled here and true is returned, even after a
    // refusal; inside a nested archive only a move is refused, a copy out is allowed.
    if (move && RefusedInNestedArchive(request)) return true;
    const DWORD a = ExactGetFileAttributes(target.c_str());
    const char* archive = request.path.c_str();
    bool gone = false;
    // A directory target gets the chosen members extracted, with the full member list passed too;
    // an archive target gets them copied across; any other target is refused with a message.
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
      archivers::ExtractMembers(request.owner, archive, Chosen(request), All(request), target.c_str(), move, settings,
                                &gone);
    } else if (IsArchiveFile(target)) {
      archivers::CopyMembersToArchive(request.owner, archive, Chosen(request), target.c_str(), move, settings, &gone);
    } else {
      Inform(request.owner, kArchiveViewRefusal);
      return true;
    }
    // Only a move removes members, so only then can the archive have vanished.
    if (move) AfterMembersLeft(request, gone, outcome);
    return true;
  }
  // Outside an archive view, false tells the caller to copy in the ordinary way; true means the
  // target was an archive and was dealt with here, even when its library could not be prepared.
  if (!IsArchiveFile(target)) return false;
  archivers::ArchiverBinding* binding = archivers::PrepareArchive(request.owner, target.c_str());
  if (!binding) return true;
  archivers::PackRequest pack;
  pack.archive = target;
  pack.baseDirectory = request.directory;
  pack.type = binding->Info().type;
  // The pack uses the existing archive's type and level -1; a move adds kMoveIntoArchive.
  pack.level = -1;
  pack.flags = move ? unsigned(archive_cmd::kMoveIntoArchive) : 0u;
  archivers::PackFiles(request.owner, pack, ChosenFiles(request), settings);
  outcome->refresh = OperationOutcome::Refresh::Reread;
  return true;
}

OperationOutcome DeleteArchiveMembers(const OperationRequest& request) {
  OperationOutcome outcome;
  if (RefusedInNestedArchive(request)) return outcome;
  const std::string archive = request.path;
  bool gone = false;
  archivers::DeleteMembers(request.owner, archive.c_str(), Chosen(request), &gone);
  AfterMembersLeft(request, gone, &outcome);
  return outcome;
}

bool EnterNestedArchive(const OperationRequest& request, const FileEntry& member) {
  const std::string& archive = request.path;
  const Settings& settings = request.settings;
  archivers::ArchiverBinding* binding = archivers::PrepareArchive(request.owner, archive.c_str());
  if (!binding) return false;
  // The member is extracted alone, without paths, into a new temporary directory, which is removed
  // below whenever the nested level is not handed over.
  const std::string temporary = archivers::MakeTemporaryDirectory(settings);
  if (temporary.empty()) return false;
  const std::string name(member.Name());
  bool ok = binding->Extract(archive.c_str(), temporary.c_str(), {name}, archive_cmd::kAlwaysReplace,
                             settings.PackStatDlg | archive_cmd::kNoPaths, "");
  // Where the library put it: below its stored path, or (without paths) by its name alone.
  std::string extracted = dirpath::Join(temporary, archive_members::DiskPath(name));
  // If the member is not found below its stored path, its bare name is tried: dir\inner.zip is
  // looked for as inner.zip directly in the temporary directory.
  if (ok && ExactGetFileAttributes(extracted.c_str()) == INVALID_FILE_ATTRIBUTES)
    extracted = dirpath::Join(temporary, dirpath::LastComponent(archive_members::DiskPath(name)));
  ok = ok && ExactGetFileAttributes(extracted.c_str()) != INVALID_FILE_ATTRIBUTES;
  // Once EnterNested is called, the temporary belongs to the window's site, whether the call
  // succeeds or fails; it is removed here only after a failed extraction or when there is no site.
  if (ok && request.site) {
    const ArchiveLevel level{archive, temporary, name};
    if (request.site->EnterNested(level, extracted)) return true;
    return false;  // the window removed the temporary with the level
  }
  RemoveTree(request.owner, temporary.c_str(), true, false, false);
  return false;
}

OperationOutcome PackDroppedFiles(const OperationRequest& request, const std::vector<std::string>& paths, bool move) {
  OperationOutcome outcome;
  // Files are packed only into a shown archive, never into a nested one.
  if (request.mode != ListingMode::Archive || paths.empty() || RefusedInNestedArchive(request)) return outcome;
  const std::string& archive = request.path;
  archivers::ArchiverBinding* binding = archivers::PrepareArchive(request.owner, archive.c_str());
  if (!binding) return outcome;
  // The library names the files relative to one base directory, so the files go in by the
  // folder they lie in.
  std::vector<std::pair<std::string, std::vector<std::string>>> byFolder;
  for (const std::string& path : paths) {
    if (dirpath::IsRoot(path)) continue;  // a whole drive has no name to be packed by
    const std::string folder = dirpath::ParentOf(path);
    // Folders are grouped case-blind, so C:\A\x and c:\a\y are packed in one call with the base
    // C:\A, the spelling seen first.
    auto group = std::find_if(byFolder.begin(), byFolder.end(),
                              [&](const auto& g) { return sjis::EqualNoCase(g.first, folder); });
    if (group == byFolder.end()) group = byFolder.insert(byFolder.end(), {folder, {}});
    group->second.push_back(dirpath::LastComponent(path));
  }
  for (const auto& [folder, names] : byFolder) {
    archivers::PackRequest pack;
    pack.archive = archive;
    pack.baseDirectory = folder;
    pack.type = binding->Info().type;
    pack.level = -1;
    pack.flags = move ? unsigned(archive_cmd::kMoveIntoArchive) : 0u;
    // A failed pack stops the remaining folders.
    if (!archivers::PackFiles(request.owner, pack, names, request.settings)) break;
  }
  // When only drive roots were dropped, nothing was packed and no reread is asked.
  if (byFolder.empty()) return outcome;
  outcome.refresh = OperationOutcome::Refresh::Reread;
  return outcome;
}

std::vector<std::string> ExtractForDrag(const OperationRequest& request) {
  std::vector<std::string> dragged;
  if (request.mode != ListingMode::Archive) return dragged;
  // A lone cursor entry whose real is 0 gets its own message here; otherwise Chosen would drop it
  // without a word.
  if (!request.marked && request.cursor && !request.cursor->IsParent() && request.cursor->real == 0) {
    W_MessageBox(request.owner, kMadeUpDirectoryRefusal, nullptr, MB_OK | MB_ICONINFORMATION);
    return dragged;
  }
  const std::vector<ChosenMember> chosen = Chosen(request);
  if (chosen.empty()) return dragged;
  const std::string& archive = request.path;
  archivers::ArchiverBinding* binding = archivers::PrepareArchive(request.owner, archive.c_str());
  if (!binding) return dragged;
  const std::string temporary = archivers::MakeTemporaryDirectory(request.settings);
  if (temporary.empty()) return dragged;
  std::vector<std::string> members, diskPaths;
  for (const ChosenMember& m : chosen) {
    members.push_back(m.path);
    diskPaths.push_back(archive_members::DiskPath(m.path));
  }
  // With their paths: a directory comes with what lies below it, and each member is where its
  // path says.
  if (binding->Extract(archive.c_str(), temporary.c_str(), members, archive_cmd::kAlwaysReplace,
                       request.settings.PackStatDlg, "")) {
    // Each path that archive_members::WithoutNested returns is offered only if it exists after the
    // extraction.
    for (const std::string& path : archive_members::WithoutNested(diskPaths)) {
      const std::string extracted = dirpath::Join(temporary, path);
      if (ExactGetFileAttributes(extracted.c_str()) != INVALID_FILE_ATTRIBUTES) dragged.push_back(extracted);
    }
  }
  // The copies live as long as the window, which removes them: the drop target may still be
  // reading them after the drag has returned.
  if (!dragged.empty() && request.site) {
    request.site->KeepTemporary(temporary);
    return dragged;
  }
  // Without a site, or with nothing extracted, the temporary directory is removed and an empty
  // list is returned.
  RemoveTree(request.owner, temporary.c_str(), true, false, false);
  return {};
}
