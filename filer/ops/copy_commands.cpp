#include "filer/ops/copy_commands.h"

#include <string>

#include "core/delete_rules.h"
#include "core/dir_path.h"
#include "core/history.h"
#include "core/list_file.h"
#include "core/sjis.h"
#include "filer/app/instances.h"
#include "filer/app/main_window.h"
#include "filer/fs/find_data.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/choosers.h"
#include "filer/ops/copy_engine.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/list_file_commands.h"
#include "framework/w_identity.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

constexpr int kCopy = 0xB400;
constexpr int kMove = 0xB405;
constexpr int kCopyByBrowsing = 0xB401, kCopyByTree = 0xB402, kMoveByBrowsing = 0xB403, kMoveByTree = 0xB404;
constexpr int kSavePathHistory = 0xB113;

// The texts of one direction.
struct Verb {
  const char* title;
  const char* label;
  const char* missingTarget;
  unsigned flags;
};
constexpr Verb kCopyVerb = {"ﾌｧｲﾙ ｺﾋﾟｰ", "ｺﾋﾟｰ先ﾃﾞｨﾚｸﾄﾘ (&D)", "コピー先のディレクトリーがありません", kCopyDescend};
constexpr Verb kMoveVerb = {"ﾌｧｲﾙ 移動", "移動先ﾃﾞｨﾚｸﾄﾘ (&D)", "移動先のディレクトリーがありません",
                            kCopyDescend | kCopyMove};

constexpr char kOperationName[] = "コピー／移動";
constexpr char kIntoItself[] =
    "ディレクトリをそれ自身へコピーしようとしています。\n\n%s\n\n処理が正常に行われないことが予想されます。\n処理を続けますか？";

HistoryList* MainPathHistory() { return OwnHistory(settings_io::kPathHistory); }

CopyCommandHooks g_hooks;

