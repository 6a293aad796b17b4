/*
 * Implements the device-context wrappers. Select records, per slot, the object the DC held before
 * the wrapper's first selection and the object the wrapper selected, and deletes an owned object
 * once another replaces it. Restore selects the recorded initial objects back and deletes the
 * owned ones. Each derived destructor calls Restore before it releases the DC, ends the paint or
 * deletes the DC. Clipping regions take their own path, because selecting a region copies it
 * instead of swapping handles. Text metrics are reread after each font change.
 */
#include "framework/w_gdi.h"

#include <cstdarg>
#include <cstdint>

#include "core/sjis.h"
#include "framework/w_assert.h"
#include "framework/w_msgbox.h"

namespace {

// Handles below this value are stock-object indexes.
constexpr uintptr_t kStockIndexLimit = 32;

// A solid brush that lives for one fill.
class SolidBrush {
 public:
  // CreateSolidBrush can fail; the destructor then has nothing to delete.
  explicit SolidBrush(COLORREF colour) : brush_(CreateSolidBrush(colour)) {}
  ~SolidBrush() {
    if (brush_) DeleteObject(brush_);
  }
  HBRUSH Handle() const { return brush_; }

 private:
  HBRUSH brush_;
};

}  // namespace

// W_PaintDc passes null here and reads the metrics itself once BeginPaint has given it a DC.
W_Dc::W_Dc(HDC dc) : hdc_(dc) {
  if (hdc_) ReadMetrics();
}

// For W_ItemDc, which has no destructor of its own, this is the only restore; for the other
// classes it finds nothing selected, because their destructors have already restored.
W_Dc::~W_Dc() { Restore(); }

void W_Dc::ReadMetrics() { GetTextMetricsA(hdc_, &metrics_); }

void W_Dc::DeleteOwned(HGDIOBJ object) {
  BOOL deleted = DeleteObject(object);
  W_ASSERT(deleted);
}

// Palettes need SelectPalette, and a newly selected palette has to be realised before it affects
// drawing.
HGDIOBJ W_Dc::SelectRaw(int slot, HGDIOBJ object) {
  if (slot == kPalette) {
    HPALETTE previous = SelectPalette(hdc_, static_cast<HPALETTE>(object), FALSE);
    if (previous) RealizePalette(hdc_);
    return previous;
  }
  return SelectObject(hdc_, object);
}

// SelectObject copies a region into the DC's clipping region and returns its complexity, not
// a previous handle; so the initial state kept for this slot is a copy of the clipping region
// (or none), and there is no previous object to compare.
int W_Dc::SelectClipRegion(HGDIOBJ region, bool owned) {
  SlotState& s = slots_[kRegion];
  if (!s.hasInitial) {
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 only when a clipping region exists, so a DC without one saves null, and
    // Restore's SelectClipRgn(null) removes clipping again.
    if (saved && GetClipRgn(hdc_, saved) != 1) {
      DeleteObject(saved);
      saved = nullptr;
    }
    s.initial = saved;
    s.hasInitial = true;
  }
  HGDIOBJ result = SelectObject(hdc_, region);
  W_ASSERT(result != nullptr && result != HGDI_ERROR);
  // The DC holds its own copy of the region, so the region replaced in this slot can be deleted at
  // once.
  if (s.current && s.owned && s.current != region) DeleteOwned(s.current);
  s.current = region;
  s.owned = owned;
  somethingSelected_ = true;
  return 1;
}

