/*
 * Non-virtual helpers shared by every chooser: each reads a dialog's field, completes it against
 * the current directory, opens the browse dialog or the tree there, and writes back only a choice
 * actually made.
 */
#include "filer/ops/choosers.h"

#include <windows.h>

#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_win.h"
#include "framework/w_exact.h"

bool DirectoryChooser::ChooseDirectory(W_Win* owner, const std::string& start, bool byTree, std::string* chosen) {
  if (byTree) return ChooseByTree(owner, start, chosen);
  BrowseRequest request;
  request.start = start;
  request.chooseDirectory = true;
  return Browse(owner, request, chosen);
}

bool DirectoryChooser::BrowseIntoField(W_Win* dialog, int fieldId, const char* currentDir) {
  char field[kPathBufferSize] = {};
  GetDlgItemTextA(dialog->hwnd, fieldId, field, sizeof field);
  BrowseRequest request;
  request.start = CompleteDirectory(field, currentDir, sizeof field);
  // A start that cannot be completed or does not exist falls back to currentDir; a null currentDir
  // gives an empty start, which the browse dialog takes as the Windows drive's root.
  if (request.start.empty() || ExactGetFileAttributes(request.start.c_str()) == INVALID_FILE_ATTRIBUTES)
    request.start = currentDir ? currentDir : "";
  request.chooseDirectory = true;
  std::string chosen;
  if (!Browse(dialog, request, &chosen)) return false;
  sjis::CopyBounded(field, sizeof field, chosen);
  SetDlgItemTextA(dialog->hwnd, fieldId, field);
  return true;
}

bool DirectoryChooser::ChooseIntoField(W_Win* dialog, int fieldId, const char* currentDir) {
  char field[kPathBufferSize] = {};
  GetDlgItemTextA(dialog->hwnd, fieldId, field, sizeof field);
  std::string start = CompleteDirectory(field, currentDir, sizeof field);
  // Unlike the browse button, only an empty completion falls back here; a completed path that does
  // not exist still goes to the tree as its start.
  if (start.empty()) start = currentDir ? currentDir : "";
  std::string chosen;
  if (!ChooseByTree(dialog, start, &chosen)) return false;
  sjis::CopyBounded(field, sizeof field, chosen);
  SetDlgItemTextA(dialog->hwnd, fieldId, field);
  return true;
}
