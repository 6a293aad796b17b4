// The sort dialog of a file window ("DialogSetSortType", "並べ替え") and the default-sort
// dialog of the settings ("DialogSetDefSort"). Grouping boxes have three states: checked
// sorts the class before the others, grey after them.
#pragma once
#include "core/sort_order.h"
#include "framework/w_dlg.h"

struct Settings;

// Edits a window's sort values; "環境設定状態に戻す(&R)" reloads them from the settings.
// True when closed with OK (the values are then changed).
bool RunSortDialog(W_Win* parent, SortOptions* options, const Settings& settings);

// Edits the sort values of the settings, SortDirTop and the extension lists. True on OK.
bool RunDefaultSortDialog(W_Win* parent, Settings* settings);
