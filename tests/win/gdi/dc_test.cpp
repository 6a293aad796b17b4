/*
 * Tests the GDI wrappers on one memory DC per test. W_ItemDc borrows the DC of a DRAWITEMSTRUCT.
 * Each Select slot remembers the DC's initial object, deletes owned objects when they are replaced
 * or when the wrapper dies, and puts the initial object back. SetUp builds the DC with a 32x32
 * 24-bit DIB section and starts a BoxRecorder, and TearDown frees them in reverse order. Other
 * tests cover fonts sized in twips, tab-expanded printing, drawing helpers, and the memory, window
 * and paint DC wrappers.
 */
#include "framework/w_gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/box_recorder.h"

namespace {

// Select takes such a small value as a stock object index, so the stock pen becomes current and is
// not deleted even when owning is requested.
HGDIOBJ StockIndex(int index) { return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(index)); }

// A memory DC with a 24-bit bitmap that outlives the wrappers under test; W_ItemDc lends it to
// them without taking it over.
class DcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes_.emplace();
    hdc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = 32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    surface_ = CreateDIBSection(hdc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The previous bitmap is kept so TearDown can select it back before deleting the DIB, since
    // GDI does not delete a bitmap that is still selected.
    initialBitmap_ = SelectObject(hdc_, surface_);
    item_.hDC = hdc_;
    // ItemDcWrapsTheDrawItemRecord reads the rectangle, action and state back.
    item_.rcItem = {1, 2, 3, 4};
    item_.itemAction = ODA_DRAWENTIRE;
    item_.itemState = ODS_SELECTED;
  }
  void TearDown() override {
    SelectObject(hdc_, initialBitmap_);
    DeleteObject(surface_);
    DeleteDC(hdc_);
    boxes_.reset();
  }
  HGDIOBJ Current(UINT type) { return GetCurrentObject(hdc_, type); }

  HDC hdc_ = nullptr;
  HBITMAP surface_ = nullptr;
  HGDIOBJ initialBitmap_ = nullptr;
  DRAWITEMSTRUCT item_ = {};
  // Every box and exit request of a test; a test may start it again with another answer.
  std::optional<test_support::BoxRecorder> boxes_;
};

TEST_F(DcTest, ItemDcWrapsTheDrawItemRecord) {
  W_ItemDc dc(&item_);
  EXPECT_EQ(hdc_, dc.Handle());
  EXPECT_EQ(3, dc.Rect().right);
  EXPECT_EQ(UINT(ODA_DRAWENTIRE), dc.Action());
  EXPECT_EQ(UINT(ODS_SELECTED), dc.State());
}

