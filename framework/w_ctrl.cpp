/*
 * Implements the control classes and the transfer of their state. Each control holds a pointer and
 * size into a dialog's transfer buffer: TransferOut copies the window's state into that field, and
 * TransferIn puts the field back into the window. Integers are stored as 1, 2 or 4 bytes, and
 * texts are bounded by the field size. The constructor either attaches to an existing dialog item
 * or fills the creation block for a later Create. List and combo boxes share one filler that
 * differs only in the messages it sends.
 */
#include "framework/w_ctrl.h"

#include <cstdint>
#include <cstring>

#include "core/sjis.h"
#include "framework/w_assert.h"
#include "framework/w_gdi.h"

// ---- W_Ctrl

W_Ctrl::W_Ctrl(W_Win* parent, int id, const char* className, DWORD style, const RECT* rect)
    : W_Win(className, parent, id) {
  W_CreateParams& cp = W_CreateBlock;
  cp.style |= style;
  // The rectangle replaces the block's values only when one is given.
  if (rect) {
    cp.left = rect->left;
    cp.top = rect->top;
    cp.right = rect->right;
    cp.bottom = rect->bottom;
  }
  if (parent && parent->hwnd) {
    // The object attaches at once only when the parent window exists and has an item with this
    // identifier; otherwise the window is left to Create.
    if (HWND item = GetDlgItem(parent->hwnd, id)) Attach(item);
  }
}

void W_Ctrl::SetTransfer(void* pointer, size_t size) {
  // A zero size clears the pointer, so a null or empty field makes every transfer do nothing.
  transfer = size ? pointer : nullptr;
  transferSize = transfer ? size : 0;
}

void W_Ctrl::TransferOut() {}
void W_Ctrl::TransferIn() {}

void W_Ctrl::StoreInt(long value) {
  if (!transfer) return;
  // A 1- or 2-byte field receives the value truncated to that width, any field of 4 or more bytes
  // receives 4 bytes, and a size of 3 writes nothing. -1 in a 1-byte field is stored as 0xFF, and
  // LoadInt reads it back as -1 because the load is signed.
  switch (transferSize) {
    case 1: *static_cast<int8_t*>(transfer) = static_cast<int8_t>(value); break;
    case 2: *static_cast<int16_t*>(transfer) = static_cast<int16_t>(value); break;
    default:
      if (transferSize >= 4) *static_cast<int32_t*>(transfer) = static_cast<int32_t>(value);
      break;
  }
}

namespace {

long LoadIntOfSize(const void* field, size_t size) {
  switch (size) {
    case 1: return *static_cast<const int8_t*>(field);
    case 2: return *static_cast<const int16_t*>(field);
    default: return size >= 4 ? *static_cast<const int32_t*>(field) : 0;
  }
}

}  // namespace

long W_Ctrl::LoadInt() const { return transfer ? LoadIntOfSize(transfer, transferSize) : 0; }

void W_Ctrl::StoreText() {
  if (!transfer || !hwnd) return;
  char text[kListTextSize * 4];
  // The buffer is 4096 bytes, so longer window text is cut there before the bounded copy trims it
  // to the field.
  GetWindowTextA(hwnd, text, sizeof text);
  sjis::CopyBounded(static_cast<char*>(transfer), transferSize, text);
}

// The field need not be terminated inside its size, so it is copied out bounded first.
void W_Ctrl::LoadText() {
  if (!transfer || !hwnd) return;
  char text[kListTextSize * 4];
  const char* field = static_cast<const char*>(transfer);
  // The length is limited to the field size but never more than 4095, so the copy always fits the
  // buffer with its terminator.
  size_t length = strnlen(field, transferSize < sizeof text ? transferSize : sizeof text - 1);
  sjis::CopyBounded(text, sizeof text, std::string_view(field, length));
  SetWindowTextA(hwnd, text);
}

// ---- W_Button

