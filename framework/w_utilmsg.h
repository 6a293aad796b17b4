// Boxes of the drive, path and file utilities. Their owner is the window given by the caller,
// or the program's main window when the caller gives none; the application layer registers
// that window once it exists.
#pragma once
#include <windows.h>

void W_SetMainWindowHandle(HWND window);
HWND W_MainWindowHandle();

// The given owner, or the main window when it is null.
HWND W_UtilityOwner(HWND owner);

// "Error!" box with the exclamation icon and an OK button, text from a printf format.
void W_UtilityError(HWND owner, const char* format, ...) __attribute__((format(printf, 2, 3)));

// "Error!" box with Retry and Cancel; true when the user chose Retry.
bool W_UtilityRetry(HWND owner, const char* format, ...) __attribute__((format(printf, 2, 3)));
