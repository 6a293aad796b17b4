/*
 * Reads command-line words one Shift-JIS character at a time, so a trail byte is never taken for a
 * quote, blank or separator.
 */
#include "core/archiver_words.h"

#include "core/sjis.h"

namespace archiver_words {

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size();) {
    const size_t n = sjis::CharLen(line, i);
    const char c = line[i];
    // Quotes toggle the quoted state and are dropped, yet they start a word, so "" yields an empty
    // word. Example: a "b c"d "" gives a, b cd and an empty word.
    if (n == 1 && c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (n == 1 && (c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.append(line.substr(i, n));
      inWord = true;
    }
    i += n;
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string ZipListName(std::string_view word) {
  std::string out;
  for (size_t i = 0; i < word.size();) {
    // Example: "x[[]1].txt" gives "x[1].txt".
    if (word.substr(i, 3) == "[[]") {
      out += '[';
      i += 3;
      continue;
    }
    const size_t n = sjis::CharLen(word, i);
    out.append(word.substr(i, n));
    i += n;
  }
  return out;
}

bool EndsInSeparator(std::string_view word) {
  const size_t sep = sjis::FindLastSeparator(word);
  // The empty check is needed because for an empty word npos equals size() - 1.
  return !word.empty() && sep == word.size() - 1;
}

}  // namespace archiver_words
