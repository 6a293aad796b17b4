// Controls of "DialogPathSearchStatus", the window of a long walk (the network browser's, the
// scan of a synchronisation): the path being read and the button that asks to end the walk.
#pragma once
#define IDC_SEARCHST_TEXT 7221
#define IDC_SEARCHST_PATH 7222
