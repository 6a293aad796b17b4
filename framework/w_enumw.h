// Window enumeration: the top-level windows, or the children of a window, with their class
// names and texts, optionally only those of one class.
#pragma once
#include <windows.h>

#include <cstddef>

struct W_WinRecord {
  HWND hwnd;
  char className[128];
  char text[512];
  W_WinRecord* next;
};

// The records in enumeration order. The list owns them.
class W_WinList {
 public:
  W_WinList() = default;
  W_WinList(const W_WinList&) = delete;
  W_WinList& operator=(const W_WinList&) = delete;
  ~W_WinList();

  void Clear();
  bool Add(HWND hwnd, const char* className, const char* text);
  // Removes the records whose class name differs from className (regardless of case).
  void KeepClass(const char* className);
  W_WinRecord* First() const { return head_; }
  size_t Count() const;

 private:
  W_WinRecord* head_ = nullptr;
  W_WinRecord* tail_ = nullptr;
};

// Adds every child of parent (every top-level window for none) to list, keeping only the class
// classFilter when one is given. False for a null list.
bool EnumerateWindows(HWND parent, W_WinList* list, const char* classFilter = nullptr);
