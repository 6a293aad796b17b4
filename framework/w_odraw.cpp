/*
 * Implements owner-drawn items on an intrusive singly linked list. Each item registers with its
 * owner window through AddOwnerDraw and keeps a back pointer to the list it joined, so the first
 * of the item or the list to be destroyed unlinks the other. Dispatch reads the control type and
 * identifier from the message's structure, finds the matching item and calls its virtual handler.
 */
#include "framework/w_odraw.h"

#include "framework/w_assert.h"
#include "framework/w_gdi.h"
#include "framework/w_win.h"

W_OwnerDraw::W_OwnerDraw(W_Win* owner, UINT type) : controlType(type) {
  W_ASSERT(owner);
  if (owner) owner->AddOwnerDraw(this);
}

// An item that dies before its list unlinks itself, so the list never holds a dangling pointer.
W_OwnerDraw::~W_OwnerDraw() {
  if (list) list->Remove(this);
}

// The default handlers do nothing; a Compare result of 0 reports the two items as equal.
void W_OwnerDraw::Draw(W_ItemDc&, ULONG_PTR) {}
void W_OwnerDraw::Measure(SIZE*, ULONG_PTR) {}
int W_OwnerDraw::Compare(ULONG_PTR, ULONG_PTR) { return 0; }
void W_OwnerDraw::Delete(ULONG_PTR) {}

W_OwnerDrawList::~W_OwnerDrawList() {
  // The items belong to their creators; they only must not reach back into a dead list.
  for (W_OwnerDraw* item = head_; item; item = item->next) item->list = nullptr;
}

// Items are pushed at the head, so Find returns the newest item when two share a type and
// identifier.
void W_OwnerDrawList::Push(W_OwnerDraw* item) {
  if (!item) return;
  item->next = head_;
  item->list = this;
  head_ = item;
}

void W_OwnerDrawList::Remove(W_OwnerDraw* item) {
  // Walking links instead of nodes removes the head and inner items the same way; an item not in
  // the list is left untouched.
  for (W_OwnerDraw** link = &head_; *link; link = &(*link)->next) {
    if (*link == item) {
      *link = item->next;
      item->next = nullptr;
      item->list = nullptr;
      return;
    }
  }
}

W_OwnerDraw* W_OwnerDrawList::Find(UINT type, UINT id) const {
  for (W_OwnerDraw* item = head_; item; item = item->next)
    if (item->controlType == type && static_cast<UINT>(item->GetId()) == id) return item;
  return nullptr;
}

namespace {

// The item a message structure is meant for (every owner-draw structure starts with the same
// control type and identifier fields).
template <class Data>
W_OwnerDraw* Target(const W_OwnerDrawList& list, LPARAM lParam, Data*& data) {
  // A null lParam finds no item.
  data = reinterpret_cast<Data*>(lParam);
  return data ? list.Find(data->CtlType, data->CtlID) : nullptr;
}

}  // namespace

int W_OwnerDrawList::Dispatch(W_Msg& m) const {
  switch (m.message) {
    case WM_DRAWITEM: {
      DRAWITEMSTRUCT* data;
      W_OwnerDraw* item = Target(*this, m.lParam, data);
      if (!item) return 0;
      // The item DC's destructor undoes whatever Draw selected without releasing the system's DC.
      W_ItemDc dc(data);
      item->Draw(dc, data->itemData);
      m.result = TRUE;
      return 1;
    }
    case WM_MEASUREITEM: {
      MEASUREITEMSTRUCT* data;
      W_OwnerDraw* item = Target(*this, m.lParam, data);
      if (!item) return 0;
      // The current size is passed in, so Measure can keep either dimension or change it.
      SIZE size = {static_cast<LONG>(data->itemWidth), static_cast<LONG>(data->itemHeight)};
      item->Measure(&size, data->itemData);
      data->itemWidth = static_cast<UINT>(size.cx);
      data->itemHeight = static_cast<UINT>(size.cy);
      m.result = TRUE;
      return 1;
    }
    case WM_DELETEITEM: {
      DELETEITEMSTRUCT* data;
      W_OwnerDraw* item = Target(*this, m.lParam, data);
      if (!item) return 0;
      item->Delete(data->itemData);
      m.result = TRUE;
      return 1;
    }
    case WM_COMPAREITEM: {
      COMPAREITEMSTRUCT* data;
      W_OwnerDraw* item = Target(*this, m.lParam, data);
      if (!item) return 0;
      // The comparison result itself is the message result; W_DialogProcedure returns it directly
      // for WM_COMPAREITEM.
      m.result = item->Compare(data->itemData1, data->itemData2);
      return 1;
    }
    default:
      return 0;
  }
}
