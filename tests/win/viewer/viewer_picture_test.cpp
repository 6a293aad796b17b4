// Binary and image mode of the viewer in this process: the hex dump's horizontal range,
// bitmaps recognised on opening (also after a 128-byte header) and decoded after loading,
// pictures read by the stand-in plug-in ifpnm.spi with each plug-in setting, zoom, copy, the
// plug-in information box and the progress window of a slow decoding.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "tests/support/box_recorder.h"
#include "tests/support/dialog_input.h"
#include "tests/support/modal_script.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/shared/screenshot.h"
#include "viewer/spi_progress.h"
#include "viewer/text_view.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_frame.h"

namespace {

using test_support::BoxRecorder;
using test_support::FindDialog;
using test_support::ItemText;
using test_support::ModalScript;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WaitFor;
using test_support::WriteFileBytes;

void Put(std::string* s, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) (*s)[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A bitmap file of one colour: 24 bits, or 8 bits with a 256-entry table whose entry 1 is the
// colour.
std::string Bitmap(int width, int height, COLORREF colour, int bitCount = 24) {
  const uint32_t table = bitCount == 8 ? 1024 : 0;
  const uint32_t stride = (width * bitCount + 31) / 32 * 4;
  const uint32_t bits = 14 + 40 + table;
  std::string s(bits + stride * height, '\0');
  s[0] = 'B';
  s[1] = 'M';
  Put(&s, 2, uint32_t(s.size()), 4);
  Put(&s, 10, bits, 4);
  Put(&s, 14, 40, 4);
  Put(&s, 18, width, 4);
  Put(&s, 22, height, 4);
  Put(&s, 26, 1, 2);
  Put(&s, 28, bitCount, 2);
  const char bgr[3] = {char(GetBValue(colour)), char(GetGValue(colour)), char(GetRValue(colour))};
  if (bitCount == 8) {
    memcpy(&s[54 + 4], bgr, 3);
    for (int y = 0; y < height; ++y) memset(&s[bits + y * stride], 1, width);
  } else {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) memcpy(&s[bits + y * stride + x * 3], bgr, 3);
  }
  return s;
}

// The same picture with the 12-byte core header (24 bits) or, with topDown, stored top row
// first (a negative height).
std::string CoreBitmap(int width, int height, COLORREF colour) {
  const uint32_t stride = (width * 24 + 31) / 32 * 4;
  const uint32_t bits = 14 + 12;
  std::string s(bits + stride * height, '\0');
  s[0] = 'B';
  s[1] = 'M';
  Put(&s, 2, uint32_t(s.size()), 4);
  Put(&s, 10, bits, 4);
  Put(&s, 14, 12, 4);
  Put(&s, 18, width, 2);
  Put(&s, 20, height, 2);
  Put(&s, 22, 1, 2);
  Put(&s, 24, 24, 2);
  const char bgr[3] = {char(GetBValue(colour)), char(GetGValue(colour)), char(GetRValue(colour))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) memcpy(&s[bits + y * stride + x * 3], bgr, 3);
  return s;
}
std::string TopDownBitmap(int width, int height, COLORREF colour) {
  std::string s = Bitmap(width, height, colour);
  Put(&s, 22, uint32_t(-height), 4);
  return s;
}

// A binary colour anymap picture of one colour (its zero bytes make the file binary).
std::string Anymap(int width, int height, COLORREF colour) {
  std::string s = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int i = 0; i < width * height; ++i) {
    s += char(GetRValue(colour));
    s += char(GetGValue(colour));
    s += char(GetBValue(colour));
  }
  return s;
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kTeal = RGB(0, 128, 128);

class ViewerPicture : public testing::Test {
 protected:
  void SetUp() override {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    dir_ = ScratchDir("viewer", testing::UnitTest::GetInstance()->current_test_info()->name());
    spiDir_ = dir_ + "\\spi";
    CreateDirectoryA(spiDir_.c_str(), nullptr);
    CreateDirectoryA((dir_ + "\\Config").c_str(), nullptr);
    const char* build = std::getenv("TOVAK_BUILD_DIR");
    if (build)
      CopyFileA((std::string(build) + "\\standins\\ifpnm.spi").c_str(), (spiDir_ + "\\ifpnm.spi").c_str(), FALSE);
  }
  void TearDown() override {
    if (frame_ && frame_->hwnd) DestroyWindow(frame_->hwnd);
    delete frame_;
  }
  bool HavePlugin() { return GetFileAttributesA((spiDir_ + "\\ifpnm.spi").c_str()) != INVALID_FILE_ATTRIBUTES; }
  void Settings(int autoGraph, int useSpi) {
    ASSERT_TRUE(WriteFileBytes(dir_ + "\\Config\\TovView.ini",
                               "AutoGraph  = " + std::to_string(autoGraph) + "\r\nUseSpi = " + std::to_string(useSpi) +
                                   "\r\nSpiDir = " + spiDir_ + "\r\n"));
  }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string path = dir_ + "\\" + name;
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }
  // Starts the frame on the file (a 640 x 480 window); waits until loading has ended when told.
  void Start(const std::string& path, bool waitForTheEnd = true, const std::string& options = "") {
    commandLine_ = "/P=0,0,640,480 " + options + "\"" + path + "\"";
    frame_ = new ViewerFrame(dir_, commandLine_.c_str());
    ASSERT_NE(nullptr, frame_->hwnd);
    frame_->doNotQuit = 1;
    if (waitForTheEnd) {
      ASSERT_TRUE(WaitFor([&] { return view()->LoadEnded(); }, 20000));
    }
  }
  TextView* view() { return frame_->view(); }
  std::string Title() {
    char text[2048] = {};
    GetWindowTextA(frame_->hwnd, text, sizeof text);
    return text;
  }
  void Command(int id) { SendMessageA(frame_->hwnd, WM_COMMAND, id, 0); }
  // The colour drawn at the middle of the view.
  COLORREF MiddlePixel() {
    RedrawWindow(view()->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(view()->hwnd, &client);
    HDC dc = GetDC(view()->hwnd);
    COLORREF colour = GetPixel(dc, client.right / 2, client.bottom / 2);
    ReleaseDC(view()->hwnd, dc);
    return colour;
  }

  std::string dir_, spiDir_, commandLine_;
  ViewerFrame* frame_ = nullptr;
};

// Recognised from the first chunk and decoded in place: image mode, the status with the size,
// depth or colour count and format, and the picture drawn in the middle of the window.
TEST_F(ViewerPicture, BitmapsOpenInImageMode) {
  struct Case {
    int bitCount;
    const char* status;
  } cases[] = {{24, " [40x30 / 24bit / Bitmap(DIB)]"}, {8, " [40x30 / 256colors / Bitmap(DIB)]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bitCount);
    const std::string path = File("p" + std::to_string(c.bitCount) + ".bmp", Bitmap(40, 30, kRed, c.bitCount));
    Start(path);
    ASSERT_EQ(TextView::kImage, view()->mode());
    EXPECT_EQ("TovView - " + path + c.status, Title());
    EXPECT_EQ(1.0, view()->Zoom());
    EXPECT_EQ(kRed, MiddlePixel());
    test_screenshot::Save(frame_->hwnd, "viewer_bitmap_" + std::to_string(c.bitCount));
    DestroyWindow(frame_->hwnd);
    delete frame_;
    frame_ = nullptr;
  }
}

// A bitmap with the old core header is decoded and drawn; one stored top row first shows its
// height without a sign.
TEST_F(ViewerPicture, CoreHeaderAndTopDownBitmaps) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* status;
  } cases[] = {{"core.bmp", CoreBitmap(40, 30, kTeal), " [40x30 / 24bit / Bitmap(DIB)]"},
               {"topdown.bmp", TopDownBitmap(40, 30, kTeal), " [40x30 / 24bit / Bitmap(DIB)]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = File(c.name, c.bytes);
    Start(path);
    ASSERT_EQ(TextView::kImage, view()->mode());
    EXPECT_EQ("TovView - " + path + c.status, Title());
    EXPECT_EQ(kTeal, MiddlePixel());
    DestroyWindow(frame_->hwnd);
    delete frame_;
    frame_ = nullptr;
  }
}

TEST_F(ViewerPicture, ABitmapAfterA128ByteHeaderIsFoundThere) {
  const std::string path = File("mac.bmp", std::string(128, '\0') + Bitmap(20, 10, kTeal));
  Start(path);
  ASSERT_EQ(TextView::kImage, view()->mode());
  EXPECT_EQ("TovView - " + path + " [20x10 / 24bit / Bitmap(DIB)]", Title());
  EXPECT_EQ(kTeal, MiddlePixel());
}

// Without recognition on opening the bitmap is shown as binary data and is still decoded, so
// Ctrl+G shows it; data that is no picture keeps its mode and gets the box.
TEST_F(ViewerPicture, ImageModeByHandAndItsRefusal) {
  Settings(0, 0);
  const std::string path = File("hand.bmp", Bitmap(8, 8, kRed));
  Start(path);
  ASSERT_EQ(TextView::kBinary, view()->mode());
  ASSERT_TRUE(view()->CurrentPicture().Valid());
  Command(IDM_V_IMAGE);
  EXPECT_EQ(TextView::kImage, view()->mode());
  Command(IDM_V_BINARY);
  EXPECT_EQ(TextView::kBinary, view()->mode());
  EXPECT_EQ(1u, view()->TopRow());

  // A size field one byte off: not a bitmap at all.
  std::string spoilt = Bitmap(8, 8, kRed);
  Put(&spoilt, 2, uint32_t(spoilt.size() + 1), 4);
  const std::string other = File("spoilt.bmp", spoilt);
  ASSERT_TRUE(view()->OpenName(other));
  ASSERT_TRUE(WaitFor([&] { return view()->LoadEnded(); }, 10000));
  EXPECT_EQ(TextView::kBinary, view()->mode());
  BoxRecorder boxes;
  Command(IDM_V_IMAGE);
  EXPECT_EQ(TextView::kBinary, view()->mode());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("データは画像ファイルではありません", boxes.boxes[0].text);
}

// Zoom steps with their limits, the checked entry of the submenu, and the scroll range of a
// picture larger than the window.
TEST_F(ViewerPicture, ZoomAndScrolling) {
  Start(File("big.bmp", Bitmap(200, 150, kRed)));
  ASSERT_EQ(TextView::kImage, view()->mode());
  struct Step {
    int command;
    double zoom;
  } steps[] = {{IDM_V_ZOOM4, 4.0},      {IDM_V_ZOOMIN, 8.0},       {IDM_V_ZOOMIN, 8.0},
               {IDM_V_ZOOMHALF, 0.5},   {IDM_V_ZOOMOUT, 0.25},     {IDM_V_ZOOMOUT, 0.25},
               {IDM_V_ZOOM2, 2.0},      {IDM_V_ZOOM1, 1.0},        {IDM_V_ZOOMQUARTER, 0.25}};
  for (const Step& s : steps) {
    Command(s.command);
    EXPECT_EQ(s.zoom, view()->Zoom()) << s.command;
  }
  Command(IDM_V_ZOOM4);
  HMENU menu = GetMenu(frame_->hwnd);
  SendMessageA(frame_->hwnd, WM_INITMENUPOPUP, WPARAM(menu), 0);
  EXPECT_EQ(UINT(MF_CHECKED), GetMenuState(menu, IDM_V_ZOOM4, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(0u, GetMenuState(menu, IDM_V_ZOOM1, MF_BYCOMMAND) & MF_CHECKED);

  // 800 x 600 in the window: End goes to the bottom, Right moves sideways, Home back up.
  RECT client;
  GetClientRect(view()->hwnd, &client);
  SendMessageA(view()->hwnd, WM_KEYDOWN, VK_END, 1);
  EXPECT_EQ(600 - client.bottom, view()->PictureScrollY());
  SCROLLINFO info = {sizeof info, SIF_RANGE};
  ASSERT_TRUE(GetScrollInfo(view()->hwnd, SB_VERT, &info));
  EXPECT_EQ(600 - client.bottom, info.nMax);
  SendMessageA(view()->hwnd, WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_GT(view()->PictureScrollX(), 0);
  SendMessageA(view()->hwnd, WM_KEYDOWN, VK_HOME, 1);
  EXPECT_EQ(0, view()->PictureScrollY());
  // Zooming out keeps the position inside the smaller range.
  Command(IDM_V_ZOOM1);
  EXPECT_EQ(0, view()->PictureScrollX());
  EXPECT_EQ(kRed, MiddlePixel());
}

// The picture goes to the clipboard as a packed bitmap: the header, then the bits.
TEST_F(ViewerPicture, CopyPutsThePackedBitmapOnTheClipboard) {
  const std::string file = Bitmap(5, 3, kTeal);
  Start(File("copy.bmp", file));
  ASSERT_EQ(TextView::kImage, view()->mode());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  Command(IDM_V_COPY);
  std::string packed;
  ASSERT_TRUE(OpenClipboard(nullptr));
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    packed.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  ASSERT_GE(packed.size(), file.size() - 14);
  EXPECT_EQ(file.substr(14), packed.substr(0, file.size() - 14));
}

// The hex dump's line is 68 characters: the horizontal position stops there.
TEST_F(ViewerPicture, BinaryModeScrollsSidewaysAcrossTheLine) {
  Start(File("bytes.bin", std::string("\0\1\2\3", 4) + std::string(60, 'x')));
  ASSERT_EQ(TextView::kBinary, view()->mode());
  EXPECT_EQ("TovView - " + dir_ + "\\bytes.bin [     0/     4]", Title());
  test_screenshot::Save(frame_->hwnd, "viewer_hex_dump");
  view()->ScrollColumns(10);
  EXPECT_EQ(11u, view()->FirstColumn());
  view()->ScrollColumns(1000);
  EXPECT_EQ(68u, view()->FirstColumn());
}

// What each plug-in setting does with a picture only the plug-in reads: 2 recognises it on
// opening, 3 after loading, 1 decodes it for Ctrl+G, 0 leaves it binary.
TEST_F(ViewerPicture, PluginSettings) {
  if (!HavePlugin()) GTEST_SKIP() << "no stand-in plug-in";
  const std::string path = File("pic.ppm", Anymap(6, 4, kTeal));
  struct Case {
    int useSpi;
    TextView::Mode mode;
    bool decoded;
  } cases[] = {{2, TextView::kImage, true},
               {3, TextView::kImage, true},
               {1, TextView::kBinary, true},
               {0, TextView::kBinary, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useSpi);
    Settings(1, c.useSpi);
    Start(path);
    EXPECT_EQ(c.mode, view()->mode());
    ASSERT_EQ(c.decoded, view()->CurrentPicture().Valid());
    if (c.decoded) {
      EXPECT_EQ("PNM reader 1.0", view()->CurrentPicture().Format());
      Command(IDM_V_IMAGE);
      EXPECT_EQ("TovView - " + path + " [6x4 / 24bit / PNM reader 1.0]", Title());
      EXPECT_EQ(kTeal, MiddlePixel());
    }
    DestroyWindow(frame_->hwnd);
    delete frame_;
    frame_ = nullptr;
  }
}

// Every title the frame of this thread is given while it lives.
class TitleRecorder {
 public:
  TitleRecorder() {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
  }
  ~TitleRecorder() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  std::vector<std::string> titles;

 private:
  static LRESULT CALLBACK Record(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
    char cls[32] = {};
    if (code == HC_ACTION && m->message == WM_SETTEXT && m->lParam && GetClassNameA(m->hwnd, cls, sizeof cls) &&
        std::string(cls) == "TovViewMainWin")
      current_->titles.emplace_back(reinterpret_cast<const char*>(m->lParam));
    return CallNextHookEx(nullptr, code, w, l);
  }
  static TitleRecorder* current_;
  HHOOK hook_;
};
TitleRecorder* TitleRecorder::current_ = nullptr;

// A file of many chunks: with 2 it is in image mode while it loads (the status shows the
// reading), with 3 it is binary until loading has ended. Every status shown is recorded, so
// the test does not depend on catching the loading at the right moment.
TEST_F(ViewerPicture, RecognitionOnOpeningAgainstAfterLoading) {
  if (!HavePlugin()) GTEST_SKIP() << "no stand-in plug-in";
  const std::string path = File("large.ppm", Anymap(600, 400, kRed));  // about 720 KB
  const std::string binaryStatus = "TovView - " + path + " [     0/ 45001]";
  const std::string pictureStatus = "TovView - " + path + " [600x400 / 24bit / PNM reader 1.0]";
  struct Case {
    int useSpi;
    bool readingShown, binaryShown;
  } cases[] = {{2, true, false}, {3, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useSpi);
    Settings(1, c.useSpi);
    TitleRecorder recorder;
    Start(path);
    EXPECT_EQ(TextView::kImage, view()->mode());
    EXPECT_EQ(pictureStatus, Title());
    bool reading = false, binary = false;
    for (const std::string& t : recorder.titles) {
      reading = reading || t.find("%-Reading]") != std::string::npos;
      binary = binary || t == binaryStatus;
    }
    EXPECT_EQ(c.readingShown, reading) << testing::PrintToString(recorder.titles);
    EXPECT_EQ(c.binaryShown, binary) << testing::PrintToString(recorder.titles);
    DestroyWindow(frame_->hwnd);
    delete frame_;
    frame_ = nullptr;
  }
}

// A picture the plug-in recognises but cannot decode falls back to binary mode.
TEST_F(ViewerPicture, APictureThatCannotBeDecodedFallsBackToBinary) {
  if (!HavePlugin()) GTEST_SKIP() << "no stand-in plug-in";
  Settings(1, 2);
  std::string cut = Anymap(10, 10, kRed);
  cut.resize(cut.size() - 1);
  Start(File("cut.ppm", cut));
  EXPECT_EQ(TextView::kBinary, view()->mode());
  EXPECT_FALSE(view()->CurrentPicture().Valid());
}

// "/G" turns recognition and the plug-ins on for the run; the settings file keeps its values.
TEST_F(ViewerPicture, OptionGIsForThisRunOnly) {
  if (!HavePlugin()) GTEST_SKIP() << "no stand-in plug-in";
  Settings(0, 0);
  Start(File("g.ppm", Anymap(3, 3, kRed)), true, "/G ");
  EXPECT_EQ(TextView::kImage, view()->mode());
  ASSERT_TRUE(frame_->SaveSettings());
  const std::string ini = ReadFileBytes(dir_ + "\\Config\\TovView.ini");
  EXPECT_NE(std::string::npos, ini.find("\r\nAutoGraph  = 0\r\n")) << ini;
  EXPECT_NE(std::string::npos, ini.find("\r\nUseSpi = 0\r\n")) << ini;
}

TEST_F(ViewerPicture, PluginInformationBox) {
  if (!HavePlugin()) GTEST_SKIP() << "no stand-in plug-in";
  struct Case {
    int useSpi;
    std::string text;
  } cases[] = {
      {1, "【 ifpnm.spi 】\r\n [PNM reader 1.0 / 00IN]\r\n  (*.pnm;*.ppm;*.pgm)=「PNM picture」\r\n\r\n"},
      {0, "利用可能な SPI ファイルはありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useSpi);
    Settings(1, c.useSpi);
    Start(File("x.txt", "x"));
    std::string text, caption;
    DWORD selStart = 1, selEnd = 1;
    bool focused = false;
    ModalScript script;
    script.Then([&] {
      HWND dialog = FindDialog();
      if (!dialog || !GetDlgItem(dialog, IDC_V_SPIINFO_TEXT)) return false;
      text = ItemText(dialog, IDC_V_SPIINFO_TEXT);
      caption = test_support::WindowText(dialog);
      focused = GetFocus() == GetDlgItem(dialog, IDC_V_SPIINFO_TEXT);
      SendDlgItemMessageA(dialog, IDC_V_SPIINFO_TEXT, EM_GETSEL, WPARAM(&selStart), LPARAM(&selEnd));
      return PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
    });
    ASSERT_TRUE(script.Run([&] { Command(IDM_V_SPIINFO); }));
    EXPECT_EQ(c.text, text);
    EXPECT_EQ("Susie Plug-In 情報", caption);
    EXPECT_TRUE(focused);
    EXPECT_EQ(selStart, selEnd);
    DestroyWindow(frame_->hwnd);
    delete frame_;
    frame_ = nullptr;
  }
}

// The progress window: not before 200 ms, not when a third or more is done, then the
// percentage in steps of 5 %; "中止" stops the plug-in and closes it.
TEST(SpiProgressWindow, OpensLateShowsThePercentageAndStops) {
  if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
  DWORD now = 1000;
  SpiProgress progress(nullptr, "PNM reader 1.0", "C:\\pic.ppm", [&] { return now; });
  EXPECT_FALSE(progress.Step(0, 100));
  now += 150;
  EXPECT_FALSE(progress.Step(10, 100));
  EXPECT_EQ(nullptr, progress.Dialog());
  now += 100;
  EXPECT_FALSE(progress.Step(40, 100));  // 100 / 40 = 2: too far along to bother
  EXPECT_EQ(nullptr, progress.Dialog());
  EXPECT_FALSE(progress.Step(12, 100));
  HWND dialog = progress.Dialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("Susie Plug-In 画像展開中", test_support::WindowText(dialog));
  EXPECT_EQ("PNM reader 1.0", ItemText(dialog, IDC_V_EXTRACT_PLUGIN));
  EXPECT_EQ("C:\\pic.ppm", ItemText(dialog, IDC_V_EXTRACT_FILE));
  EXPECT_EQ("12%", ItemText(dialog, IDC_V_EXTRACT_PERCENT));
  EXPECT_EQ(120, int(SendDlgItemMessageA(dialog, IDC_V_EXTRACT_BAR, PBM_GETPOS, 0, 0)));
  EXPECT_FALSE(progress.Step(14, 100));  // the same 5 % step: unchanged
  EXPECT_EQ("12%", ItemText(dialog, IDC_V_EXTRACT_PERCENT));
  EXPECT_FALSE(progress.Step(57, 100));
  EXPECT_EQ("57%", ItemText(dialog, IDC_V_EXTRACT_PERCENT));
  test_support::Click(dialog, IDC_V_EXTRACT_STOP);
  EXPECT_TRUE(progress.Step(58, 100));
  EXPECT_EQ(nullptr, progress.Dialog());
  EXPECT_FALSE(IsWindow(dialog));
}

// While the window is open the viewer takes no input (another file opened meanwhile would free
// the data the plug-in reads); it does again once the window is gone.
TEST_F(ViewerPicture, TheViewerWaitsWhileTheProgressWindowIsOpen) {
  Start(File("x.txt", "x"));
  DWORD now = 0;
  {
    SpiProgress progress(view(), "p", "f", [&] { return now; });
    progress.Step(0, 10);
    now = 500;
    progress.Step(1, 10);
    ASSERT_NE(nullptr, progress.Dialog());
    EXPECT_FALSE(IsWindowEnabled(frame_->hwnd));
    progress.Step(10, 10);
    EXPECT_TRUE(IsWindowEnabled(frame_->hwnd));
    progress.Step(0, 10);
    now = 1000;
    progress.Step(1, 10);
    ASSERT_NE(nullptr, progress.Dialog());
  }
  EXPECT_TRUE(IsWindowEnabled(frame_->hwnd)) << "a stopped or failed decoding enables it too";
}

TEST(SpiProgressWindow, ClosesWhenTheDecodingEnds) {
  if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
  DWORD now = 0;
  SpiProgress progress(nullptr, "p", "f", [&] { return now; });
  progress.Step(0, 10);
  now = 500;
  progress.Step(1, 10);
  ASSERT_NE(nullptr, progress.Dialog());
  EXPECT_FALSE(progress.Step(10, 10));
  EXPECT_EQ(nullptr, progress.Dialog());
}

}  // namespace
