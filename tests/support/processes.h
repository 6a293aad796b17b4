// Processes of this Wine session by the name of their program, for tests that must know whether
// a program was started (or has ended) rather than guess from the time that passed.
#pragma once
#include <windows.h>

#include <vector>

namespace test_support {

// The ids of the running processes whose program file is named exeName ("recorder.exe").
std::vector<DWORD> ProcessIdsOf(const char* exeName);

// Waits until no process of that program runs any more, at most limitMs; false when some still
// runs then. A program is started synchronously: once the call that started it has returned, it
// is either running or has ended, so waiting for it to end sees everything it wrote.
bool WaitUntilNoneRuns(const char* exeName, DWORD limitMs);

}  // namespace test_support
