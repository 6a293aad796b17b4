// Self-extracting output: the stub program of this project with the archive appended; the
// archive file itself is removed afterwards.
#pragma once
#include <string>

namespace zip32j {

// Writes archive's name with ".exe" in place of its extension; 0 or a result code.
int MakeSelfExtracting(const std::string& archive, std::string* log);

}  // namespace zip32j
