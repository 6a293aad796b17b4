// "DialogEditBox": a read-only text (the error log of a copy) with an OK button.
#pragma once
#include <windows.h>

void ShowTextDialog(HWND owner, const char* text);
