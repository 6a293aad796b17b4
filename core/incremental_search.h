// Incremental search over the names of a listing: the typed prefix, Backspace, Tab to the
// next or previous match, and the results that the window turns into cursor moves and beeps.
// The text lives in a fixed 262-byte buffer; a character that would not fit is refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace incremental_search {

// The names of a listing, 1-based.
class NameList {
 public:
  virtual ~NameList() = default;
  virtual size_t Count() const = 0;
  virtual std::string_view NamePart(size_t index) const = 0;
};

// Whether name starts with prefix: single-byte letters without regard to case, double-byte
// characters byte for byte.
bool StartsWith(std::string_view name, std::string_view prefix);

enum class Outcome {
  Ignored,    // nothing happened
  Changed,    // the text changed; the cursor stays
  Moved,      // the cursor moved to *cursor
  Beep,       // refused: the user hears a beep
  Pending,    // the lead byte of a double-byte character, waiting for its trail byte
};

constexpr size_t kTextSize = 262;
constexpr char kBackspace = '\b';
constexpr char kTab = '\t';

class Search {
 public:
  void Start();
  void End();
  bool IsOn() const { return on_; }
  std::string_view Text() const { return std::string_view(text_, length_); }

  // One typed byte. Backspace and Tab are handled here as well; backward is Shift with Tab.
  // cursor is the 1-based cursor index and is updated when the outcome is Moved. A lead byte
  // is held until its trail byte comes: the character is then taken or refused whole (a
  // refused lead byte must not leave its trail byte to be taken as a letter).
  Outcome Type(const NameList& names, size_t* cursor, char c, bool backward = false);

 private:
  // One whole character (1 or 2 bytes) added to the text, or refused.
  Outcome Add(const NameList& names, size_t* cursor, std::string_view character);

  // First match of the text searching from start in the given direction, wrapping around;
  // 0 when none.
  size_t FindFrom(const NameList& names, size_t start, bool backward) const;

  bool on_ = false;
  char text_[kTextSize] = {};
  size_t length_ = 0;
  char pendingLead_ = 0;  // 0: none
};

}  // namespace incremental_search
