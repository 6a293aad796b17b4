/*
 * Formats printf-style text into an "Error!" box whose owner is the caller's window or, when that
 * is null, the handle stored by W_SetMainWindowHandle; the stored handle stays null until that
 * call.
 */
#include "framework/w_utilmsg.h"

#include <cstdarg>

#include "core/sjis.h"
#include "framework/w_msgbox.h"

namespace {

HWND g_mainWindow = nullptr;

int ShowFormatted(HWND owner, UINT flags, const char* format, va_list args) {
  char text[1024];
  // Text longer than the 1024-byte buffer is cut off there.
  sjis::FormatBoundedV(text, sizeof text, format, args);
  return W_MessageBox(W_UtilityOwner(owner), text, "Error!", flags);
}

}  // namespace

void W_SetMainWindowHandle(HWND window) { g_mainWindow = window; }

HWND W_MainWindowHandle() { return g_mainWindow; }

HWND W_UtilityOwner(HWND owner) { return owner ? owner : g_mainWindow; }

void W_UtilityError(HWND owner, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ShowFormatted(owner, MB_OK | MB_ICONEXCLAMATION, format, args);
  va_end(args);
}

bool W_UtilityRetry(HWND owner, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int answer = ShowFormatted(owner, MB_RETRYCANCEL | MB_ICONEXCLAMATION, format, args);
  va_end(args);
  // Cancel, or closing the box, gives false.
  return answer == IDRETRY;
}
