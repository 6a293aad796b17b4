/*
 * Compares member paths through keys: Normalised gives a path one separator throughout and drops
 * the ones at its end, Key also upper-cases single-byte letters, and ForEachKeyUpward yields a key
 * with every directory key above it. WithoutNested, PathsBelow and PathSet put keys into ordered
 * containers and look up each path's upward keys there, so the work grows with path depth rather
 * than with pairs of paths. Every scan steps over Shift-JIS characters whole through the sjis
 * helpers, so a trail byte equal to '\\' never counts as a separator.
 */
#include "core/archive_members.h"

#include <map>

#include "core/sjis.h"

namespace archive_members {

namespace {

// Only a separator byte that starts a character counts; in Shift-JIS 0x5C can also be the trail
// byte of a two-byte character.
bool IsSeparatorAt(std::string_view s, size_t i) {
  return i < s.size() && (s[i] == '\\' || s[i] == '/') && sjis::IsCharStart(s, i);
}

// Both paths with one separator character, for comparing.
std::string Normalised(std::string_view path) {
  // Every trailing separator goes, so "a\\" and "a\\\\" both become "a"; a leading separator
  // stays.
  std::string out = sjis::Replaced(path, '/', '\\');
  while (!out.empty() && out.back() == '\\' && sjis::IsCharStart(out, out.size() - 1)) out.pop_back();
  return out;
}

}  // namespace

std::string DiskPath(std::string_view member) {
  // Unlike Normalised, only one leading separator is removed and only one trailing separator
  // dropped.
  if (!member.empty() && (member[0] == '\\' || member[0] == '/')) member.remove_prefix(1);
  std::string out = sjis::Replaced(member, '/', '\\');
  if (!out.empty() && out.back() == '\\' && sjis::IsCharStart(out, out.size() - 1)) out.pop_back();
  return out;
}

bool IsSameOrBelow(std::string_view path, std::string_view above) {
  const std::string p = Normalised(path), a = Normalised(above);
  // An empty above, such as "\\" once normalised, matches no path.
  if (a.empty() || p.size() < a.size()) return false;
  if (!sjis::EqualNoCase(std::string_view(p).substr(0, a.size()), a)) return false;
  // The match must end at a character start: a lead byte must not pair with what follows.
  if (p.size() == a.size()) return true;
  // Example: "a\\b" is below "A/", but "ab" is not below "a", because the byte after the matched
  // prefix is no separator.
  return sjis::IsCharStart(p, a.size()) && IsSeparatorAt(p, a.size());
}

std::string Key(std::string_view path) {
  std::string key = Normalised(path);
  // Two-byte characters are stepped over whole and left unchanged; only single-byte ASCII letters
  // are upper-cased.
  for (size_t i = 0; i < key.size(); i += sjis::CharLen(key, i))
    if (sjis::CharLen(key, i) == 1) key[i] = sjis::ToUpperAscii(key[i]);
  return key;
}

namespace {

// Calls visit with each non-empty key a path lies at or below: its own key first, then the
// key of each directory above it up to the first component.
template <typename Visit>
void ForEachKeyUpward(const std::string& key, Visit visit) {
  // Example: "A\\B\\C" visits "A\\B\\C", "A\\B", then "A"; an empty key visits nothing.
  if (key.empty()) return;
  visit(std::string_view(key));
  std::vector<size_t> separators;
  for (size_t i = 0; i < key.size(); i += sjis::CharLen(key, i))
    if (key[i] == '\\') separators.push_back(i);
  // A separator at index 0 is skipped because the prefix before it is empty, so "\\A\\B" visits
  // only "\\A\\B" and "\\A".
  for (size_t n = separators.size(); n-- > 0;)
    if (separators[n] > 0) visit(std::string_view(key).substr(0, separators[n]));
}

}  // namespace

std::vector<std::string> WithoutNested(const std::vector<std::string>& paths) {
  // The first index of each key: of two equal paths the first stays, and a path goes when a
  // directory above it is chosen too.
  std::map<std::string, size_t, std::less<>> first;
  std::vector<std::string> keys;
  keys.reserve(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    keys.push_back(Key(paths[i]));
    // emplace keeps the index of the first path with each key; empty keys stay out of the map.
    if (!keys.back().empty()) first.emplace(keys.back(), i);
  }
  std::vector<std::string> kept;
  for (size_t i = 0; i < paths.size(); ++i) {
    bool nested = false, own = true;
    // A path whose key is empty visits no key and so is always kept.
    ForEachKeyUpward(keys[i], [&](std::string_view k) {
      const auto found = first.find(k);
      // For the path's own key only an earlier duplicate counts; for a key above it any chosen
      // path does. Example: "a", "a\\b", "A/" have keys "A", "A\\B", "A"; the second lies below
      // the first and the third repeats it, so only "a" is kept.
      if (found != first.end() && (own ? found->second < i : true)) nested = true;
      own = false;
    });
    if (!nested) kept.push_back(paths[i]);
  }
  return kept;
}

std::vector<std::vector<size_t>> PathsBelow(const std::vector<std::string_view>& aboves,
                                            const std::vector<std::string_view>& paths) {
  std::map<std::string, std::vector<size_t>, std::less<>> wanted;  // key -> the aboves with it
  for (size_t a = 0; a < aboves.size(); ++a) {
    std::string key = Key(aboves[a]);
    // Aboves with the same key share one entry and get the same indexes; an above whose key is
    // empty gets none.
    if (!key.empty()) wanted[std::move(key)].push_back(a);
  }
  std::vector<std::vector<size_t>> below(aboves.size());
  if (wanted.empty()) return below;
  for (size_t i = 0; i < paths.size(); ++i) {
    // Each path visits a key at most once, so an index is added at most once to each above, in
    // increasing order.
    ForEachKeyUpward(Key(paths[i]), [&](std::string_view k) {
      const auto found = wanted.find(k);
      if (found == wanted.end()) return;
      for (size_t a : found->second) below[a].push_back(i);
    });
  }
  return below;
}

PathSet::PathSet(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    std::string key = Key(p);
    // Empty keys are left out, so such a path counts as above nothing.
    if (!key.empty()) keys_.insert(std::move(key));
  }
}

