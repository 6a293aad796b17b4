/*
 * Builds what a code conversion of a text file needs: a proposed output name, the converter's
 * command line, and a path comparison. ProposeOutputName splits the path into directory, name stem
 * and extension, takes off one code suffix already ending the stem, then puts the chosen suffix
 * before the extension.
 */
#include "core/text_convert.h"

#include "core/sjis.h"

namespace text_convert {

namespace {

constexpr OutputCode kCodes[] = {OutputCode::kShiftJis, OutputCode::kJis, OutputCode::kEuc};

// The length of the stem without a suffix of the set standing at its end.
size_t StemWithoutSuffix(std::string_view stem) {
  for (OutputCode code : kCodes) {
    const std::string_view suffix = Suffix(code);
    // A stem shorter than a suffix cannot end with it.
    if (stem.size() < suffix.size()) continue;
    const size_t at = stem.size() - suffix.size();
    // The '_' must begin a character: it may be the trail byte of a double-byte one.
    if (sjis::IsCharStart(stem, at) && sjis::EqualNoCase(stem.substr(at), suffix)) return at;
  }
  // No suffix ends the stem, so all of it is kept.
  return stem.size();
}

}  // namespace

const char* Suffix(OutputCode code) {
  switch (code) {
    case OutputCode::kJis: return "_JIS";
    case OutputCode::kEuc: return "_EUC";
    default: return "_SJIS";
  }
}

std::string ProposeOutputName(std::string_view input, OutputCode code) {
  const size_t separator = sjis::FindLastSeparator(input);
  const size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  // The dot is searched only within the name, so a dot in a directory is never taken as an
  // extension.
  const size_t dotInName = sjis::FindLast(input.substr(nameStart), '.');
  const size_t extension = dotInName == std::string_view::npos ? input.size() : nameStart + dotInName;
  const std::string_view stem = input.substr(0, extension);
  const size_t nameStem = StemWithoutSuffix(stem.substr(nameStart));
  // For "C:\d\a_jis.txt" and kEuc, the name stem "a_jis" loses "_jis" and the result is
  // "C:\d\a_EUC.txt".
  return std::string(input.substr(0, nameStart + nameStem)) + Suffix(code) + std::string(input.substr(extension));
}

std::string CommandLine(OutputCode code, LineEnd lineEnd, std::string_view extra, std::string_view output,
                        std::string_view input) {
  std::string line = "t ";
  line += code == OutputCode::kJis ? "-j " : code == OutputCode::kEuc ? "-e " : "-s ";
  // kKeep adds no line-end option.
  line += lineEnd == LineEnd::kCrLf ? "-CRLF " : lineEnd == LineEnd::kCr ? "-CR " : lineEnd == LineEnd::kLf ? "-LF " : "";
  if (!extra.empty()) {
    line += extra;
    line += ' ';
  }
  line += "\"" + std::string(output) + "\" \"" + std::string(input) + "\" ";
  return line;
}

// Only the text is compared, so two spellings of one file, such as relative and full, count as
// different.
bool SamePath(std::string_view a, std::string_view b) { return sjis::EqualNoCase(a, b); }

}  // namespace text_convert
