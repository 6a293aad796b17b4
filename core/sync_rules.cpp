#include "core/sync_rules.h"

#include <cstdio>
#include <cstdlib>

#include "core/sjis.h"
#include "core/text_lines.h"

namespace sync_rules {

const char kHeader[] = "[TovakSynchronizeDir1.0]";

namespace {

std::string Cut(std::string_view s, size_t max) { return std::string(s.substr(0, sjis::CutLength(s, max))); }

// Paths compare with ASCII letters in any case, as the file system does.
std::string Key(std::string_view path) {
  std::string key(path);
  for (size_t i = 0; i < key.size(); i += sjis::CharLen(key, i))
    if (sjis::CharLen(key, i) == 1) key[i] = sjis::ToUpperAscii(key[i]);
  return key;
}

// path is top itself or lies below it; both are keys.
bool AtOrBelow(std::string_view path, std::string_view top) {
  // top is whole characters, so the byte after its copy in path starts a character.
  return path.size() >= top.size() && path.compare(0, top.size(), top) == 0 &&
         (path.size() == top.size() || path[top.size()] == '\\');
}

bool AtOrBelowAny(const std::string& key, const std::vector<std::string>& tops) {
  for (const std::string& top : tops)
    if (AtOrBelow(key, top)) return true;
  return false;
}

// The entries of a list by path, compared as the file system compares them (see Key), without
// a folded copy of every path: a comparison of two trees of many entries would spend more on
// those copies than on the comparison itself. The list must outlive the index unchanged.
class PathIndex {
 public:
  static constexpr size_t kNone = ~size_t(0);

  explicit PathIndex(const std::vector<TreeEntry>& list) : list_(list) {
    size_t size = 16;
    while (size < list.size() * 2) size *= 2;
    slots_.assign(size, 0);
    // The first of two entries that compare equal is the one found.
    for (size_t i = 0; i < list.size(); ++i) {
      const size_t slot = SlotOf(list[i].path);
      if (slots_[slot] == 0) slots_[slot] = i + 1;
    }
  }

  // The index of the entry at path, or kNone.
  size_t Find(std::string_view path) const {
    const size_t at = slots_[SlotOf(path)];
    return at == 0 ? kNone : at - 1;
  }

 private:
  // The slot holding path, or the empty one where it would go.
  size_t SlotOf(std::string_view path) const {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = FoldedHash(path) & mask;; slot = (slot + 1) & mask)
      if (slots_[slot] == 0 || sjis::EqualNoCase(list_[slots_[slot] - 1].path, path)) return slot;
  }

  static size_t FoldedHash(std::string_view path) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < path.size();) {
      const size_t length = sjis::CharLen(path, i);
      const char c = length == 1 ? sjis::ToUpperAscii(path[i]) : path[i];
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
      if (length == 2) hash = (hash ^ static_cast<unsigned char>(path[i + 1])) * 16777619u;
      i += length;
    }
    return hash;
  }

  const std::vector<TreeEntry>& list_;
  std::vector<size_t> slots_;  // index + 1 of an entry; 0 for an empty slot
};

void DropAtOrBelow(std::vector<TreeEntry>* list, const std::vector<std::string>& tops) {
  std::vector<TreeEntry> kept;
  for (TreeEntry& e : *list)
    if (!AtOrBelowAny(Key(e.path), tops)) kept.push_back(std::move(e));
  *list = std::move(kept);
}

}  // namespace

std::vector<Registration> ParseRegistrations(std::string_view bytes) {
  std::vector<Registration> entries;
  const std::vector<std::string_view> lines = text_lines::All(bytes);
  if (lines.empty() || lines[0] != kHeader) return entries;
  for (size_t i = 1; i + 1 < lines.size(); i += 4) {
    const std::string_view head = lines[i + 1];
    const size_t equals = head.rfind('=');
    if (equals == std::string_view::npos || head.empty() || equals < 1) break;
    Registration r;
    r.name = Cut(head.substr(1, equals >= 2 ? equals - 2 : 0), 260);
    const std::string numbers(head.substr(equals + 1));
    char* end = nullptr;
    r.mode = static_cast<uint32_t>(std::strtoul(numbers.c_str(), &end, 16));
    r.options = static_cast<uint32_t>(std::strtoul(end, nullptr, 16));
    r.dir1 = i + 2 < lines.size() ? Cut(lines[i + 2], 303) : std::string();
    r.dir2 = i + 3 < lines.size() ? Cut(lines[i + 3], 303) : std::string();
    entries.push_back(std::move(r));
  }
  return entries;
}