W_Button::W_Button(W_Win* parent, int id, DWORD style, const RECT* rect)
    : W_Ctrl(parent, id, "Button", style, rect) {}

int W_Button::GetCheck() const {
  return hwnd ? static_cast<int>(SendMessageA(hwnd, BM_GETCHECK, 0, 0)) : 0;
}

void W_Button::SetCheck(int state) {
  if (hwnd) SendMessageA(hwnd, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

void W_Button::TransferOut() { StoreInt(GetCheck()); }
void W_Button::TransferIn() {
  // Without a field the check state is left alone, rather than being reset by LoadInt's 0.
  if (transfer) SetCheck(static_cast<int>(LoadInt()));
}

// ---- W_RadioGroup

W_RadioGroup::W_RadioGroup(W_Win* parent, int id, int count, const RECT* rect)
    : W_Ctrl(parent, id, "Button", BS_GROUPBOX, rect), count_(count > 0 ? count : 0) {
  // A count of zero or less allocates no arrays; Get then returns -1 and Set does nothing.
  if (count_) {
    // Alloc zero-fills, so every slot starts with a null button and no ownership, which is how
    // FindButtons tells which slots are still unfound.
    buttons_ = static_cast<W_Button**>(W_TheApp.Alloc(sizeof(W_Button*) * count_));
    owned_ = static_cast<bool*>(W_TheApp.Alloc(sizeof(bool) * count_));
  }
  FindButtons();
}

W_RadioGroup::~W_RadioGroup() {
  for (int i = 0; buttons_ && owned_ && i < count_; ++i)
    if (owned_[i]) delete buttons_[i];
  if (buttons_) W_TheApp.Free(buttons_);
  if (owned_) W_TheApp.Free(owned_);
}

void W_RadioGroup::FindButtons() {
  HWND parent = hwnd ? GetParent(hwnd) : nullptr;
  // Without the group's window, its parent or the arrays, the slots stay empty, and Get and Set
  // then assert for each one.
  if (!parent || !buttons_ || !owned_) return;
  const int id = GetDlgCtrlID(hwnd);
  for (int i = 0; i < count_; ++i) {
    // Filled slots are skipped, so a repeated call looks only for what is still missing.
    if (buttons_[i]) continue;
    // Button i has identifier id + 1 + i: a group box 100 with count 3 uses 101, 102 and 103.
    HWND item = GetDlgItem(parent, id + 1 + i);
    if (!item) continue;
    W_Win* object = GetWin(item);
    if (!object) {
      W_Button* made = new W_Button(GetWin(parent), id + 1 + i);
      // When the parent has no object the constructor cannot attach, so the attach is done here.
      if (made && !made->hwnd) made->Attach(item);
      buttons_[i] = made;
      owned_[i] = made != nullptr;
    } else {
      // dynamic_cast leaves the slot null when the item's object is not a W_Button; such a slot is
      // not owned.
      buttons_[i] = dynamic_cast<W_Button*>(object);
    }
  }
}

int W_RadioGroup::Get() const {
  for (int i = 0; i < count_; ++i) {
    W_Button* button = buttons_ ? buttons_[i] : nullptr;
    W_ASSERT_TEXT(button, "butn");
    // The first checked button wins; any checked after it are not seen.
    if (button && button->GetCheck() == BST_CHECKED) return i;
  }
  return -1;
}

void W_RadioGroup::Set(int index) {
  for (int i = 0; i < count_; ++i) {
    W_Button* button = buttons_ ? buttons_[i] : nullptr;
    W_ASSERT_TEXT(button, "butn");
    // An index outside 0 to count - 1, such as -1, unchecks every button.
    if (button) button->SetCheck(i == index ? BST_CHECKED : BST_UNCHECKED);
  }
}

void W_RadioGroup::TransferOut() { StoreInt(Get()); }
void W_RadioGroup::TransferIn() {
  if (transfer) Set(static_cast<int>(LoadInt()));
}

// ---- W_Edit

W_Edit::W_Edit(W_Win* parent, int id, const char* allowed, DWORD style, const RECT* rect)
    : W_Ctrl(parent, id, "Edit", style | WS_BORDER | ES_AUTOHSCROLL, rect), allowed_(allowed) {}

namespace {

bool IsPrintable(unsigned char c) {
  return (c >= 0x20 && c < 0x7F) || c >= 0xA1 || sjis::IsLead(c);
}

}  // namespace

int W_Edit::OnKey(W_Msg& m) {
  // Returning 1 swallows the character and 0 lets the edit control take it; without an allowed set
  // every character passes.
  if (m.message != WM_CHAR || !allowed_) return 0;
  const unsigned char c = static_cast<unsigned char>(m.wParam);
  if (swallowTrail_) {
    // The second byte of a double-byte character whose first byte was refused.
    swallowTrail_ = false;
    return 1;
  }
  // Control characters such as backspace are not printable, so they always pass; a printable byte
  // passes only when it is in the allowed set.
  if (!IsPrintable(c) || std::strchr(allowed_, c)) return 0;
  // A refused lead byte arms the flag, so its trail byte, arriving as the next WM_CHAR, is
  // swallowed too without a second beep.
  swallowTrail_ = sjis::IsLead(c);
  MessageBeep(0);
  return 1;
}

void W_Edit::SetTransfer(void* pointer, size_t size) {
  W_Ctrl::SetTransfer(pointer, size);
  // Typing is limited to the field size less the terminator, so a 9-byte field takes 8 bytes; the
  // limit is set only when the window already exists.
  if (hwnd && transferSize > 1) SendMessageA(hwnd, EM_LIMITTEXT, transferSize - 1, 0);
}

void W_Edit::TransferOut() { StoreText(); }
void W_Edit::TransferIn() { LoadText(); }

// ---- list and combo boxes

namespace {

// The messages that differ between list boxes and combo boxes.
struct ListMessages {
  UINT reset, add, setData, select, getSelection;
};
constexpr ListMessages kListBoxMessages = {LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA,
                                           LB_SETCURSEL, LB_GETCURSEL};
constexpr ListMessages kComboBoxMessages = {CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA,
                                            CB_SETCURSEL, CB_GETCURSEL};

void FillList(HWND control, const ListMessages& messages, W_ListIterator& elements, int select,
              bool invalidate) {
  if (!control) return;
  // Redraw is turned off after the reset, so the additions don't repaint one by one, and turned
  // back on at the end.
  SendMessageA(control, messages.reset, 0, 0);
  SendMessageA(control, WM_SETREDRAW, FALSE, 0);
  char text[kListTextSize];
  for (bool more = elements.First(); more; more = elements.Next()) {
    // Clearing first and terminating after keeps the text valid even when an iterator writes
    // nothing or fills the whole buffer.
    text[0] = '\0';
    elements.Text(text, sizeof text);
    text[sizeof text - 1] = '\0';
    LRESULT index = SendMessageA(control, messages.add, 0, reinterpret_cast<LPARAM>(text));
    // The add returns the new index or a negative error code, so item data is set only for an
    // element that was added.
    if (index >= 0)
      SendMessageA(control, messages.setData, static_cast<WPARAM>(index), elements.ItemData());
  }
  // A select of -1 leaves no item selected.
  SendMessageA(control, messages.select, static_cast<WPARAM>(select), 0);
  if (invalidate) InvalidateRect(control, nullptr, TRUE);
  SendMessageA(control, WM_SETREDRAW, TRUE, 0);
}

}  // namespace

W_ListBox::W_ListBox(W_Win* parent, int id, DWORD style, const RECT* rect)
    : W_Ctrl(parent, id, "ListBox", style | WS_BORDER | WS_VSCROLL, rect) {}

void W_ListBox::Fill(W_ListIterator& elements, int select, bool invalidate) {
  FillList(hwnd, kListBoxMessages, elements, select, invalidate);
}

void W_ListBox::TransferOut() {
  // Stores the selected index, which is -1 when nothing is selected.
  if (hwnd) StoreInt(static_cast<long>(SendMessageA(hwnd, LB_GETCURSEL, 0, 0)));
}
void W_ListBox::TransferIn() {
  if (hwnd && transfer) SendMessageA(hwnd, LB_SETCURSEL, static_cast<WPARAM>(LoadInt()), 0);
}

W_ComboBox::W_ComboBox(W_Win* parent, int id, DWORD style, const RECT* rect)
    : W_Ctrl(parent, id, "ComboBox", style | WS_VSCROLL, rect) {}

void W_ComboBox::Fill(W_ListIterator& elements, int select, bool invalidate) {
  FillList(hwnd, kComboBoxMessages, elements, select, invalidate);
}

// A combo box transfers the text of its edit field, not the selected index.
void W_ComboBox::TransferOut() { StoreText(); }
void W_ComboBox::TransferIn() { LoadText(); }

// ---- W_ScrollBar

W_ScrollBar::W_ScrollBar(W_Win* parent, int id, int line, int page, DWORD style,
                         const RECT* rect)
    : W_Ctrl(parent, id, "ScrollBar", style, rect), lineStep(line), pageStep(page) {}

int W_ScrollBar::Position() const { return hwnd ? GetScrollPos(hwnd, SB_CTL) : 0; }

int W_ScrollBar::OnScroll(int code, int, int position) {
  if (!hwnd) return 0;
  // Moves from the current position: with a page step of 10 at position 50, SB_PAGEDOWN goes to
  // 60.
  int target = Position();
  switch (code) {
    case SB_LINEUP: target -= lineStep; break;
    case SB_LINEDOWN: target += lineStep; break;
    case SB_PAGEUP: target -= pageStep; break;
    case SB_PAGEDOWN: target += pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = position; break;
    // Other codes, such as SB_ENDSCROLL, count as handled but leave the position unchanged.
    default: return 1;
  }
  SetScrollPos(hwnd, SB_CTL, target, TRUE);
  return 1;
}

void W_ScrollBar::TransferOut() { StoreInt(Position()); }
void W_ScrollBar::TransferIn() {
  if (hwnd && transfer) SetScrollPos(hwnd, SB_CTL, static_cast<int>(LoadInt()), TRUE);
}

// ---- W_ColorBox

W_ColorBox::W_ColorBox(W_Win* parent, int id, COLORREF color, const RECT* rect)
    : W_Ctrl(parent, id, "Static", 0, rect), color_(color) {}

int W_ColorBox::OnPaint() {
  W_PaintDc dc(hwnd);
  RECT rect;
  GetClientRect(hwnd, &rect);
  // The frame is a 1-pixel black pen and the fill the stored colour, over the whole client
  // rectangle.
  dc.Select(W_Dc::kPen, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), true);
  dc.Select(W_Dc::kBrush, CreateSolidBrush(color_), true);
  Rectangle(dc.Handle(), rect.left, rect.top, rect.right, rect.bottom);
  return 1;
}

void W_ColorBox::SetColor(COLORREF color) {
  color_ = color;
  // Only invalidates; the box is repainted with the next WM_PAINT.
  if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
}

void W_ColorBox::TransferOut() {
  // The colour is copied as raw bytes, so the field need not be aligned; a field smaller than a
  // COLORREF is left untouched.
  if (transfer && transferSize >= sizeof(COLORREF)) std::memcpy(transfer, &color_, sizeof color_);
}
void W_ColorBox::TransferIn() {
  if (transfer && transferSize >= sizeof(COLORREF)) {
    COLORREF color;
    std::memcpy(&color, transfer, sizeof color);
    SetColor(color);
  }
}
