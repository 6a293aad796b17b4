// Letting the thread's windows run while a test waits.
#pragma once
#include <windows.h>

#include <functional>

namespace test_support {

// Dispatches every message queued for this thread, without waiting.
void Pump();

// Dispatches messages until done() holds (checked first) or limitMs passes; sleeps only until
// the next message arrives, at most a few milliseconds at a time. False on time-out.
bool WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000);

// How long a test waits for a program it had started to show that it ran: starting a process
// under Wine while other test programs run can take many seconds.
constexpr DWORD kProgramStartLimitMs = 30000;

}  // namespace test_support
