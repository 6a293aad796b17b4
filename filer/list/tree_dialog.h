// The directory tree dialog ("DialogTree", "ﾃﾞｨﾚｸﾄﾘ選択"): the tree window under a line with the
// path of its cursor, and the buttons of its operations. Its place on the screen is kept in
// config\TovTree.pos when TreePos is on.
#pragma once

#include <string>

class W_Win;

// Opens the tree at start (its nearest existing directory). True on OK with the cursor's path
// in *chosen.
bool ChooseDirectoryByTree(W_Win* owner, const std::string& start, std::string* chosen);