int W_Dc::Select(int slot, HGDIOBJ object, bool owned) {
  W_ASSERT(slot >= 0 && slot < kSlotCount);
  W_ASSERT(object);
  if (slot < 0 || slot >= kSlotCount || !object) return 0;
  // For example, a handle value of 7 becomes GetStockObject(7); stock objects must never be
  // deleted, so ownership is dropped.
  if (reinterpret_cast<uintptr_t>(object) < kStockIndexLimit) {
    object = GetStockObject(static_cast<int>(reinterpret_cast<uintptr_t>(object)));
    owned = false;
    W_ASSERT(object);
    if (!object) return 0;
  }
  if (slot == kRegion) return SelectClipRegion(object, owned);

  SlotState& s = slots_[slot];
  HGDIOBJ previous = SelectRaw(slot, object);
  W_ASSERT(previous);
  if (!previous) return 0;
  // A previous object other than the one the wrapper last selected means that something else
  // changed this slot behind the wrapper's back.
  if (s.current && previous != s.current) {
    char text[128];
    sjis::FormatBounded(text, sizeof text, "Graphic Device Error!\n\nError Object Code = %d\n\nExit ?",
                        slot);
    if (W_MessageBox(nullptr, text, "Error", MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
      W_ExitProcess(-1);
    SelectRaw(slot, previous);  // leave the DC as it was found
    // The new object has already been deselected by the line above, so an owned one can be
    // deleted.
    if (owned && object != previous) DeleteOwned(object);
    return 0;
  }
  // The replaced object was deselected by SelectRaw above, so deleting it here is allowed;
  // selecting the same object again keeps it.
  if (s.current && s.owned && s.current != object) DeleteOwned(s.current);
  s.current = object;
  s.owned = owned;
  // Only the first selection in a slot records the initial object, so Restore returns the DC to
  // its state before the wrapper touched it.
  if (!s.hasInitial) {
    s.initial = previous;
    s.hasInitial = true;
  }
  somethingSelected_ = true;
  return 1;
}

void W_Dc::Restore() {
  if (!somethingSelected_) return;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SlotState& s = slots_[slot];
    if (!s.hasInitial) continue;
    if (slot == kRegion) {
      // SelectClipRgn copies the saved region, so the saved region is deleted right after; a null
      // saved region clears clipping.
      SelectClipRgn(hdc_, static_cast<HRGN>(s.initial));
      if (s.initial) DeleteObject(s.initial);
    } else {
      SelectRaw(slot, s.initial);
    }
    // The owned object is deleted only after the initial object has replaced it in the DC.
    if (s.current && s.owned) DeleteOwned(s.current);
    // Clearing the slot lets a later Select record a fresh initial object.
    s = SlotState{};
  }
  somethingSelected_ = false;
}

// The twips height is turned into the DC's own units here, while the DC is briefly in
// MM_TWIPS: a font is realised with the mapping mode current when it is used, so a LOGFONT
// height in twips selected under MM_TWIPS would be read as pixels once the mode is restored.
int W_Dc::TwipsToLogicalHeight(int twips) {
  // Only the magnitude is converted; the sign is put back at the end, because LOGFONT reads a
  // negative height as character height and a positive one as cell height.
  POINT points[2] = {{0, 0}, {0, twips < 0 ? -twips : twips}};
  int previousMode = SetMapMode(hdc_, MM_TWIPS);
  LPtoDP(hdc_, points, 2);
  // A zero result means SetMapMode failed and the mode was never changed.
  if (previousMode) SetMapMode(hdc_, previousMode);
  DPtoLP(hdc_, points, 2);
  // Taking a difference cancels any origin. Example: 240 twips on a 96-dpi MM_TEXT screen map to
  // device y 0 and -16, since y runs upward in MM_TWIPS; the height is 16, returned as -16 when
  // twips was -240.
  int height = points[1].y - points[0].y;
  if (height < 0) height = -height;
  return twips < 0 ? -height : height;
}

bool W_Dc::SetFont(const char* faceName, int heightInTwips, int styleFlags) {
  LOGFONTA font = {};
  font.lfHeight = TwipsToLogicalHeight(heightInTwips);
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfItalic = (styleFlags & 1) ? TRUE : FALSE;
  font.lfUnderline = (styleFlags & 2) ? TRUE : FALSE;
  font.lfStrikeOut = (styleFlags & 4) ? TRUE : FALSE;
  font.lfWeight = (styleFlags & 8) ? FW_BOLD : FW_NORMAL;
  sjis::CopyBounded(font.lfFaceName, sizeof font.lfFaceName, faceName ? faceName : "");
  HFONT created = CreateFontIndirectA(&font);
  W_ASSERT(created);
  // The font is handed over as owned, so the previous font the wrapper selected is deleted.
  int selected = created ? Select(kFont, created, true) : 0;
  // The metrics are reread even when creation failed.
  ReadMetrics();
  return selected != 0;
}

void W_Dc::Draw3dBox(int left, int top, int right, int bottom, COLORREF light, COLORREF fill,
                     COLORREF dark) {
  RECT box = {left, top, right, bottom};
  SolidBrush brush(fill);
  FillRect(hdc_, &box, brush.Handle());
  // Each pen is owned; the second Select deletes the first pen, and the last pen stays until
  // Restore.
  if (!Select(kPen, CreatePen(PS_SOLID, 1, light), true)) return;
  // right and bottom are exclusive, as for FillRect; for the box 0,0,10,10 the light edge runs
  // from (0,9) to (0,0) to (9,0) and the dark edge from (9,0) to (9,9) to (0,9).
  MoveToEx(hdc_, left, bottom - 1, nullptr);
  LineTo(hdc_, left, top);
  LineTo(hdc_, right - 1, top);
  if (!Select(kPen, CreatePen(PS_SOLID, 1, dark), true)) return;
  MoveToEx(hdc_, right - 1, top, nullptr);
  LineTo(hdc_, right - 1, bottom - 1);
  LineTo(hdc_, left, bottom - 1);
}

void W_Dc::SetTabStops(int count, const int* stops, int origin) {
  // A negative count or null stops gives zero stops, which TabbedTextOut treats as the default
  // spacing.
  if (count < 0 || !stops) count = 0;
  if (count > kMaxTabStops) count = kMaxTabStops;
  for (int i = 0; i < count; ++i) tabStops_[i] = stops[i];
  tabCount_ = count;
  tabOrigin_ = origin;
}

size_t W_Dc::TabbedPrintf(int x, int y, const char* format, ...) {
  char text[kPrintfBufferSize];
  va_list args;
  va_start(args, format);
  size_t length = sjis::FormatBoundedV(text, sizeof text, format ? format : "", args);
  va_end(args);
  // The length comes from the formatter rather than from strlen, so the buffer's own limit holds.
  TabbedTextOutA(hdc_, x, y, text, static_cast<int>(length), tabCount_,
                 tabCount_ ? tabStops_ : nullptr, tabOrigin_);
  return length;
}

bool W_Dc::BlitBitmap(int x, int y, HBITMAP bitmap, DWORD rasterOp) {
  BITMAP info = {};
  // GetObject supplies the width and height of the blit.
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return false;
  // The bitmap is selected as not owned, so the W_MemDc destructor deselects it and leaves it to
  // the caller.
  W_MemDc source(hdc_, bitmap);
  return BitBlt(hdc_, x, y, info.bmWidth, info.bmHeight, source.Handle(), 0, 0, rasterOp) != 0;
}

W_WinDc::W_WinDc(HWND window) : W_Dc(GetDC(window)), window_(window) { W_ASSERT(hdc_); }

W_WinDc::~W_WinDc() {
  // Restore has to run while the DC is still valid, before ReleaseDC hands it back.
  Restore();
  if (!hdc_) return;
  int released = ReleaseDC(window_, hdc_);
  W_ASSERT(released);
}

// The base class gets null because the DC exists only after BeginPaint.
W_PaintDc::W_PaintDc(HWND window) : W_Dc(nullptr), window_(window), paint_() {
  hdc_ = BeginPaint(window, &paint_);
  W_ASSERT(hdc_);
  if (hdc_) ReadMetrics();
}

W_PaintDc::~W_PaintDc() {
  Restore();
  if (hdc_) EndPaint(window_, &paint_);
}

W_MemDc::W_MemDc(HDC compatibleWith, HBITMAP bitmap) : W_Dc(CreateCompatibleDC(compatibleWith)) {
  W_ASSERT(hdc_);
  if (!hdc_) return;
  // Copying the mapping mode makes logical coordinates mean the same thing in both DCs.
  if (compatibleWith) SetMapMode(hdc_, GetMapMode(compatibleWith));
  if (bitmap) Select(kBitmap, bitmap, false);
}

W_MemDc::~W_MemDc() {
  Restore();
  if (hdc_) DeleteDC(hdc_);
}

// A null item yields a null DC and an empty rectangle; the system's DC is restored by the base
// destructor but never released.
W_ItemDc::W_ItemDc(DRAWITEMSTRUCT* item)
    : W_Dc(item ? item->hDC : nullptr),
      rect_(item ? item->rcItem : RECT{}),
      action_(item ? item->itemAction : 0),
      state_(item ? item->itemState : 0) {
  W_ASSERT(item);
}

// The height is used as a LOGFONT height directly, without SetFont's conversion from twips.
HFONT W_CreateFixedFont(const char* faceName, int height, bool bold, bool underline) {
  LOGFONTA lf = {};
  lf.lfHeight = height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  sjis::CopyBounded(lf.lfFaceName, sizeof lf.lfFaceName, faceName ? faceName : "");
  return CreateFontIndirectA(&lf);
}

void W_FontMetrics(HWND window, HFONT font, int* lineHeight, int* charWidth) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRICA tm;
  // Both values are floored at 1, so a tmHeight of 0 yields 1.
  if (GetTextMetricsA(dc, &tm)) {
    *lineHeight = tm.tmHeight > 1 ? static_cast<int>(tm.tmHeight) : 1;
    *charWidth = tm.tmAveCharWidth > 1 ? static_cast<int>(tm.tmAveCharWidth) : 1;
  }
  // The previous font is selected back before ReleaseDC, so the caller's font is never left inside
  // the window's DC.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
}
