/*
 * Keeps an input history, newest entry first, with at most kMaxEntries entries and no two equal
 * without regard to case. The file holds one entry per line, oldest first, and Load and Save pass
 * it through the ConfigStore at path_.
 */
#include "core/history.h"

#include <algorithm>

#include "core/sjis.h"
#include "core/text_lines.h"

void HistoryList::Add(std::string_view text) {
  // Only the text before the first CR, LF or NUL is kept, and then it is cut to kMaxTextBytes on a
  // character boundary.
  text = text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3)));
  text = text.substr(0, sjis::CutLength(text, kMaxTextBytes));
  auto same = std::find_if(entries_.begin(), entries_.end(),
                           [text](const std::string& entry) { return sjis::EqualNoCase(entry, text); });
  // Removing the earlier case-insensitive match makes re-adding move the entry to the front with
  // the new spelling.
  if (same != entries_.end()) entries_.erase(same);
  entries_.emplace_front(text);
  if (entries_.size() > kMaxEntries) entries_.pop_back();
}

void HistoryList::ParseFile(std::string_view bytes) {
  Clear();
  text_lines::ForEach(bytes, [this](std::string_view line) { Add(line); });
}

std::string HistoryList::FormatFile() const {
  std::string out;
  // Written oldest first, so ParseFile, which adds each line in turn, rebuilds the same
  // newest-first order.
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    out += *entry;
    out += "\r\n";
  }
  return out;
}

bool HistoryList::Load(ConfigStore& store) {
  std::string bytes;
  // When the read fails, the current entries stay untouched.
  if (!store.ReadAll(path_, &bytes)) return false;
  ParseFile(bytes);
  return true;
}

bool HistoryList::Save(ConfigStore& store) const { return store.WriteAll(path_, FormatFile()); }
