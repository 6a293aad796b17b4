// The browse dialog ("DialogBrowse"): a file list of its own in a modal dialog, for choosing a
// file or a directory by sight. Its place is kept in config\TovBrows.pos when BrowsePos is on.
#pragma once

#include <string>

class W_Win;

struct BrowseRequest {
  std::string start;           // the directory to start in (the Windows drive's root when empty)
  std::string wildcard = "*.*";
  bool chooseDirectory = false;  // false: a file is chosen
  std::string title;           // empty: "ﾌｧｲﾙ選択" or "ﾃﾞｨﾚｸﾄﾘ選択"
};

// True with the chosen full path: the cursor file confirmed with Enter (file mode), the current
// directory confirmed with Shift+Enter (directory mode), or the path field on OK.
bool Browse(W_Win* owner, const BrowseRequest& request, std::string* chosen);

// The browse button of a dialog with a directory field: the browse dialog in directory mode
// starts at the field's directory (completed against currentDir) and its choice replaces the
// field. True when one was chosen.
bool BrowseIntoField(W_Win* dialog, int fieldId, const char* currentDir);
