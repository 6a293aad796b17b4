// The browse dialog ("DialogBrowse"): a file list of its own in a modal dialog, for choosing a
// file or a directory by sight. Its place is kept in config\TovBrows.pos when BrowsePos is on.
#pragma once

#include <string>

#include "filer/ops/choosers.h"  // BrowseRequest, which operations hand to the chooser

class W_Win;

// True with the chosen full path: the cursor file confirmed with Enter (file mode), the current
// directory confirmed with Shift+Enter (directory mode), or the path field on OK.
bool Browse(W_Win* owner, const BrowseRequest& request, std::string* chosen);
