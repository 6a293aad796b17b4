// Owner-drawn items: each item registers with its owner window (a frame or a dialog), which
// routes WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM and WM_COMPAREITEM to it.
#pragma once
#include <windows.h>

class W_Win;
class W_ItemDc;
class W_OwnerDrawList;
struct W_Msg;

class W_OwnerDraw {
 public:
  // Registers with the owner (an assertion failure when there is none).
  W_OwnerDraw(W_Win* owner, UINT controlType);
  virtual int GetId() = 0;
  virtual void Draw(W_ItemDc& dc, ULONG_PTR itemData);
  virtual void Measure(SIZE* size, ULONG_PTR itemData);
  virtual int Compare(ULONG_PTR itemData1, ULONG_PTR itemData2);
  virtual void Delete(ULONG_PTR itemData);
  virtual ~W_OwnerDraw();

  UINT controlType;
  W_OwnerDraw* next = nullptr;
  W_OwnerDrawList* list = nullptr;
};

// The items of one owner, newest first.
class W_OwnerDrawList {
 public:
  ~W_OwnerDrawList();
  void Push(W_OwnerDraw* item);
  void Remove(W_OwnerDraw* item);
  W_OwnerDraw* Find(UINT controlType, UINT id) const;
  // Routes an owner-draw message to its item; nonzero when an item took it.
  int Dispatch(W_Msg& m) const;

 private:
  W_OwnerDraw* head_ = nullptr;
};
