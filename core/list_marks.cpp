/*
 * Marks entries of a MarkableList and keeps a MarkBook in step with them: the marked count, the
 * bytes marked and the next sequence number. A nonzero MarkSeq is a mark, and its value records
 * the order of marking, which MarkOrder returns. Mark and Unmark are the only steps that change
 * the book entry by entry; ClearMarks resets it whole.
 */
#include "core/list_marks.h"

#include <algorithm>

namespace list_marks {

namespace {

void Mark(MarkableList& list, MarkBook& book, size_t index) {
  // Sequence numbers only rise, so an entry marked again is ordered after the entries marked
  // before it.
  list.SetMarkSeq(index, book.nextMark++);
  book.markedCount += 1;
  book.markedBytes += list.Size(index);
}

void Unmark(MarkableList& list, MarkBook& book, size_t index) {
  list.SetMarkSeq(index, 0);
  book.markedCount -= 1;
  // Subtracts Size(index) as it is now, so the total stays right only if the size has not changed
  // since the entry was marked.
  book.markedBytes -= list.Size(index);
}

bool MarkableUnder(const MarkableList& list, size_t index, bool markDirectories) {
  return list.IsMarkable(index) && (markDirectories || !list.IsDirectory(index));
}

}  // namespace

bool ToggleMark(MarkableList& list, MarkBook& book, size_t index) {
  if (index < 1 || index > list.Count()) return false;
  // An entry that is marked can always be unmarked. Marking checks IsMarkable but not the
  // directory setting.
  if (list.MarkSeq(index) != 0) {
    Unmark(list, book, index);
    return true;
  }
  if (!list.IsMarkable(index)) return false;
  Mark(list, book, index);
  return true;
}

size_t MarkRange(MarkableList& list, MarkBook& book, size_t from, size_t to) {
  size_t changed = 0;
  // A from of 0 starts at 1, and a to beyond Count() stops at the last entry. Each entry is
  // toggled, so entries already marked become unmarked, and the return is the number toggled.
  for (size_t i = std::max<size_t>(from, 1); i <= to && i <= list.Count(); ++i)
    if (ToggleMark(list, book, i)) ++changed;
  return changed;
}

void ClearMarks(MarkableList& list, MarkBook& book) {
  for (size_t i = 1; i <= list.Count(); ++i)
    if (list.MarkSeq(i) != 0) list.SetMarkSeq(i, 0);
  // Setting the book back to its defaults also restarts the sequence numbers, which is sound only
  // because every mark is cleared first.
  book = MarkBook();
}

void MarkAllOrNone(MarkableList& list, MarkBook& book, bool markDirectories) {
  // When any entry is marked, all marks are cleared. Otherwise every entry that may be marked
  // under markDirectories is marked.
  if (book.markedCount != 0) {
    ClearMarks(list, book);
    return;
  }
  for (size_t i = 1; i <= list.Count(); ++i)
    if (list.MarkSeq(i) == 0 && MarkableUnder(list, i, markDirectories)) Mark(list, book, i);
}

void InvertMarks(MarkableList& list, MarkBook& book, bool markDirectories) {
  for (size_t i = 1; i <= list.Count(); ++i) {
    if (list.MarkSeq(i) != 0)
      Unmark(list, book, i);
    else if (MarkableUnder(list, i, markDirectories))
      Mark(list, book, i);
  }
}

size_t MarkMatching(MarkableList& list, MarkBook& book,
                    const std::function<bool(std::string_view namePart)>& matches) {
  size_t marked = 0;
  for (size_t i = 1; i <= list.Count(); ++i) {
    // Only adds marks: entries already marked are skipped, and directories are never marked here.
    if (list.MarkSeq(i) != 0 || !MarkableUnder(list, i, false)) continue;
    if (!matches(list.NamePart(i))) continue;
    Mark(list, book, i);
    ++marked;
  }
  return marked;
}

std::vector<size_t> MarkOrder(const MarkableList& list) {
  std::vector<size_t> order;
  for (size_t i = 1; i <= list.Count(); ++i)
    if (list.MarkSeq(i) != 0) order.push_back(i);
  // Sorting by MarkSeq puts the marked indexes in the order they were marked.
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return list.MarkSeq(a) < list.MarkSeq(b); });
  return order;
}

}  // namespace list_marks
