/*
 * Drives the file information window through its public calls and real window messages, and checks
 * what it shows. Each test sets the layout and switches in settings_, then Make builds the window
 * on a ListHost and sizes it to the window's own height. SetDriveInfo, SetEntry and SetWildcard
 * fill the fields. The tests read them back through Fields, Gauges, ClockFaceRect and SymbolRect,
 * or by sampling drawn pixels. Clicks and drags go in as mouse messages, and the notifications
 * they raise are looked up in the host's list after pumping. TearDown deletes whatever window is
 * left in info_, so tests that build several windows set it to null after each delete.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/info_text.h"
#include "core/settings_table.h"
#include "filer/list/clock_face_draw.h"
#include "filer/list/info_window.h"
#include "tests/shared/screenshot.h"
#include "tests/support/list_host.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"

namespace {

class InfoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplySettingsDefaults(SettingsKeyTable(), &settings_);
    // The clock and the memory and battery line stay off unless a test turns them on, so each test
    // starts from the same set of fields.
    settings_.InfoWatch = 0;
    settings_.InfoMemBat = 0;
    host_ = new test_support::ListHost(900, 200);
  }
  void TearDown() override {
    delete info_;
    delete host_;
  }
  FileInfoWin* Make() {
    // Built from settings_ as it is at this moment, so tests change settings_ before calling Make.
    info_ = new FileInfoWin(host_, 515, settings_);
    EXPECT_TRUE(info_->Create());
    // The hidden layout reports a height of 0, and max keeps the window at least one pixel tall.
    MoveWindow(info_->hwnd, 0, 0, 900, std::max(info_->Height(), 1), TRUE);
    return info_;
  }
  // The text of the field that holds needle, or empty.
  std::string FieldWith(const std::string& needle) {
    // A substring match, so callers can look for padded text such as " *.*         " without
    // knowing the field's full width; the first matching field wins.
    for (const auto& f : info_->Fields())
      if (f.text.find(needle) != std::string::npos) return f.text;
    return std::string();
  }
  bool Shows(const std::string& text) { return !FieldWith(text).empty(); }
  static ListingSummary Summary() {
    ListingSummary s;
    s.directory = "T:\\表\\work";
    s.fileCount = 12;
    s.totalBytes = 1234567;
    s.markedCount = 3;
    s.markedBytes = 2048;
    // Sizes in bytes: 400 kB total and 300 kB free, so 100 kB, or 25 %, is used; the expectations
    // below rest on these figures.
    s.diskTotal = 400.0 * 1024;
    s.diskFree = 300.0 * 1024;
    return s;
  }
  Settings settings_{};
  test_support::ListHost* host_ = nullptr;
  FileInfoWin* info_ = nullptr;
};

TEST_F(InfoWindowTest, FullLayoutShowsTheListingTheEntryAndTheDisk) {
  settings_.InfoWinType = 0;
  Make();
  // Reads the class name from the system, so the check covers the class the window was really
  // registered with.
  EXPECT_EQ("FileInfoWin", [&] {
    char name[64] = {};
    GetClassNameA(info_->hwnd, name, sizeof name);
    return std::string(name);
  }());
  info_->SetDriveInfo(Summary());
  FileEntry e;
  e.SetName("readme.txt");
  e.size = 1234567;
  e.attributes = AttrArchive;
  e.writeTimeSys.year = 2024;
  e.writeTimeSys.month = 2;
  e.writeTimeSys.day = 9;
  e.writeTimeSys.hour = 7;
  e.writeTimeSys.minute = 5;
  e.writeTimeSys.second = 3;
  info_->SetEntry(&e);
  EXPECT_TRUE(Shows("T:\\表\\work"));
  EXPECT_TRUE(Shows(" *.*         "));
  EXPECT_TRUE(Shows(" <No.VolumeLabel>"));
  EXPECT_TRUE(Shows("readme.txt"));
  // The size is right-aligned with commas: 1234567 becomes "1,234,567" behind four spaces.
  EXPECT_TRUE(Shows("    1,234,567 ----- --"));
  EXPECT_TRUE(Shows("---A"));
  // Hour 7 is shown as " 7" with no leading zero, and the seconds carry three decimal places.
  EXPECT_TRUE(Shows("2024-02-09  7:05:03.000"));
  EXPECT_TRUE(Shows("    1,234,567/  12Files"));
  EXPECT_TRUE(Shows("        2,048/   3Files"));
  // Disk sizes are shown in kB: 400.0 * 1024 bytes gives 400kB and 300.0 * 1024 gives 300kB.
  EXPECT_TRUE(Shows("        400kB"));
  EXPECT_TRUE(Shows("        300kB"));
  // (400 - 300) / 400 = 25 % of the disk used.
  EXPECT_TRUE(Shows(" 25%"));
  // Called after SetDriveInfo, it replaces the wildcard field of the listing already shown.
  info_->SetWildcard("*.c");
  EXPECT_TRUE(Shows(" *.c         "));
}

TEST_F(InfoWindowTest, CompactAndHiddenLayouts) {
  settings_.InfoWinType = 1;
  Make();
  info_->SetDriveInfo(Summary());
  // The compact layout shows 2048 marked bytes as 2kB and has no "Files :" line.
  EXPECT_TRUE(Shows(" [Marked:   3=        2kB] "));
  EXPECT_TRUE(Shows("  Free:      300kB"));
  EXPECT_FALSE(Shows("Files :"));
  delete info_;
  settings_.InfoWinType = 2;
  Make();
  // The hidden layout takes no height and builds no fields.
  EXPECT_EQ(0, info_->Height());
  EXPECT_TRUE(info_->Fields().empty());
}

TEST_F(InfoWindowTest, ClockShowsTheDayAndTime) {
  settings_.InfoWinType = 0;
  settings_.InfoWatch = 1;
  Make();
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_TRUE(Shows(info_text::DateText(now.wYear, now.wMonth, now.wDay)));
  const std::string days = "SuMoTuWeThFrSa";
  // Two letters per day, starting with Sunday at index 0: wDayOfWeek 3 takes substr(6, 2), which
  // is "We".
  EXPECT_TRUE(Shows(days.substr(now.wDayOfWeek * 2, 2))) << "the clock line starts with the day";
}

// The analog face sits below the date and time in the full layout, with both switches on.
TEST_F(InfoWindowTest, AnalogFaceHasItsPlaceOnlyWithBothClockSwitchesInTheFullLayout) {
  struct Case {
    int layout, watch, analog;
    bool shown;
  };
  // Only the first case, the full layout with both switches on, expects a face; each of the other
  // cases drops one of the three conditions.
  const Case cases[] = {{0, 1, 1, true}, {0, 1, 0, false}, {0, 0, 1, false}, {1, 1, 1, false}};
  for (const Case& c : cases) {
    settings_.InfoWinType = c.layout;
    settings_.InfoWatch = c.watch;
    settings_.InfoAWatch = c.analog;
    Make();
    const RECT face = info_->ClockFaceRect();
    // A face with positive width counts as placed; an empty rect means the layout gave it no room.
    EXPECT_EQ(c.shown, face.right > face.left) << c.layout << c.watch << c.analog;
    if (c.shown) {
      RECT client;
      GetClientRect(info_->hwnd, &client);
      EXPECT_LE(face.bottom, client.bottom) << "the face fits the full layout's height";
      EXPECT_LE(face.right, client.right);
      for (const auto& f : info_->Fields()) {
        RECT overlap;
        // IntersectRect returns nonzero when the two rects share any pixel.
        EXPECT_FALSE(IntersectRect(&overlap, &face, &f.rect)) << "the face covers the field " << f.text;
      }
    }
    delete info_;
    info_ = nullptr;
  }
}

// At 3:00:00 the hour hand points right and the minute and second hands up; the left half
// below the centre holds nothing but the circle and the hour marks.
TEST_F(InfoWindowTest, AnalogFaceDrawsTheHandsOfTheTime) {
  // Draws into a 64 by 64 memory bitmap, so the check needs no window and reads no screen
  // contents.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all = {0, 0, 64, 64};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const COLORREF red = RGB(255, 0, 0);
  // Red on a white background, so each sample below is a plain colour test.
  DrawClockFace(dc, RECT{0, 0, 61, 61}, 15, 0, 0, red);
  // With radius 29, the samples lie radius / 3 = 9, radius * 8 / 10 = 23, radius * 7 / 10 = 20 and
  // radius / 2 = 14 pixels from the centre at (30, 30).
  const int centre = 30, radius = 29;
  auto is = [&](int x, int y) { return GetPixel(dc, x, y) == red; };
  EXPECT_TRUE(is(centre, centre));
  EXPECT_TRUE(is(centre + radius / 3, centre)) << "hour hand to three";
  // 23 pixels to the right lies past the hour hand's tip but still inside the circle.
  EXPECT_FALSE(is(centre + radius * 8 / 10, centre)) << "the hour hand is the short one";
  EXPECT_TRUE(is(centre, centre - radius * 7 / 10)) << "minute hand to twelve";
  EXPECT_FALSE(is(centre - radius / 2, centre)) << "nothing points to nine";
  EXPECT_FALSE(is(centre, centre + radius / 2)) << "nothing points to six";
  // (30, 59) and (1, 30) lie on the circle, at six and at nine.
  EXPECT_TRUE(is(centre, centre + radius)) << "the circle";
  EXPECT_TRUE(is(centre - radius, centre)) << "the circle";
  // The old bitmap goes back into the DC first, because a bitmap still selected into a DC must not
  // be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// A double-click on the directory asks the main window to change it.
TEST_F(InfoWindowTest, DoubleClickRunsTheFieldsCommand) {
  settings_.InfoWinType = 0;
  Make();
  info_->SetDriveInfo(Summary());
  for (const auto& f : info_->Fields()) {
    // Only the field whose text is the whole directory gets the double-click, at its centre.
    if (f.text != "T:\\表\\work") continue;
    const int x = (f.rect.left + f.rect.right) / 2, y = (f.rect.top + f.rect.bottom) / 2;
    SendMessageA(info_->hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  }
  // The window may post its request, so queued messages are handled before the host's list is
  // read.
  test_support::Pump();
  // 0xB601 only has to be among the host's notifications; any other entries are ignored.
  EXPECT_NE(host_->notifications.end(), std::find(host_->notifications.begin(), host_->notifications.end(), 0xB601));
}

// Dragging over a field selects whole characters; the menu on release copies them.
TEST_F(InfoWindowTest, DraggedTextIsCopiedFromTheMenu) {
  settings_.InfoWinType = 0;
  Make();
  info_->SetDriveInfo(Summary());
  RECT dir = {}, label = {};
  for (const auto& f : info_->Fields()) {
    if (f.text == "T:\\表\\work") dir = f.rect;
    if (f.text == "Dir ") label = f.rect;
  }
  // "Dir " has four characters, so a quarter of its width is one character cell; the drag assumes
  // the directory text uses the same cell width.
  const int cell = (label.right - label.left) / 4;
  ASSERT_GT(cell, 0);
  const int y = (dir.top + dir.bottom) / 2;
  SendMessageA(info_->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(dir.left + 1, y));
  // The pointer stops one pixel into the fifth cell from the directory's left edge; if 表 takes two
  // cells after "T:\", that is its right half.
  SendMessageA(info_->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(dir.left + 4 * cell + 1, y));
  EXPECT_EQ("T:\\表", info_->SelectedText()) << "the double-byte character is taken whole";
  // Emptied first, so that only text copied by the menu can end the wait below.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  test_support::ModalScript script;
  // While the pop-up menu runs modally, the script presses Down and Return in it to pick the item
  // the Down key reaches.
  script.Then([&] {
    HWND menu = test_support::FindMenuWindow();
    if (!menu) return false;
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    return PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0) != 0;
  });
  // The button release opens the menu; Run returns false if the script's steps do not all succeed
  // in time.
  ASSERT_TRUE(script.Run([&] { SendMessageA(info_->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(dir.left + 4 * cell + 1, y)); }));
  std::string copied;
  // Polls until the clipboard holds non-empty text, since the copy can land after the menu has
  // closed.
  ASSERT_TRUE(test_support::WaitFor([&] {
    if (!OpenClipboard(nullptr)) return false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      if (const char* text = static_cast<const char*>(GlobalLock(data))) copied = text;
      GlobalUnlock(data);
    }
    CloseClipboard();
    return !copied.empty();
  }));
  EXPECT_EQ("T:\\表", copied);
}

// Totals of tens of terabytes and disks of several terabytes: every number shows whole, the
// Files and Marked lines and the Total and Free lines stay aligned, and no two fields or a
// field and a gauge share pixels.
TEST_F(InfoWindowTest, LargeNumbersShowWholeAndTheLayoutHolds) {
  settings_.InfoWinType = 0;
  settings_.InfoMemBat = 1;
  Make();
  // Wider than Make's 900 pixels at the same height, so the long numbers have room.
  MoveWindow(info_->hwnd, 0, 0, 1400, info_->Height(), TRUE);
  ListingSummary big = Summary();
  big.totalBytes = 12345678901234.0;
  big.fileCount = 123456;
  big.markedBytes = 10e9;
  // 4 TiB in bytes divided by 1024 gives 4,294,967,296kB, and 1.5 TiB gives 1,610,612,736kB.
  big.diskTotal = 4.0 * 1024 * 1024 * 1024 * 1024;
  big.diskFree = 1.5 * 1024 * 1024 * 1024 * 1024;
  info_->SetDriveInfo(big);
  FileEntry e;
  e.SetName("disk.img");
  e.size = 123456789012345.0;
  info_->SetEntry(&e);
  EXPECT_EQ("12,345,678,901,234/123456Files", FieldWith("/123456Files"));
  // 10e9 is 10,000,000,000; four spaces pad it to the 18 characters of 12,345,678,901,234.
  EXPECT_EQ("    10,000,000,000/   3Files", FieldWith("/   3Files")) << "as wide as the Files line";
  EXPECT_TRUE(Shows("4,294,967,296kB"));
  EXPECT_TRUE(Shows("1,610,612,736kB"));
  EXPECT_TRUE(Shows("123,456,789,012,345 ----- --"));
  test_screenshot::Save(info_->hwnd, "info_window_large_numbers");  // for people to look at
  const auto fields = info_->Fields();
  int cell = 0;
  for (const auto& f : fields)
    if (f.text == "Files :") cell = (f.rect.right - f.rect.left) / 7;
  ASSERT_GT(cell, 0);
  for (size_t i = 0; i < fields.size(); ++i) {
    const RECT& a = fields[i].rect;
    // text.size() counts bytes, so each byte of a field's text must get one cell of width.
    EXPECT_GE(a.right - a.left, static_cast<int>(fields[i].text.size()) * cell) << "cut: " << fields[i].text;
    for (size_t j = i + 1; j < fields.size(); ++j) {
      RECT overlap;
      EXPECT_FALSE(IntersectRect(&overlap, &a, &fields[j].rect)) << fields[i].text << " / " << fields[j].text;
    }
    // Each field is also checked against every gauge frame.
    for (const auto& g : info_->Gauges()) {
      RECT overlap;
      EXPECT_FALSE(IntersectRect(&overlap, &a, &g.frame)) << fields[i].text << " / a gauge";
    }
  }
}

// The used space, the memory left and the battery charge as bar gauges; a battery below 20 %
// takes the low colour.
TEST_F(InfoWindowTest, GaugesShowTheSharesAndTheLowBattery) {
  struct Case {
    bool onMains;
    int percent;
    const char* text;
    // A pointer to member that picks which colour setting the battery gauge should take in each
    // case.
    uint32_t Settings::*color;
  };
  const Case cases[] = {{false, 15, "Bat 15%", &Settings::ColorInfoSysB2},
                        {false, 20, "Bat 20%", &Settings::ColorInfoSysB1},
                        {true, 100, "AC 100%", &Settings::ColorInfoSysB1}};
  // Static so the capture-less lambda given to SetSystemReader can read it; each case overwrites
  // it before its window is built.
  static SystemReadings readings;
  settings_.InfoWinType = 0;
  settings_.InfoMemBat = 1;
  settings_.ColorInfoSysB1 = RGB(0, 200, 0);
  settings_.ColorInfoSysB2 = RGB(230, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 1 GiB left of 4 GiB is a quarter, shown as 1024MB.
    readings.availableMemory = 1ull << 30;
    readings.totalMemory = 4ull << 30;
    readings.onMains = c.onMains;
    readings.batteryPercent = c.percent;
    Make();
    info_->SetSystemReader([] { return readings; });
    info_->SetDriveInfo(Summary());
    EXPECT_TRUE(Shows(c.text));
    EXPECT_TRUE(Shows(" 1024MB"));
    const auto gauges = info_->Gauges();
    // Gauges in order: used space, memory, battery.
    ASSERT_EQ(3u, gauges.size()) << "used space, memory, battery";
    auto inside = [](const FileInfoWin::Gauge& g) { return g.frame.right - g.frame.left - 2; };
    // 100 of 400 kB used is a quarter, and the filled width must equal the inner width divided by
    // 4 with integer division.
    EXPECT_EQ(inside(gauges[0]) / 4, gauges[0].filled) << "a quarter of the disk used";
    EXPECT_EQ(inside(gauges[1]) / 4, gauges[1].filled) << "a quarter of the memory left";
    // For example, an inner width of 100 pixels at 15 % gives 100 * 15 / 100 = 15 filled pixels.
    EXPECT_EQ(inside(gauges[2]) * c.percent / 100, gauges[2].filled);
    // 15 % is below 20 % and takes ColorInfoSysB2; 20 % and mains power at 100 % take
    // ColorInfoSysB1.
    EXPECT_EQ(settings_.*c.color, gauges[2].color);
    // As drawn: the battery gauge's first inner pixel has its colour.
    UpdateWindow(info_->hwnd);
    HDC dc = GetDC(info_->hwnd);
    // frame.left + 1 and frame.top + 1 skip the frame's one-pixel border, matching the 2 taken off
    // in inside.
    EXPECT_EQ(settings_.*c.color, GetPixel(dc, gauges[2].frame.left + 1, gauges[2].frame.top + 1));
    ReleaseDC(info_->hwnd, dc);
    DestroyWindow(info_->hwnd);  // the next case's window is drawn where this one was
    delete info_;
    info_ = nullptr;
  }
}

// The title symbol: tall in the full layout, small in the compact one, none when hidden; the
// fields start right of it; it shows highlighted while the button is held on it, and a
// double-click on it asks for the version information.
TEST_F(InfoWindowTest, TitleSymbolByLayoutHighlightedWhilePressed) {
  const struct {
    int layout, height;
  } cases[] = {{0, 64}, {1, 24}, {2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    settings_.InfoWinType = c.layout;
    Make();
    info_->SetDriveInfo(Summary());
    const RECT symbol = info_->SymbolRect();
    EXPECT_EQ(c.height, symbol.bottom - symbol.top);
    // Every field starts at or right of the symbol's right edge, even when the symbol has no
    // height.
    for (const auto& f : info_->Fields()) EXPECT_GE(f.rect.left, symbol.right) << f.text;
    DestroyWindow(info_->hwnd);
    delete info_;
    info_ = nullptr;
  }
  settings_.InfoWinType = 0;
  Make();
  const RECT symbol = info_->SymbolRect();
  auto pixel = [&] {
    UpdateWindow(info_->hwnd);
    HDC dc = GetDC(info_->hwnd);
    // Samples one pixel in from the left and two up from the bottom of the symbol.
    const COLORREF colour = GetPixel(dc, symbol.left + 1, symbol.bottom - 2);
    ReleaseDC(info_->hwnd, dc);
    return colour;
  };
  const LPARAM at = MAKELPARAM((symbol.left + symbol.right) / 2, (symbol.top + symbol.bottom) / 2);
  EXPECT_EQ(RGB(0, 0, 128), pixel()) << "the normal form";
  // The button going down highlights the symbol and the button going up clears it; only the later
  // double-click raises a notification.
  SendMessageA(info_->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_TRUE(info_->SymbolHighlighted());
  EXPECT_EQ(RGB(255, 255, 255), pixel()) << "the highlighted form";
  SendMessageA(info_->hwnd, WM_LBUTTONUP, 0, at);
  EXPECT_FALSE(info_->SymbolHighlighted());
  EXPECT_EQ(RGB(0, 0, 128), pixel());
  SendMessageA(info_->hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  test_support::Pump();
  EXPECT_NE(host_->notifications.end(), std::find(host_->notifications.begin(), host_->notifications.end(), 0xBD02));
}

}  // namespace
