#include "standins/zip32j/self_extracting.h"

#include "standins/archive_io/archive_files.h"

namespace zip32j {

int MakeSelfExtracting(const std::string&, std::string*) { return archive_io::kUnsupported; }

}  // namespace zip32j
