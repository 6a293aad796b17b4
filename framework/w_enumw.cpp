/*
 * Collects windows into a singly linked list that keeps both head and tail, so each Add appends in
 * constant time and records stay in enumeration order. EnumerateWindows passes the list through
 * the callback's LPARAM; the callback copies each class name and text bounded into a new record,
 * and KeepClass filters the list afterwards. Records are allocated with W_New and released with
 * W_Delete, in both Clear and KeepClass.
 */
#include "framework/w_enumw.h"

#include "core/sjis.h"
#include "framework/w_app.h"
#include "framework/w_assert.h"

W_WinList::~W_WinList() { Clear(); }

void W_WinList::Clear() {
  while (head_) {
    W_WinRecord* record = head_;
    head_ = record->next;
    W_Delete(record);
  }
  // An emptied list must not keep a tail pointing at a freed record.
  tail_ = nullptr;
}

bool W_WinList::Add(HWND hwnd, const char* className, const char* text) {
  W_WinRecord* record = W_New<W_WinRecord>();
  // When allocation fails, false is returned and the list is unchanged.
  if (!record) return false;
  record->hwnd = hwnd;
  sjis::CopyBounded(record->className, sizeof record->className, className ? className : "");
  sjis::CopyBounded(record->text, sizeof record->text, text ? text : "");
  (tail_ ? tail_->next : head_) = record;
  // The record is appended after the tail, or becomes the head when the list is empty.
  tail_ = record;
  return true;
}

void W_WinList::KeepClass(const char* className) {
  W_WinRecord* previous = nullptr;
  // One pass unlinks each mismatch; previous ends on the last record kept, which becomes the new
  // tail (null when none remain).
  for (W_WinRecord* record = head_; record;) {
    W_WinRecord* next = record->next;
    if (sjis::EqualNoCase(record->className, className)) {
      previous = record;
    } else {
      (previous ? previous->next : head_) = next;
      W_Delete(record);
    }
    record = next;
  }
  tail_ = previous;
}

size_t W_WinList::Count() const {
  size_t count = 0;
  for (W_WinRecord* record = head_; record; record = record->next) ++count;
  return count;
}

namespace {

// Longer class names and texts are cut to the buffers; returning TRUE keeps the enumeration going
// even when Add fails.
BOOL CALLBACK AddWindow(HWND hwnd, LPARAM list) {
  char className[128] = {};
  char text[512] = {};
  GetClassNameA(hwnd, className, sizeof className);
  GetWindowTextA(hwnd, text, sizeof text);
  reinterpret_cast<W_WinList*>(list)->Add(hwnd, className, text);
  return TRUE;
}

}  // namespace

bool EnumerateWindows(HWND parent, W_WinList* list, const char* classFilter) {
  W_ASSERT(list);
  if (!list) return false;
  // EnumChildWindows also reaches grandchildren, so every descendant of parent is listed.
  if (parent)
    EnumChildWindows(parent, AddWindow, reinterpret_cast<LPARAM>(list));
  else
    EnumWindows(AddWindow, reinterpret_cast<LPARAM>(list));
  // The filter runs after collection, comparing without regard to case.
  if (classFilter) list->KeepClass(classFilter);
  return true;
}
