// The choosers an operation opens for a place: the browse dialog, the directory tree, the
// drive list, the network browser and the results window of a search. They are made of the file list's own dialogs, so the
// list hands them to an operation with its request; operations see only this interface.
#pragma once

#include <string>

class W_Win;

struct BrowseRequest {
  std::string start;           // the directory to start in (the Windows drive's root when empty)
  std::string wildcard = "*.*";
  bool chooseDirectory = false;  // false: a file is chosen
  std::string title;           // empty: "ﾌｧｲﾙ選択" or "ﾃﾞｨﾚｸﾄﾘ選択"
};

// The hit a search's results window hands back: its full path, and whether it is entered (a
// directory, an archive or a list file) rather than shown in its directory.
struct FoundHit {
  std::string path;
  bool enter = false;
};

class DirectoryChooser {
 public:
  virtual ~DirectoryChooser() = default;
  // The browse dialog: true with the chosen full path.
  virtual bool Browse(W_Win* owner, const BrowseRequest& request, std::string* chosen) = 0;
  // The directory tree opened at start: true on OK with the cursor's path.
  virtual bool ChooseByTree(W_Win* owner, const std::string& start, std::string* chosen) = 0;
  // The present drives under caption: on OK *letter is the chosen one ('A'-'Z').
  virtual bool ChooseDrive(W_Win* owner, const char* caption, char* letter) = 0;
  // The network browser: true on OK with the remote name chosen.
  virtual bool ChooseNetworkResource(W_Win* owner, std::string* chosen) = 0;
  // The results window of a search over listFile: true with *hit when the user confirmed one.
  virtual bool ChooseFoundHit(W_Win* owner, const std::string& listFile, FoundHit* hit) = 0;

  // What the tree and browse variants of a command take as their directory: the tree opened
  // at start (byTree), else the browse dialog in directory mode starting there.
  bool ChooseDirectory(W_Win* owner, const std::string& start, bool byTree, std::string* chosen);
  // The browse button of a dialog with a directory field: the browse dialog in directory mode
  // starts at the field's directory (completed against currentDir) and its choice replaces the
  // field. True when one was chosen.
  bool BrowseIntoField(W_Win* dialog, int fieldId, const char* currentDir);
  // The tree button of a dialog with a directory field: the tree opens on the field's directory
  // (completed against currentDir; currentDir itself when the field is empty) and the chosen
  // directory replaces the field. True when one was chosen.
  bool ChooseIntoField(W_Win* dialog, int fieldId, const char* currentDir);
};
