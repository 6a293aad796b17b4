// Marks of a listing: toggling single entries and ranges, marking all or none, inverting,
// marking by a name test, and the mark order that operations take their targets in. Works on
// an abstract view of the listing so that the window's list and the tests share it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace list_marks {

// The listing as the mark commands see it; indexes are 1-based.
class MarkableList {
 public:
  virtual ~MarkableList() = default;
  virtual size_t Count() const = 0;
  // Not the parent entry and, in an archive listing, a real member.
  virtual bool IsMarkable(size_t index) const = 0;
  virtual bool IsDirectory(size_t index) const = 0;
  virtual double Size(size_t index) const = 0;
  virtual std::string_view NamePart(size_t index) const = 0;
  virtual uint32_t MarkSeq(size_t index) const = 0;
  virtual void SetMarkSeq(size_t index, uint32_t seq) = 0;
};

// Mark bookkeeping of one listing.
struct MarkBook {
  uint32_t markedCount = 0;
  double markedBytes = 0;
  uint32_t nextMark = 1;
};

// Toggles the mark of one entry; false when it cannot be marked (nothing changed).
bool ToggleMark(MarkableList& list, MarkBook& book, size_t index);
// Toggles the marks of from … to inclusive; nothing when from > to. Returns how many changed.
size_t MarkRange(MarkableList& list, MarkBook& book, size_t from, size_t to);
// Clears every mark and restarts the numbering.
void ClearMarks(MarkableList& list, MarkBook& book);
// When anything is marked, clears every mark; otherwise marks every markable entry in list
// order, directories only with markDirectories.
void MarkAllOrNone(MarkableList& list, MarkBook& book, bool markDirectories);
// Unmarks every marked entry and marks every markable unmarked one (directories only with
// markDirectories).
void InvertMarks(MarkableList& list, MarkBook& book, bool markDirectories);
// Marks every unmarked markable non-directory whose name part passes the test; nothing is
// unmarked. Returns how many were marked.
size_t MarkMatching(MarkableList& list, MarkBook& book,
                    const std::function<bool(std::string_view namePart)>& matches);

// Indexes of the marked entries in the order they were marked.
std::vector<size_t> MarkOrder(const MarkableList& list);

}  // namespace list_marks
