// Linux programs run from the Wine tests (the independent tools the archive tests check the
// stand-ins against).
#pragma once
#include <string>

namespace test_support {

// Runs a shell command in a folder of a Wine drive (given as a Windows path; its Linux form
// must be ASCII) and waits at most limitMs for it to end. Returns its exit status, or -1 when
// it could not be started or did not end in time. Its output goes to dir\.unix_output.
int RunUnix(const std::string& dir, const std::string& shellCommand, unsigned limitMs = 60000);

}  // namespace test_support