std::string FormatRegistrations(const std::vector<Registration>& entries) {
  std::string out = std::string(kHeader) + "\r\n";
  for (const Registration& r : entries) {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%x %x", static_cast<unsigned>(r.mode), static_cast<unsigned>(r.options));
    out += "\r\n[" + r.name + "]=" + numbers + "\r\n" + r.dir1 + "\r\n" + r.dir2 + "\r\n";
  }
  return out;
}

Compare CompareTrees(std::vector<TreeEntry>* a, std::vector<TreeEntry>* b, uint32_t mode, uint32_t options,
                     uint64_t toleranceTicks, std::string* clash) {
  const PathIndex byPath(*b);
  std::vector<bool> keepA(a->size(), true), keepB(b->size(), true);
  const bool overwrite = (options & kOverwriteAlways) != 0;
  for (size_t i = 0; i < a->size(); ++i) {
    const TreeEntry& x = (*a)[i];
    const size_t found = byPath.Find(x.path);
    if (found == PathIndex::kNone) continue;
    const TreeEntry& y = (*b)[found];
    if (x.directory != y.directory) {
      *clash = x.path;
      return Compare::kNameClash;
    }
    const bool equal = x.directory || (x.writeTime > y.writeTime ? x.writeTime - y.writeTime : y.writeTime - x.writeTime) <= toleranceTicks;
    if (equal) {
      keepA[i] = overwrite;
      keepB[found] = false;
    } else if (x.writeTime > y.writeTime) {
      keepB[found] = false;
    } else {
      keepA[i] = overwrite;
      keepB[found] = mode == kBothWays;
    }
  }
  std::vector<TreeEntry> na, nb;
  for (size_t i = 0; i < a->size(); ++i)
    if (keepA[i]) na.push_back(std::move((*a)[i]));
  for (size_t i = 0; i < b->size(); ++i)
    if (keepB[i]) nb.push_back(std::move((*b)[i]));
  *a = std::move(na);
  *b = std::move(nb);
  return Compare::kOk;
}

std::vector<std::string> SetAsideLinks(std::vector<TreeEntry>* a, std::vector<TreeEntry>* b) {
  std::vector<std::string> links, keys;
  for (const std::vector<TreeEntry>* list : {a, b})
    for (const TreeEntry& e : *list)
      if (e.link) {
        links.push_back(e.path);
        keys.push_back(Key(e.path));
      }
  // Most trees hold no link: the lists stay as they are, without a pass over every entry.
  if (keys.empty()) return links;
  DropAtOrBelow(a, keys);
  DropAtOrBelow(b, keys);
  return links;
}

bool HoldsAny(std::string_view directory, const std::vector<std::string>& paths) {
  const std::string top = Key(directory);
  for (const std::string& p : paths) {
    const std::string key = Key(p);
    if (key.size() > top.size() && AtOrBelow(key, top)) return true;
  }
  return false;
}

std::string RunReport(size_t failed, bool deletionsSkipped, const std::vector<std::string>& links) {
  constexpr size_t kLinksShown = 10;
  std::string text;
  if (failed > 0) {
    text = std::to_string(failed) + " 個のファイル・ディレクトリを同期できませんでした\n";
    if (deletionsSkipped) text += "同期先からの削除は行っていません\n";
  }
  if (!links.empty()) {
    if (!text.empty()) text += "\n";
    text += "リンク（ジャンクション・シンボリックリンク）は同期しません\n";
    for (size_t i = 0; i < links.size() && i < kLinksShown; ++i) text += "  " + links[i] + "\n";
    if (links.size() > kLinksShown) text += "  …\n";
  }
  return text;
}

std::string StoppedReport(size_t done, size_t left, bool deletionsSkipped) {
  std::string text = "同期を中止しました\n\n";
  text += std::to_string(done) + " 個のファイル・ディレクトリを同期しました\n";
  text += std::to_string(left) + " 個は同期していません\n";
  if (deletionsSkipped) text += "同期先からの削除は行っていません\n";
  return text;
}

}  // namespace sync_rules
