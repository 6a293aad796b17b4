/*
 * Splits list-file bytes into the base and the path lines, and writes such text back.
 * ListFileEdits records removals, renames and appends and replays them on the file's own lines.
 * MissingNameText collects missing names for a message, within a size that grows only once.
 */
#include "core/list_file.h"

#include "core/file_entry.h"
#include "core/sjis.h"

namespace {

// The next line from pos (without CR LF); pos moves past its end. A NUL ends the line's text.
std::string_view NextLine(std::string_view bytes, size_t* pos) {
  size_t start = *pos;
  size_t end = bytes.find('\n', start);
  if (end == std::string_view::npos) end = bytes.size();
  *pos = end + 1;
  std::string_view line = bytes.substr(start, end - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t nul = line.find('\0');
  // Bytes from a NUL on are dropped from the line.
  if (nul != std::string_view::npos) line = line.substr(0, nul);
  return line;
}

}  // namespace

bool ParseListFile(std::string_view bytes, ListFileContent* content) {
  *content = ListFileContent{};
  size_t pos = 0;
  std::string_view header = NextLine(bytes, &pos);
  const std::string_view tag(kListFileHeader);
  // Only the start of the first line must be the tag; anything may follow it.
  if (header.substr(0, tag.size()) != tag) return false;
  std::string_view rest = header.substr(tag.size());
  // Shift-JIS aware search, so a '<' byte inside a double-byte character is not taken.
  size_t open = sjis::Find(rest, '<');
  if (open != std::string_view::npos) {
    std::string_view base = rest.substr(open + 1);
    // The last '>': a written name's pieces ("<U+00E9>") end in one of their own.
    size_t close = sjis::FindLast(base, '>');
    if (close != std::string_view::npos) base = base.substr(0, close);
    // The base is cut to at most kNameSize - 1 bytes, on a character boundary.
    content->base.assign(base.substr(0, sjis::CutLength(base, FileEntry::kNameSize - 1)));
  }
  while (pos < bytes.size()) {
    std::string_view line = NextLine(bytes, &pos);
    // Lines that are empty, or become empty once CR and any NUL tail are removed, are left out of
    // all three vectors, so they stay index-aligned.
    if (line.empty()) continue;
    // overlong is measured before the cut. written keeps the whole line so that saving can write
    // it back unchanged.
    const bool tooLong = line.size() > FileEntry::kNameSize - 1;
    content->lines.emplace_back(line.substr(0, sjis::CutLength(line, FileEntry::kNameSize - 1)));
    content->overlong.push_back(tooLong);
    content->written.emplace_back(line);
  }
  return true;
}

std::string FormatListFile(std::string_view base, const std::vector<std::string>& lines) {
  std::string text(kListFileHeader);
  if (!base.empty()) {
    // Two blanks before the '<'. Parsing looks only for the '<', so these blanks are not needed
    // when reading.
    text += "  <";
    text += base;
    text += ">";
  }
  text += "\r\n";
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void ListFileEdits::Remove(std::string_view line) {
  steps_.push_back(Step{std::string(line), std::string(), Kind::Remove});
}

void ListFileEdits::Rename(std::string_view from, std::string_view to) {
  steps_.push_back(Step{std::string(from), std::string(to), Kind::Rename});
}

void ListFileEdits::Append(std::string_view line) {
  steps_.push_back(Step{std::string(), std::string(line), Kind::Append});
}

std::vector<std::string> ListFileEdits::ApplyTo(std::vector<std::string> lines) const {
  for (const Step& step : steps_) {
    if (step.kind == Kind::Append) {
      lines.push_back(step.to);
      continue;
    }
    // Only the first line equal to step.from is changed. When no line matches, the step does
    // nothing.
    for (auto it = lines.begin(); it != lines.end(); ++it) {
      if (*it != step.from) continue;
      if (step.kind == Kind::Remove)
        lines.erase(it);
      else
        *it = step.to;
      // The break is needed after erase, because it invalidates it.
      break;
    }
  }
  return lines;
}

void MissingNameText::Add(std::string_view line) {
  // After the text has grown past its first size, each further name is dropped and the dots are
  // added only on the first such call. The name that caused the growth is kept whole: 300 bytes
  // plus a 10-byte name gives 311, so capacity_ becomes 560 and the next Add is cut short.
  if (capacity_ > kFirstSize) {
    if (!cutShort_) text_ += "............";
    cutShort_ = true;
    return;
  }
  text_ += line;
  text_ += '\n';
  while (text_.size() + 1 > capacity_) capacity_ += kStep;
}
