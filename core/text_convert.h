// The filer's text conversion through the kanji conversion library: the output name proposed
// for a file, the command line of one conversion, and whether an output name would overwrite
// its own input.
#pragma once
#include <string>
#include <string_view>

namespace text_convert {

enum class OutputCode { kShiftJis, kJis, kEuc };
enum class LineEnd { kKeep, kCrLf, kCr, kLf };

// "_SJIS", "_JIS" or "_EUC".
const char* Suffix(OutputCode code);

// The input path with the suffix of the code inserted before the extension of its name (at the
// end when the name has none); one of the three suffixes already standing there is taken off
// first, in any case of letters.
std::string ProposeOutputName(std::string_view input, OutputCode code);

// "t " + "-s "/"-j "/"-e " + "-CRLF "/"-CR "/"-LF "/"" + (extra and a blank, when given) +
// the output path in double quotes and a blank + the input path in double quotes and a blank.
std::string CommandLine(OutputCode code, LineEnd lineEnd, std::string_view extra, std::string_view output,
                        std::string_view input);

// Whether two full paths name the same file as far as their text tells (letters of either case).
bool SamePath(std::string_view a, std::string_view b);

}  // namespace text_convert
