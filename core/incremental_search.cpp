/*
 * Matches typed text against the names of a listing and moves the cursor. Type takes one byte at a
 * time, holds a double-byte lead byte until its trail byte comes, and hands whole characters to
 * Add, which appends them and searches with FindFrom and StartsWith. Start must run before typing,
 * as it clears the text and any held lead byte.
 */
#include "core/incremental_search.h"

#include "core/sjis.h"

namespace incremental_search {

bool StartsWith(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size()) return false;
  size_t i = 0;
  while (i < prefix.size()) {
    // A double-byte character is compared byte for byte; when the prefix ends right after its lead
    // byte, only that byte is checked.
    if (sjis::CharLen(name, i) == 2) {
      if (name[i] != prefix[i]) return false;
      if (i + 1 < prefix.size() && name[i + 1] != prefix[i + 1]) return false;
      i += 2;
    } else {
      if (sjis::ToUpperAscii(name[i]) != sjis::ToUpperAscii(prefix[i])) return false;
      ++i;
    }
  }
  return true;
}

void Search::Start() {
  on_ = true;
  length_ = 0;
  text_[0] = '\0';
  pendingLead_ = 0;
}

void Search::End() { on_ = false; }

size_t Search::FindFrom(const NameList& names, size_t start, bool backward) const {
  const size_t count = names.Count();
  if (count == 0) return 0;
  size_t index = start;
  for (size_t tried = 0; tried < count; ++tried) {
    // Indexes are 1-based: 0 wraps to the last name and count + 1 to the first, so with 5 names a
    // backward Tab from cursor 1 tries name 5 first.
    if (index < 1) index = count;
    if (index > count) index = 1;
    if (StartsWith(names.NamePart(index), Text())) return index;
    index = backward ? index - 1 : index + 1;
  }
  return 0;
}

Outcome Search::Type(const NameList& names, size_t* cursor, char c, bool backward) {
  // A lead byte followed by Backspace or Tab is dropped: it was never part of the text.
  const char lead = pendingLead_;
  pendingLead_ = 0;
  if (c == kBackspace) {
    if (length_ == 0) return Outcome::Beep;
    text_[--length_] = '\0';
    return Outcome::Changed;
  }
  if (c == kTab) {
    const size_t found = FindFrom(names, backward ? *cursor - 1 : *cursor + 1, backward);
    // When the current name is the only match, there is nowhere to move.
    if (found == 0 || found == *cursor) return Outcome::Beep;
    *cursor = found;
    return Outcome::Moved;
  }
  if (lead) {
    const char character[2] = {lead, c};
    return Add(names, cursor, std::string_view(character, 2));
  }
  if (sjis::IsLead(c)) {
    if (names.Count() < 2) return Outcome::Ignored;
    pendingLead_ = c;
    return Outcome::Pending;
  }
  return Add(names, cursor, std::string_view(&c, 1));
}

Outcome Search::Add(const NameList& names, size_t* cursor, std::string_view character) {
  // The text keeps room for its terminator: a character that would not fit is refused.
  if (length_ + character.size() >= kTextSize) return Outcome::Beep;
  if (names.Count() < 2) return Outcome::Ignored;
  if (length_ == 0 && character == " ") return Outcome::Ignored;
  const size_t before = length_;
  for (char b : character) text_[length_++] = b;
  text_[length_] = '\0';
  // The search starts at the cursor itself, so a name that still matches keeps the cursor there.
  const size_t found = FindFrom(names, *cursor, false);
  if (found == 0) {
    length_ = before;
    text_[length_] = '\0';
    return Outcome::Beep;
  }
  if (found == *cursor) return Outcome::Changed;
  *cursor = found;
  return Outcome::Moved;
}

}  // namespace incremental_search
