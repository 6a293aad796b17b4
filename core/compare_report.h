// The verdict text of the file-compare plug-in.
#pragma once
#include <string>
#include <string_view>

namespace compare_report {

// Result bits of a comparison; 0 means identical.
constexpr unsigned kDiffer = 0x01;
constexpr unsigned kFile1Unreadable = 0x10;
constexpr unsigned kFile2Unreadable = 0x20;

// The heading with the two paths, then the verdict lines of the bits.
std::string Text(std::string_view file1, std::string_view file2, unsigned bits);

}  // namespace compare_report
