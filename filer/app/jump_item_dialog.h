// "DialogSetJumpData": one item of the jump tree, its key and its directory (or a group's
// title). The directory is typed or taken from a chooser: the browse dialog, the tree, the jump
// menu, or the current directory of a running filer window.
#pragma once
#include <string>

#include "core/jump_file.h"

class W_Win;

// Edits the item in place; currentDir is where the choosers start. True on OK.
bool EditJumpItem(W_Win* owner, jump_file::Item* item, const std::string& currentDir);
