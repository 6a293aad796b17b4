// Recognising a self-extracting archive made by the LHA self-extractor by the mark it leaves
// near the start of the program, without any archiver library.
#pragma once
#include <cstddef>
#include <string_view>

namespace sfx_mark {

// How many bytes from the start of a file the test looks at.
constexpr size_t kProbeSize = 48;

// Whether "LHA's SFX" starts at one of the first kProbeSize - 9 positions of head (the first
// bytes of the file; fewer when the file is shorter).
bool HasLhaSfxMark(std::string_view head);

}  // namespace sfx_mark