bool PathSet::HoldsSameOrAbove(std::string_view path) const {
  if (keys_.empty()) return false;
  bool held = false;
  ForEachKeyUpward(Key(path), [&](std::string_view k) { held = held || keys_.count(k) != 0; });
  return held;
}

std::string NameList(const std::vector<std::string>& names, size_t budget) {
  std::string text;
  for (const std::string& name : names) {
    // Each name takes its length plus two quotes and a blank.
    const size_t piece = name.size() + 3;
    // Example with budget 64 and 10-character names: four pieces of 13 make 52, a fifth would
    // reach 65, so "..." follows. The "..." itself is not measured against budget.
    if (text.size() + piece >= budget) {
      text += "...";
      break;
    }
    text += '"';
    text += name;
    text += "\" ";
  }
  return text;
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const size_t sep = sjis::FindLastSeparator(path);
  const size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
  // The dot is looked for only in the last component, so with ".bak" both "dir.x\\file" and
  // "dir.x\\file.txt" become "dir.x\\file.bak".
  const size_t dot = sjis::FindLast(path.substr(nameStart), '.');
  std::string out(dot == std::string_view::npos ? path : path.substr(0, nameStart + dot));
  out += extension;
  return out;
}

bool OutputNames(std::string_view output, std::string_view diskPath) {
  const std::string wanted = Key(diskPath);
  // An empty disk path names nothing and matches no line.
  if (wanted.empty()) return false;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = sjis::Find(output, '\n', start);
    // The last line may have no newline; the '\r' of CRLF output is dropped next.
    if (end == std::string_view::npos) end = output.size();
    std::string_view line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Keying the line gives it the separators, case and ending of wanted, so "  extracting:
    // Dir/B.BIN" ends in "DIR\\B.BIN", the key of "dir\\b.bin".
    const std::string key = Key(line);
    if (key.size() >= wanted.size()) {
      const size_t at = key.size() - wanted.size();
      // The match counts only at the line's start or after a blank, tab or '\\' that is a whole
      // character, so neither a trail byte 0x5C nor a letter, as in "xb.bin", qualifies.
      const bool whole = at == 0 || (sjis::IsCharStart(key, at - 1) &&
                                     (key[at - 1] == ' ' || key[at - 1] == '\t' || key[at - 1] == '\\'));
      if (whole && sjis::IsCharStart(key, at) && key.compare(at, wanted.size(), wanted) == 0) return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace archive_members
