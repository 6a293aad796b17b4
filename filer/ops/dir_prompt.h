// The shared prompt for a target directory: a field with the path history, the current
// directories of the running filer windows and the choosers (browse, tree, jump). The jump
// button needs the main window's jump list.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

class DirectoryChooser;
class HistoryList;
class W_Win;
struct OperationRequest;

struct DirPromptRequest {
  const char* title = "";
  const char* message = "";     // the line above the field
  const char* label = "";       // the field's label
  const char* initial = "";     // the field's first text
  const char* currentDir = "";  // relative answers are completed against it
  bool copyVariant = false;     // "DialogGetCopyDirName": with the sub-directory check box
  bool showSubdirBox = false;   // the copy variant shows the box in list mode only
  bool allowBrowse = true;
  int startControl = 0;         // DefDirInput: 0 the field, 1 the running list, 2-4 a chooser
  bool browseByTree = false;    // BrowseByTree: what OK on an empty field would press
  HistoryList* history = nullptr;  // the path history: shown, and the answer added to it
  DirectoryChooser* choosers = nullptr;  // the tree and browse buttons' dialogs; none: they do nothing
};

struct DirPromptAnswer {
  char directory[304] = {};
  bool withSubdirs = false;  // the copy variant's check box
};

// The prompt of an operation: answers completed against its directory, the first control and
// the chooser as its settings say, its choosers.
DirPromptRequest OperationPrompt(const OperationRequest& request, const char* title, const char* label);

// Runs the prompt. True on OK with the completed directory; false on Cancel.
bool AskDirectory(W_Win* owner, const DirPromptRequest& request, DirPromptAnswer* answer);

// The text completed against the current directory: a relative name is joined to it, "." and
// ".." are resolved, trailing separators removed. Empty when the text is empty or the result
// would not fit in size bytes.
std::string CompleteDirectory(const char* text, const char* currentDir, size_t size = 304);

// The current directories of the running filer windows: every main window but this process's
// own, by its caption after "Tovak - ", then this instance's own directory (its caption, or
// ownDirectory while it has no main window).
std::vector<std::string> RunningDirectories(const char* ownDirectory);
