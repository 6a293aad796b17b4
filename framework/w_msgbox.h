// The one road of every message box the programs show. Tests replace the answerer to record
// each box (owner, text, caption, flags) and to answer it without a window.
#pragma once
#include <windows.h>

using W_MessageBoxFn = int (*)(HWND owner, const char* text, const char* caption, UINT flags);

// Shows a box through the current answerer (MessageBoxA unless a test installed another).
int W_MessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// Installs an answerer; returns the previous one. Null restores the real MessageBoxA.
W_MessageBoxFn W_SetMessageBoxFn(W_MessageBoxFn fn);

// Ending the process after a fatal answer ("Cancel" in the assertion box, "Yes" in the graphic
// device box) goes through here, so that tests can see the request instead of dying.
using W_ExitProcessFn = void (*)(int code);
void W_ExitProcess(int code);
W_ExitProcessFn W_SetExitProcessFn(W_ExitProcessFn fn);
