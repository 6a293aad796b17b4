/*
 * Builds the association menu's lines: one for each program of the group, in stored order, with
 * the viewer or editor mark added after a tab, and finally a line naming only the file part of the
 * Windows program.
 */
#include "core/association_menu.h"

#include "core/sjis.h"

namespace association_menu {

namespace {

std::string Literal(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = sjis::CharLen(text, i);
    // Only a one-byte '&' is doubled, so "A&B" becomes "A&&B"; a two-byte character is copied
    // whole, whatever its second byte is.
    if (n == 1 && text[i] == '&') out += '&';
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::vector<Line> Lines(const association_file::Group* group, std::string_view windowsProgram) {
  std::vector<Line> lines;
  if (group) {
    for (size_t i = 0; i < group->programs.size(); ++i) {
      std::string label = Literal(group->programs[i].name);
      const int index = static_cast<int>(i);
      if (index == group->viewer) label += " \tﾃﾞﾌｫﾙﾄﾋﾞｭﾜｰ";
      else if (index == group->editor) label += " \tﾃﾞﾌｫﾙﾄｴﾃﾞｨﾀｰ";
      lines.push_back({label, index});
    }
  }
  if (!windowsProgram.empty()) {
    const size_t separator = sjis::FindLastSeparator(windowsProgram);
    const std::string_view name = separator == std::string_view::npos ? windowsProgram : windowsProgram.substr(separator + 1);
    lines.push_back({" \tWindows 関連付 : " + Literal(name), -1});
  }
  return lines;
}

}  // namespace association_menu