TEST_F(DcTest, StockObjectsAreNeverDeleted) {
  HGDIOBJ initialPen = Current(OBJ_PEN);
  HPEN owned = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
  {
    W_ItemDc dc(&item_);
    ASSERT_TRUE(dc.Select(W_Dc::kPen, StockIndex(BLACK_PEN), true)) << "an index is never owned";
    EXPECT_EQ(GetStockObject(BLACK_PEN), Current(OBJ_PEN));
    ASSERT_TRUE(dc.Select(W_Dc::kPen, owned, true));
    EXPECT_EQ(owned, Current(OBJ_PEN));
  }
  // The stock pen must still exist, the owned pen must be gone, and the initial pen must be
  // current again.
  EXPECT_EQ(DWORD(OBJ_PEN), GetObjectType(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(0u, GetObjectType(owned)) << "the owned pen is deleted";
  EXPECT_EQ(initialPen, Current(OBJ_PEN));
  EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(DcTest, OwnedObjectsAreDeletedOnceAndInitialObjectsComeBack) {
  const UINT types[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_PAL};
  HGDIOBJ initial[4];
  for (int i = 0; i < 4; ++i) initial[i] = Current(types[i]);
  HPEN firstPen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  HPEN secondPen = CreatePen(PS_DASH, 1, RGB(8, 8, 8));
  HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
  HFONT font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  // A one-entry palette gives the palette slot an owned object to delete.
  LOGPALETTE palette = {0x300, 1, {{1, 2, 3, 0}}};
  HPALETTE pal = CreatePalette(&palette);
  {
    W_ItemDc dc(&item_);
    ASSERT_TRUE(dc.Select(W_Dc::kPen, firstPen, true));
    ASSERT_TRUE(dc.Select(W_Dc::kPen, secondPen, true));
    EXPECT_EQ(0u, GetObjectType(firstPen)) << "a replaced owned object is deleted at once";
    ASSERT_TRUE(dc.Select(W_Dc::kBrush, brush, true));
    // The stock font is selected without ownership, so it must survive the wrapper.
    ASSERT_TRUE(dc.Select(W_Dc::kFont, font, false));
    ASSERT_TRUE(dc.Select(W_Dc::kPalette, pal, true));
    EXPECT_TRUE(dc.SomethingSelected());
    EXPECT_EQ(pal, Current(OBJ_PAL));
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(initial[i], Current(types[i])) << types[i];
  EXPECT_EQ(0u, GetObjectType(secondPen));
  EXPECT_EQ(0u, GetObjectType(brush));
  EXPECT_EQ(0u, GetObjectType(pal));
  EXPECT_EQ(DWORD(OBJ_FONT), GetObjectType(font)) << "not owned, not deleted";
  EXPECT_TRUE(boxes_->boxes.empty()) << "a second DeleteObject would have failed an assertion";
}

TEST_F(DcTest, ClipRegionSlotRestoresTheInitialClipping) {
  HRGN region = CreateRectRgn(0, 0, 5, 5);
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  {
    W_ItemDc dc(&item_);
    ASSERT_TRUE(dc.Select(W_Dc::kRegion, region, true));
    EXPECT_EQ(1, GetClipRgn(hdc_, probe));
    // A second owned region replaces the first, which is deleted at once without an assertion box.
    ASSERT_TRUE(dc.Select(W_Dc::kRegion, CreateRectRgn(1, 1, 2, 2), true)) << "no false alarm";
    EXPECT_EQ(0u, GetObjectType(region));
  }
  EXPECT_EQ(0, GetClipRgn(hdc_, probe)) << "no clipping, as before";
  DeleteObject(probe);
  EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(DcTest, ObjectChangedBehindTheWrapperAsksToExit) {
  HPEN mine = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  HPEN foreign = CreatePen(PS_SOLID, 1, RGB(2, 2, 2));
  // Runs twice, rebuilding the recorder each time with the answer for the exit prompt: IDNO
  // records no exit code, while IDYES records -1.
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    boxes_.reset();
    boxes_.emplace(std::deque<int>{}, answer);
    HPEN next = CreatePen(PS_SOLID, 1, RGB(3, 3, 3));
    W_ItemDc dc(&item_);
    ASSERT_TRUE(dc.Select(W_Dc::kPen, mine, false));
    // Once the DC's current pen is no longer the one the wrapper selected, Select shows the error
    // box, returns 0, leaves both the DC and the wrapper unchanged, and deletes the refused owned
    // pen.
    SelectObject(hdc_, foreign);
    EXPECT_EQ(0, dc.Select(W_Dc::kPen, next, true));
    ASSERT_EQ(1u, boxes_->boxes.size());
    EXPECT_EQ("Graphic Device Error!\n\nError Object Code = 0\n\nExit ?", boxes_->boxes[0].text);
    EXPECT_EQ("Error", boxes_->boxes[0].caption);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONEXCLAMATION), boxes_->boxes[0].flags);
    EXPECT_EQ(foreign, Current(OBJ_PEN)) << "the DC is left as it was";
    EXPECT_EQ(mine, dc.Selected(W_Dc::kPen)) << "the wrapper is left as it was";
    EXPECT_EQ(answer == IDYES ? std::vector<int>{-1} : std::vector<int>{}, boxes_->exitCodes);
    EXPECT_EQ(0u, GetObjectType(next)) << "the refused owned pen is not leaked";
  }
  DeleteObject(mine);
  DeleteObject(foreign);
}

TEST_F(DcTest, NullObjectIsAnAssertionInTheGdiUnit) {
  W_ItemDc dc(&item_);
  // A null object makes Select return 0 and raise an assertion reported from w_gdi.cpp.
  EXPECT_EQ(0, dc.Select(W_Dc::kBrush, nullptr, false));
  ASSERT_FALSE(boxes_->boxes.empty());
  EXPECT_EQ("ASSERTION FAILURE", boxes_->boxes[0].caption);
  EXPECT_NE(std::string::npos, boxes_->boxes[0].text.find("w_gdi.cpp")) << boxes_->boxes[0].text;
}

TEST_F(DcTest, SetFontStyleBitsAndTwipsHeight) {
  // Style bits: 1 is italic, 2 underline, 4 strike-out and 8 bold, so 15 sets all four.
  struct Case { int style; bool italic, underline, strike; LONG weight; } cases[] = {
      {0, false, false, false, FW_NORMAL}, {1, true, false, false, FW_NORMAL},
      {2, false, true, false, FW_NORMAL},  {4, false, false, true, FW_NORMAL},
      {8, false, false, false, FW_BOLD},   {15, true, true, true, FW_BOLD},
  };
  // There are 1440 twips to an inch, so 240 twips is a sixth of an inch; at 96 pixels per inch
  // that gives 240 * 96 / 1440 = 16 pixels.
  int pixels = MulDiv(240, GetDeviceCaps(hdc_, LOGPIXELSY), 1440);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    W_ItemDc dc(&item_);
    ASSERT_TRUE(dc.SetFont("ＭＳ ゴシック", 240, c.style));
    const TEXTMETRICA& tm = dc.Metrics();
    EXPECT_EQ(c.italic, tm.tmItalic != 0);
    EXPECT_EQ(c.underline, tm.tmUnderlined != 0);
    EXPECT_EQ(c.strike, tm.tmStruckOut != 0);
    EXPECT_EQ(c.weight, tm.tmWeight);
    EXPECT_NEAR(pixels, tm.tmHeight, 1) << "240 twips in the DC's own units";
    EXPECT_EQ(MM_TEXT, GetMapMode(hdc_)) << "the mapping mode comes back";
    SIZE extent;
    // Measuring through the raw DC checks that the selected font has the size that SetFont
    // reported.
    GetTextExtentPoint32A(hdc_, "M", 1, &extent);
    EXPECT_NEAR(pixels, extent.cy, 1) << "the font keeps its size when used";
  }
  EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(DcTest, TabbedPrintfCutsAnOverlongTextOnACharacterBoundary) {
  std::string longText;
  // 1500 double-byte characters make 3000 bytes, more than the buffer holds, so the printed length
  // is cut one byte short to keep the last character whole.
  for (int i = 0; i < 1500; ++i) longText += "表";
  W_ItemDc dc(&item_);
  const int stops[] = {40, 80};
  dc.SetTabStops(2, stops, 0);
  EXPECT_EQ(W_Dc::kPrintfBufferSize - 2, dc.TabbedPrintf(0, 0, "%s", longText.c_str()))
      << "2047 bytes would split the last double-byte character";
  // The length counts "42" (2), a tab (1), the double-byte character (2), a tab (1) and "x" (1),
  // for 7 bytes.
  EXPECT_EQ(7u, dc.TabbedPrintf(0, 0, "%d\t%s", 42, "表\tx"));
}

TEST_F(DcTest, Draw3dBoxEdgesAndFill) {
  const COLORREF light = RGB(255, 255, 255), fill = RGB(0, 0, 255), dark = RGB(0, 0, 0);
  HGDIOBJ initialPen = Current(OBJ_PEN);
  {
    W_ItemDc dc(&item_);
    // The box spans 2 to 12, with light left and top edges, dark right and bottom edges at 11, and
    // fill inside.
    dc.Draw3dBox(2, 2, 12, 12, light, fill, dark);
  }
  struct Pixel { int x, y; COLORREF colour; } pixels[] = {
      {2, 6, light}, {6, 2, light}, {11, 6, dark}, {6, 11, dark}, {6, 6, fill}, {12, 12, RGB(0, 0, 0)},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(p.colour, GetPixel(hdc_, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(initialPen, Current(OBJ_PEN));
  EXPECT_TRUE(boxes_->boxes.empty());
}

TEST_F(DcTest, BlitBitmapCopiesTheWholeBitmap) {
  RECT all = {0, 0, 32, 32};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(hdc_, &all, blue);
  DeleteObject(blue);
  HBITMAP red = CreateCompatibleBitmap(hdc_, 4, 3);
  {
    // W_MemDc selects red into a DC compatible with hdc_; at scope end it gives the bitmap back
    // without deleting it.
    W_MemDc paint(hdc_, red);
    RECT r = {0, 0, 4, 3};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(paint.Handle(), &r, brush);
    DeleteObject(brush);
  }
  {
    W_ItemDc dc(&item_);
    // The 4x3 bitmap placed at 2,2 covers x 2 to 5 and y 2 to 4, so 6,2 and 2,5 stay blue.
    ASSERT_TRUE(dc.BlitBitmap(2, 2, red, SRCCOPY));
  }
  struct Pixel { int x, y; COLORREF colour; } pixels[] = {
      {2, 2, RGB(255, 0, 0)}, {5, 4, RGB(255, 0, 0)}, {6, 2, RGB(0, 0, 255)}, {2, 5, RGB(0, 0, 255)},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(p.colour, GetPixel(hdc_, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(DWORD(OBJ_BITMAP), GetObjectType(red)) << "the memory DC does not own the bitmap";
  DeleteObject(red);
}

TEST_F(DcTest, MemDcTakesTheMappingModeAndWindowDcReleases) {
  SetMapMode(hdc_, MM_TWIPS);
  {
    // The memory DC copies the mapping mode of the DC it was made from.
    W_MemDc mem(hdc_);
    EXPECT_EQ(MM_TWIPS, GetMapMode(mem.Handle()));
  }
  SetMapMode(hdc_, MM_TEXT);
  HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 4, 4));
  {
    // W_WinDc gets the window's DC, deletes the owned pen at scope end and releases the DC; a
    // failed ReleaseDC would show a box.
    W_WinDc dc(window);
    ASSERT_TRUE(dc.Handle());
    ASSERT_TRUE(dc.Select(W_Dc::kPen, pen, true));
  }
  EXPECT_EQ(0u, GetObjectType(pen));
  DestroyWindow(window);
  EXPECT_TRUE(boxes_->boxes.empty()) << "ReleaseDC succeeded";
}

HBRUSH g_paintBrush = nullptr;
RECT g_paintRect = {};

// The brush handle is kept in a global only so the test can check afterwards that the paint DC
// deleted it.
LRESULT CALLBACK PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  W_PaintDc dc(window);
  g_paintBrush = CreateSolidBrush(RGB(5, 5, 5));
  dc.Select(W_Dc::kBrush, g_paintBrush, true);
  g_paintRect = dc.Paint().rcPaint;
  return 0;
}

TEST_F(DcTest, PaintDcValidatesTheWindowAndDeletesWhatItOwns) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = PaintingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "TovakPaintDcTest";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("TovakPaintDcTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
  ASSERT_TRUE(window);
  g_paintBrush = nullptr;
  // UpdateWindow sends WM_PAINT straight to the procedure, so the globals are set when it returns,
  // and the paint rectangle spans the full 40-pixel width.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  ASSERT_TRUE(g_paintBrush) << "WM_PAINT came";
  EXPECT_EQ(40, g_paintRect.right);
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "EndPaint validated the window";
  EXPECT_EQ(0u, GetObjectType(g_paintBrush));
  DestroyWindow(window);
  EXPECT_TRUE(boxes_->boxes.empty());
}

}  // namespace
