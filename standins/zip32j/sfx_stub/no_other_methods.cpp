// The stub's archive holds only what the packing library writes (stored and deflate): members
// in any other method are refused without libarchive in the program.
#include "standins/archive_io/archive_files.h"
#include "standins/unzip32/unzip32_command.h"

namespace unzip32 {

int ExtractOtherMethods(const OtherMethods&, std::string*) { return archive_io::kUnsupported; }

}  // namespace unzip32
