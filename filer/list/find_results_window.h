// The results window of a search, "DialogListUpWin" ("ファイル一覧"): the hits (a list file) in a
// file list of its own, three lines about the cursor hit, sorting and saving. Closing it either
// way writes the hits it shows back to the list file it was opened on.
#pragma once
#include <string>

#include "filer/ops/choosers.h"

class W_Win;

// Shows the list file; true with *hit when the user confirmed the cursor hit (OK, or Enter on
// a hit that is entered, after the question).
bool ShowFindResults(W_Win* owner, const std::string& listFile, FoundHit* hit);
