/*
 * Holds the current message-box and exit handlers in two file-scope function pointers. Each setter
 * swaps in the new handler, falls back to the real call on null, and returns the old handler so
 * that a test can restore it.
 */
#include "framework/w_msgbox.h"

namespace {

int RealMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  return MessageBoxA(owner, text, caption, flags);
}

void RealExitProcess(int code) { ExitProcess(static_cast<UINT>(code)); }

W_MessageBoxFn g_messageBox = RealMessageBox;
W_ExitProcessFn g_exitProcess = RealExitProcess;

}  // namespace

int W_MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  // Null text or caption is passed on as an empty string.
  return g_messageBox(owner, text ? text : "", caption ? caption : "", flags);
}

W_MessageBoxFn W_SetMessageBoxFn(W_MessageBoxFn fn) {
  W_MessageBoxFn previous = g_messageBox;
  g_messageBox = fn ? fn : RealMessageBox;
  return previous;
}

// If a test handler returns, the caller goes on; W_Dc::Select, for example, then puts the DC back.
void W_ExitProcess(int code) { g_exitProcess(code); }

W_ExitProcessFn W_SetExitProcessFn(W_ExitProcessFn fn) {
  W_ExitProcessFn previous = g_exitProcess;
  g_exitProcess = fn ? fn : RealExitProcess;
  return previous;
}