// False when a directory of the entries is the target or holds it and the user declines. The
// directories are compared by themselves, not by their spelling (another drive letter for
// the folder, its short form).
bool ConfirmNotIntoItself(HWND owner, const FileEntryList& entries, const char* sourceDir, const char* targetDir) {
  for (const FileEntry& e : entries.Entries()) {
    if (!e.IsDirectory() || e.IsParent()) continue;
    const std::string source = *sourceDir ? dirpath::Join(sourceDir, e.Name()) : std::string(e.Name());
    if (IsLinkAt(source.c_str(), e.attributes)) continue;
    if (!IsSameOrInside(source.c_str(), targetDir)) continue;
    char text[1024];
    sjis::FormatBounded(text, sizeof text, kIntoItself, source.c_str());
    return W_MessageBox(owner, text, "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  }
  return true;
}

// Every way into the engine (typed, chosen, from a list, dropped) passes here, and so the
// question whether to copy a directory into itself.
int Engine(HWND owner, const FileEntryList& entries, const char* sourceDir, const char* targetDir, unsigned flags) {
  if (!ConfirmNotIntoItself(owner, entries, sourceDir, targetDir)) return 0;
  return (g_hooks.engine ? g_hooks.engine : CopyMarkedFiles)(owner, entries, sourceDir, targetDir, flags, 0);
}

// Whether the command has something to work on and the list allows file operations.
bool MayRun(const OperationRequest& request) {
  return HasTargets(request) && OperationAllowed(request, kOperationName);
}

bool IsListFile(const char* path) {
  HANDLE file = ExactCreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char head[sizeof kListFileHeader - 1] = {};
  DWORD read = 0;
  const bool ok = ReadFile(file, head, sizeof head, &read, nullptr) && read == sizeof head;
  CloseHandle(file);
  return ok && std::string_view(head, sizeof head) == std::string_view(kListFileHeader, sizeof head);
}

// The chosen entries of a list that lie below its base, named by their paths below it; those
// elsewhere go to *elsewhere, named by their full paths.
FileEntryList ChosenBelowBase(const OperationRequest& request, const std::string& base, FileEntryList* elsewhere) {
  FileEntryList below;
  const FileEntryList full = ChosenByFullPath(request);
  // A root base keeps its separator in its form; the comparison wants the directory without it.
  std::string directory = dirpath::TrimSeparators(base);
  if (!directory.empty() && directory.back() == '\\' && sjis::IsCharStart(directory, directory.size() - 1))
    directory.pop_back();
  for (const FileEntry& e : full.Entries()) {
    if (!delete_rules::IsBelow(e.Name(), directory)) {
      elsewhere->Append(e);
      continue;
    }
    FileEntry relative = e;
    relative.SetName(e.Name().substr(directory.size() + 1));
    below.Append(relative);
  }
  return below;
}

// Hands the targets to the engine with their source directory, as the listing holds them:
// bare names in a directory, full paths from a list. With the box for the structure, the
// entries of a list below its base keep their directories below the target.
void CopyInto(const OperationRequest& request, const char* target, const Verb& verb, bool withSubdirs,
              OperationOutcome* outcome) {
  outcome->refresh = OperationOutcome::Refresh::Reread;
  if (request.mode != ListingMode::ListFile) {
    Engine(request.owner, request.chosen, request.directory.c_str(), target, verb.flags);
    return;
  }
  FileEntryList flat;
  if (!withSubdirs) {
    Engine(request.owner, ChosenByFullPath(request), "", target, verb.flags);
    return;
  }
  const std::string base = !request.listBase.empty() ? request.listBase : dirpath::ParentOf(request.path);
  const FileEntryList below = ChosenBelowBase(request, base, &flat);
  if (below.Count() && !Engine(request.owner, below, base.c_str(), target, verb.flags | kCopyKeepPaths)) return;
  if (flat.Count()) Engine(request.owner, flat, "", target, verb.flags);
}

// Copies or moves to the target the user chose: into an archive, onto a list file, or into a
// directory.
void CopyToTarget(const OperationRequest& request, const Verb& verb, const std::string& target, bool withSubdirs,
                  OperationOutcome* outcome) {
  const DWORD attributes = ExactGetFileAttributes(target.c_str());
  const bool isDirectory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (CopyWithArchive(request, target, &verb == &kMoveVerb, outcome)) return;
  if (attributes != INVALID_FILE_ATTRIBUTES && !isDirectory && IsListFile(target.c_str())) {
    AddToListFile(request, target.c_str());
    return;
  }
  if (!isDirectory) {
    W_MessageBox(request.owner, verb.missingTarget, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CopyInto(request, target.c_str(), verb, withSubdirs, outcome);
}

void AskAndCopy(const OperationRequest& request, const Verb& verb, OperationOutcome* outcome) {
  const std::string message = TargetText(request);
  DirPromptRequest prompt = OperationPrompt(request, verb.title, verb.label);
  prompt.message = message.c_str();
  prompt.copyVariant = true;
  prompt.showSubdirBox = request.mode == ListingMode::ListFile;
  prompt.history = (g_hooks.pathHistory ? g_hooks.pathHistory : MainPathHistory)();
  DirPromptAnswer answer;
  if (!AskDirectory(request.window, prompt, &answer) || answer.directory[0] == '\0') return;
  const std::string target = CompleteDirectory(answer.directory, request.directory.c_str());
  if (target.empty()) return;
  CopyToTarget(request, verb, target, answer.withSubdirs, outcome);
}

// The target picked in the tree or the browse dialog, kept in the path history like a typed
// one.
void ChooseAndCopy(const OperationRequest& request, const Verb& verb, bool byTree, OperationOutcome* outcome) {
  std::string target;
  if (!request.choosers || !request.choosers->ChooseDirectory(request.window, request.directory, byTree, &target))
    return;
  if (HistoryList* history = (g_hooks.pathHistory ? g_hooks.pathHistory : MainPathHistory)()) {
    history->Add(target);
    if (HWND main = OwnMainWindow()) SendMessageA(main, WM_COMMAND, kSavePathHistory, 0);
  }
  CopyToTarget(request, verb, target, false, outcome);
}

}  // namespace

CopyCommandHooks SetCopyCommandHooks(const CopyCommandHooks& hooks) {
  const CopyCommandHooks previous = g_hooks;
  g_hooks = hooks;
  return previous;
}

OperationOutcome RunCopyCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  if (id < kCopy || id > kMove || !MayRun(request)) return outcome;
  if (id == kCopy || id == kMove) {
    AskAndCopy(request, id == kMove ? kMoveVerb : kCopyVerb, &outcome);
    return outcome;
  }
  const bool move = id == kMoveByTree || id == kMoveByBrowsing;
  ChooseAndCopy(request, move ? kMoveVerb : kCopyVerb, id == kCopyByTree || id == kMoveByTree, &outcome);
  return outcome;
}

OperationOutcome CopyDroppedFiles(const OperationRequest& request, const std::vector<std::string>& paths, bool move) {
  OperationOutcome outcome;
  FileEntryList entries;
  const ClassifyOptions classes;
  uint32_t index = 0;
  for (const std::string& path : paths) {
    FoundFile found;
    if (!LookUpFound(path.c_str(), &found)) continue;
    FileEntry e = FileEntry::FromFound(found, ++index, classes);
    e.SetName(path);
    entries.Append(e);
  }
  if (entries.Count() == 0) return outcome;
  Engine(request.owner, entries, "", request.directory.c_str(), move ? (kCopyDescend | kCopyMove) : kCopyDescend);
  outcome.refresh = OperationOutcome::Refresh::Reread;
  return outcome;
}
