// "DialogSetJumpTree": editing the jump tree.
#pragma once
#include <string>
#include <vector>

#include "core/jump_file.h"

class W_Win;

// Edits the tree in place; currentDir is what "ｶﾚﾝﾄ追加(&A)" adds. True on OK (ids renumbered).
bool EditJumpTree(W_Win* owner, std::vector<jump_file::Item>* items, const std::string& currentDir);
