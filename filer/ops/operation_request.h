// What a command of the file list hands to a file operation, and what the operation hands
// back. The list builds the request when the command starts; the operation works from it
// alone and returns the outcome, which the list applies. What must happen to the window while
// the operation still runs goes through the small OperationSite it is given. So an operation
// needs no list window: tests build a request by hand on a tree of their own.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/file_entry_list.h"
#include "core/list_file.h"
#include "core/settings_record.h"

class DirectoryChooser;
class W_Win;

// One level of a nested archive view: the location it was opened from, the temporary
// directory the member was extracted to and the member's name there.
struct ArchiveLevel {
  std::string outer, temporary, member;
};

// What an operation may ask of the window while it runs.
class OperationSite {
 public:
  virtual ~OperationSite() = default;
  // Reads the shown location again, the cursor kept on its name. False when it cannot be read.
  virtual bool Reread() = 0;
  // Moves to a directory (the cursor on select when given and found). False when it cannot be
  // read; the listing is then unchanged.
  virtual bool ReadDirectory(const char* directory, const char* select = nullptr) = 0;
  // Shows location (extracted into level.temporary) as the next level of the archive nesting;
  // false (the level and its temporary dropped) when it cannot be read.
  virtual bool EnterNested(const ArchiveLevel& level, const std::string& location) = 0;
  // A temporary directory of the window, removed with it.
  virtual void KeepTemporary(const std::string& directory) = 0;
};

struct OperationRequest {
  HWND owner = nullptr;      // owner of the boxes and dialogs: the list window
  W_Win* window = nullptr;   // the same as a framework window, for the dialogs that take one
  OperationSite* site = nullptr;  // null when nothing may be asked of a window
  DirectoryChooser* choosers = nullptr;  // the dialogs that choose a place; none: nothing is chosen

  // The listing: its mode and location. directory is the current directory (for an archive
  // or a list file, the directory the window stands in); path the archive or the list file;
  // listBase the base directory of a list file with relative lines ("" when they are full).
  ListingMode mode = ListingMode::Directory;
  std::string directory;
  std::string path;
  std::string listBase;
  std::vector<ArchiveLevel> nesting;  // outermost first; empty unless a member is shown
  const FileEntryList* listing = nullptr;  // the whole listing, valid for the call (may be null)
  int count = 0;                           // entries in the listing, the parent entry included

  // The chosen entries: the marked ones in mark order, else the cursor entry (never one whose
  // real flag is 0), named as the listing names them; paths holds the full path of each in the
  // same order (archive members: the archive, '\' and the member), not cut to a record.
  FileEntryList chosen;
  std::vector<std::string> paths;
  bool marked = false;               // chosen are the marks (else the cursor entry)
  std::optional<FileEntry> cursor;   // the cursor entry, also when it is the parent entry
  std::string cursorPath;            // its full path, named as paths names the chosen
  bool showSystem = false, showHidden = false;  // the listing shows system / hidden entries

  // A shown list file: the edits of its lines that wait to be saved, whether the listing was
  // read from its file, and the wildcard it is shown through.
  ListFileEdits listEdits;
  bool listReadFromFile = false;
  std::string wildcard;

  bool operationLock = false;  // file operations are refused (see OperationAllowed)
  Settings settings;           // the list's settings when the command started
};

// What the operation changed, for the window to apply once it returns.
struct OperationOutcome {
  enum class Refresh {
    None,
    Reread,  // read the location again (the cursor kept on its name, or on cursorName)
    Check,   // check it once the command has ended: vanished entries leave a list
    Redraw,  // the entries stay, only what they show changed
  };
  Refresh refresh = Refresh::None;
  std::string cursorName;  // with Reread: the name the cursor goes to
  bool clearMarks = false;
  // Move to this directory instead (the cursor on moveSelect), or to this drive's directory.
  std::string moveTo, moveSelect;
  char drive = 0;
  // A shown list file: the chosen entries leave the listing (nothing on disk changed), and
  // the edits of its lines that wait to be saved with it.
  bool dropChosen = false;
  std::vector<std::string> removedLines;
  std::vector<std::pair<std::string, std::string>> renamedLines;  // old, new
  std::string madeDirectory;  // a directory made here, for the directory history
  bool listSaved = false;     // the waiting edits of the list file were saved or dropped
  std::optional<Settings> settings;  // settings the window takes from now on
};

// False, after the refusal naming the operation (for example "コピー／移動"), while the
// operation lock of the list is on.
bool OperationAllowed(HWND owner, bool locked, const char* operation);
inline bool OperationAllowed(const OperationRequest& request, const char* operation) {
  return OperationAllowed(request.owner, request.operationLock, operation);
}

// True when the command has something to work on: a mark, or a cursor entry that is not the
// parent entry nor an archive directory no member stands for (that one is refused with a box).
bool HasTargets(const OperationRequest& request);
// In an archive view with nothing marked and the cursor on a directory that no member stands
// for (only marks and real members can be worked on): tells so in a box and returns true.
bool RefuseMadeUpDirectory(const OperationRequest& request);
extern const char kMadeUpDirectoryRefusal[];
// In an archive view, where the command has no meaning: tells so in a box ("Message!") and
// returns true.
bool RefusedInArchiveView(const OperationRequest& request);
extern const char kArchiveViewRefusal[];

// The line a prompt shows to name what it acts on: the marks, else the cursor entry.
std::string TargetText(const OperationRequest& request);

// The chosen entries named by their full paths, with their short names, as a copy or a list
// file takes them. An entry whose full path does not fit a record would name some other file
// once cut: it is left out rather than handed on shortened. Archive members are named below
// the current directory.
FileEntryList ChosenByFullPath(const OperationRequest& request);
