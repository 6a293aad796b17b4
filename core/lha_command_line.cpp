#include "core/lha_command_line.h"

#include <cctype>

#include "core/sjis.h"

namespace lha {

namespace {

// One switch group after '-': a letter (or "j"/"g" and a letter) followed by its digits.
void TakeSwitches(const std::string& word, Command* c) {
  for (size_t i = 1; i < word.size();) {
    std::string key(1, char(tolower(uint8_t(word[i++]))));
    if ((key == "j" || key == "g") && i < word.size()) key += char(tolower(uint8_t(word[i++])));
    int value = -1;
    while (i < word.size() && isdigit(uint8_t(word[i]))) value = (value < 0 ? 0 : value * 10) + (word[i++] - '0');
    if (key == "c") c->overwrite = value == 0 ? Overwrite::kWhenNewer : Overwrite::kAlways;
    if (key == "jn" && value != 0) c->overwrite = Overwrite::kNever;
    if (key == "x") c->withPaths = value != 0;
    // "-jf" asks for names without a root symbol; stored names never leave the destination
    // anyway, and their folders stay: a restore must bring back the tree it packed.
    if (key == "r") c->recurse = value != 0;
    if (key == "jm") c->method = value == 3 ? 6 : value == 4 ? 7 : 5;
    if (key == "h" && value >= 0 && value <= 2) c->headerLevel = value;
  }
}

// "-gb" runs into the rename argument that follows it without a blank.
bool IsRenameDirectorySwitch(const std::string& word) {
  return word.size() >= 3 && word[0] == '-' && tolower(uint8_t(word[1])) == 'g' && tolower(uint8_t(word[2])) == 'b';
}

bool EndsInBackslash(const std::string& word) {
  return !word.empty() && word.back() == '\\' && sjis::IsCharStart(word, word.size() - 1);
}

}  // namespace

std::vector<std::string> CommandWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); i += sjis::CharLen(line, i)) {
    const size_t n = sjis::CharLen(line, i);
    const char ch = line[i];
    if (n == 1 && ch == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (n == 1 && (ch == ' ' || ch == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.append(line, i, n);
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool ParseCommand(const std::string& line, Command* c) {
  *c = Command();
  const std::vector<std::string> words = CommandWords(line);
  bool expectDirectory = false;
  for (const std::string& w : words) {
    if (c->verb == 'n' && IsRenameDirectorySwitch(w)) {
      c->renameDirectory = true;
      if (w.size() > 3) c->files.push_back(w.substr(3));
    } else if (w.size() > 1 && w[0] == '-' && c->archive.empty()) {  // after the archive a name may start with '-'
      TakeSwitches(w, c);
    } else if (!c->verb) {
      c->verb = char(tolower(uint8_t(w[0])));
    } else if (c->archive.empty()) {
      c->archive = w;
      expectDirectory = true;
    } else if (expectDirectory && c->verb != 'n' && EndsInBackslash(w)) {
      c->directory = w;
      expectDirectory = false;
    } else {
      c->files.push_back(w);
      expectDirectory = false;
    }
  }
  return c->verb && !c->archive.empty();
}

}  // namespace lha
