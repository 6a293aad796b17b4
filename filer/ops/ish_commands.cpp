/*
 * Runs the ISH conversions through the archiver binding found for ISH32.DLL. RunIshCommand checks
 * the request, then the library, then asks for or chooses an output directory, and hands the
 * chosen entries to Encode or Decode one at a time. Decoding always writes into the window's own
 * directory.
 */
#include "filer/ops/ish_commands.h"

#include <windows.h>

#include <string>

#include "core/archive_command_line.h"
#include "core/history.h"
#include "core/sjis.h"
#include "filer/app/main_window.h"
#include "filer/archive/archivers.h"
#include "filer/ops/choosers.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_msgbox.h"

namespace {

// The command numbers RunIshCommand is called with; any other number reaches none of the branches
// but still rereads the list.
constexpr int kEncode = 0xB445, kDecode = 0xB446, kEncodeByBrowsing = 0xB447, kEncodeByTree = 0xB448;
constexpr char kLibraryFile[] = "ISH32.DLL";

void Inform(HWND owner, const char* text) { W_MessageBox(owner, text, "Message!", MB_OK | MB_ICONINFORMATION); }

// The ISH binding when its library can be used now; otherwise the reason is shown.
archivers::ArchiverBinding* UsableBinding() {
  archivers::ArchiverBinding* binding = archivers::BindingByFile(kLibraryFile);
  // A missing binding, a failed version check or a busy library gives null, which ends the command
  // before any directory is asked for.
  if (!binding || !binding->CheckVersion(true) || !binding->CheckBusy()) return nullptr;
  return binding;
}

std::string AskOutputDirectory(const OperationRequest& request) {
  const std::string message = TargetText(request);
  DirPromptRequest prompt = OperationPrompt(request, "ISH変換", "ISHﾌｧｲﾙ ﾃﾞｨﾚｸﾄﾘ指定 (&D)");
  prompt.message = message.c_str();
  prompt.history = OwnHistory(settings_io::kPathHistory);
  DirPromptAnswer answer;
  // Cancel gives an empty string, which Encode takes as nothing to do; otherwise the answer is
  // completed against the window's directory.
  if (!AskDirectory(request.window, prompt, &answer)) return std::string();
  return CompleteDirectory(answer.directory, request.directory.c_str());
}

// Each chosen file into ISH text in directory; the first failure (reported by the binding)
// ends the run.
void Encode(const OperationRequest& request, archivers::ArchiverBinding* binding, const std::string& directory) {
  if (directory.empty()) return;
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    // The index moves on before directories and the parent entry are skipped, so request.paths
    // stays paired with request.chosen.
    const std::string& full = request.paths[i++];
    if (e.IsParent() || e.IsDirectory()) continue;
    // Each file is packed on its own, always replacing an existing output.
    if (!binding->Pack(nullptr, directory.c_str(), {full}, archive_cmd::kAlwaysReplace, -1, 0, "")) return;
  }
}

// Each chosen ISH file into the window's directory; a file that is not ISH is named and
// passed over.
void Decode(const OperationRequest& request, archivers::ArchiverBinding* binding) {
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    const std::string& full = request.paths[i++];
    if (e.IsParent() || e.IsDirectory()) continue;
    if (!binding->CheckArchive(full.c_str(), 0)) {
      char text[1024];
      sjis::FormatBounded(text, sizeof text, "ﾌｧｲﾙ %s は\nISH ﾌｧｲﾙでないか、ﾃﾞｰﾀ が破壊されています", full.c_str());
      W_MessageBox(request.owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    if (!binding->Extract(full.c_str(), request.directory.c_str(), {}, archive_cmd::kAlwaysReplace, 0, "")) return;
  }
}

}  // namespace

OperationOutcome RunIshCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  if (!HasTargets(request)) return outcome;
  if (RefusedInArchiveView(request)) return outcome;
  if (!OperationAllowed(request, "ISH 変換")) return outcome;
  // Decoding is refused in list-file mode, with the list's path in the message; encoding still
  // runs there.
  if (id == kDecode && request.mode == ListingMode::ListFile) {
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "リストモードでは ISH 復元は行えません\n\n%s", request.path.c_str());
    Inform(request.owner, text);
    return outcome;
  }
  // The library is checked before any directory is asked for.
  archivers::ArchiverBinding* binding = UsableBinding();
  if (!binding) return outcome;
  if (id == kDecode) {
    Decode(request, binding);
  } else if (id == kEncode) {
    Encode(request, binding, AskOutputDirectory(request));
  } else if (id == kEncodeByBrowsing || id == kEncodeByTree) {
    std::string chosen;
    if (!request.choosers ||
        !request.choosers->ChooseDirectory(request.window, request.directory, id == kEncodeByTree, &chosen))
      return outcome;
    Encode(request, binding, chosen);
  }
  // Reached after any run once the library was usable, even when the prompt was cancelled; a
  // cancelled chooser returns earlier with no reread.
  outcome.refresh = OperationOutcome::Refresh::Reread;
  return outcome;
}
