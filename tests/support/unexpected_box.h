// The answerer a test program starts with: a box that no test expected would wait for a user,
// so it fails the running test and gets a harmless answer instead; an exit request is refused.
#pragma once
#include <windows.h>

namespace test_support {

// The answer that neither goes ahead with an action nor ends the program, for the box's buttons.
int HarmlessAnswer(UINT flags);

// Installs the failing answerers of boxes and exit requests for the rest of the process.
void InstallUnexpectedBoxGuard();

}  // namespace test_support
