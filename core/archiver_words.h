// The words of an archiver library's command line, as the stand-in libraries read them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace archiver_words {

// Blank-separated words; a double-quoted stretch is part of a word without its quotes.
std::vector<std::string> Split(std::string_view line);

// A member name of a ZIP file list: "[[]" stands for "[".
std::string ZipListName(std::string_view word);

// Whether a word names a directory the way command lines pass them: ending in '\'.
bool EndsInSeparator(std::string_view word);

}  // namespace archiver_words
