// The names key map files are saved under.
#pragma once
#include <cstddef>
#include <string_view>

// The file a typed name saves to: a relative name is taken relative to the program directory,
// and ".key" is appended unless the name already ends in it (in any case). Written into
// out[size]; false when the result does not fit.
bool MakeKeyMapSaveName(char* out, size_t size, std::string_view programDir,
                        std::string_view typed);

// Whether a path names the key map file that ships with the program ("config\Tovak.key",
// compared without regard to case), which an update would overwrite.
bool IsShippedKeyMapName(std::string_view path);
