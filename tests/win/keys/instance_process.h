// A second process standing in for another filer instance: its main window (class
// "KeysTestInstance") reloads the key map of its program directory on 0xB126, and its list
// window translates keys with the active map. The test reads what happened through messages.
#pragma once
#include <windows.h>

namespace keys_test {

constexpr char kInstanceClass[] = "KeysTestInstance";
constexpr char kInstanceListClass[] = "KeysTestInstanceList";
// Answers of the instance's main window: the last command its list received, and the number of
// boxes it was shown (each answered No).
constexpr UINT kQueryLastCommand = WM_APP + 1;
constexpr UINT kQueryBoxCount = WM_APP + 2;
// Forgets the last command (it reads -1 until the next one arrives).
constexpr UINT kResetLastCommand = WM_APP + 3;

int RunInstance(const char* programDir);

}  // namespace keys_test
