// JIS and EUC text in the viewer through the stand-in of the kanji conversion library.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/w_unkanj.h"
#include "tests/support/box_recorder.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "viewer/text_view.h"
#include "viewer/viewer_frame.h"

namespace {

using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WaitFor;
using test_support::WriteFileBytes;

// "日本語テキスト" in the three codes.
const std::string kSjis = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67";
const std::string kEuc = "\xc6\xfc\xcb\xdc\xb8\xec\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8";
const std::string kJis = "\x1b$BF|K\\8l%F%-%9%H\x1b(B";

// Fixture that loads the kanji library before any viewer is built, and tears a frame down after
// each test that leaves one open.
class ViewerKanji : public testing::Test {
 protected:
  void SetUp() override {
    // The instance is set only when unset, so one value serves every test in the process.
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    const char* build = std::getenv("TOVAK_BUILD_DIR");
    if (!build) GTEST_SKIP() << "no build folder with the stand-in library";
    // Loaded here, the library is the one the viewer's LoadLibrary("unkanj.dll") finds.
    library_ = LoadLibraryA((std::string(build) + "\\standins\\UNKANJ.DLL").c_str());
    ASSERT_NE(nullptr, library_);
    dir_ = test_support::ScratchDir("viewer", "kanji");
  }
  // The frame is destroyed before the library is freed, the reverse of the order SetUp and Start
  // create them.
  void TearDown() override {
    if (frame_ && frame_->hwnd) DestroyWindow(frame_->hwnd);
    delete frame_;
    if (library_) FreeLibrary(library_);
  }
  // EXPECT rather than ASSERT: a failed write is reported, yet the path is still returned so the
  // test goes on.
  std::string File(const std::string& name, const std::string& bytes) {
    std::string path = dir_ + "\\" + name;
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }
  void Start(const std::string& path) {
    // The command line lives in a member because the frame receives only its c_str() pointer,
    // which must stay valid while the frame lives.
    commandLine_ = "/P=0,0,640,480 \"" + path + "\"";
    frame_ = new ViewerFrame(dir_, commandLine_.c_str());
    ASSERT_NE(nullptr, frame_->hwnd);
    frame_->doNotQuit = 1;
    // Waits up to 10 s until a mode other than kNoData is chosen and loading has stopped.
    ASSERT_TRUE(WaitFor([&] { return view()->mode() != TextView::kNoData && !view()->Loading(); }, 10000));
  }
  TextView* view() { return frame_->view(); }
  std::string Title() {
    char text[2048] = {};
    GetWindowTextA(frame_->hwnd, text, sizeof text);
    return text;
  }
  // The whole text shown, through the clipboard.
  std::string ShownText() {
    view()->SelectAll();
    EXPECT_TRUE(view()->CopySelection());
    view()->SwitchCopyMode();
    std::string text;
    if (OpenClipboard(nullptr)) {
      if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
      }
      CloseClipboard();
    }
    return text;
  }

  HMODULE library_ = nullptr;
  std::string dir_, commandLine_;
  ViewerFrame* frame_ = nullptr;
};

TEST_F(ViewerKanji, EucAndJisTextIsShownConvertedWithItsBanner) {
  struct Case {
    const char* name;
    std::string bytes;
    kanji_code::Code code;
    const char* banner;
  } cases[] = {
      {"euc.txt", "1 " + kEuc + "\r\n2 " + kEuc + "\n", kanji_code::kEuc, "  ■ EUC-text converted by UNKANJ.DLL ■"},
      {"jis.txt", "1 " + kJis + "\r\n2 " + kJis + "\n", kanji_code::kJis, "  ■ JIS-text converted by UNKANJ.DLL ■"},
  };
  for (const Case& c : cases) {
    std::string path = File(c.name, c.bytes);
    Start(path);
    EXPECT_EQ(c.code, view()->ShownConversion()) << c.name;
    // The count 3 holds the two lines plus the empty position after the final line end, as a
    // one-line file ending in CR LF shows 2 in ShiftJisTextAndAutoKanjiOffStayRaw.
    EXPECT_EQ("TovView - " + path + " [     1/     3]" + c.banner, Title());
    // Converted with CR line ends.
    EXPECT_EQ("1 " + kSjis + "\r2 " + kSjis + "\r", ShownText()) << c.name;
    // Ctrl+K: the raw text, and back.
    view()->SwitchKanji();
    EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion());
    EXPECT_EQ(c.bytes, ShownText()) << c.name;
    view()->SwitchKanji();
    EXPECT_EQ(c.code, view()->ShownConversion());
    // Each case closes its own frame and clears frame_, so the next Start and TearDown never
    // delete it twice.
    DestroyWindow(frame_->hwnd);
    delete frame_;
    frame_ = nullptr;
  }
}

TEST_F(ViewerKanji, ShowingAsAGivenCode) {
  std::string path = File("euc.txt", kEuc + "\r\n");
  Start(path);
  ASSERT_EQ(kanji_code::kEuc, view()->ShownConversion());
  // Asking for Shift JIS reloads the file unconverted, so the conversion reads kUnknown and the
  // bytes come back unchanged.
  view()->ShowAs(kanji_code::kShiftJis);
  ASSERT_TRUE(WaitFor([&] { return !view()->Loading(); }));
  EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion());
  EXPECT_EQ(TextView::kText, view()->mode());
  EXPECT_EQ(kEuc + "\r\n", ShownText());
  view()->ShowAs(kanji_code::kEuc);
  EXPECT_EQ(kanji_code::kEuc, view()->ShownConversion());

  // Data that does not convert into text: reported, and shown raw in text mode.
  std::string binary = File("zero.bin", std::string("ab\0\0cd", 6));
  ASSERT_TRUE(view()->OpenName(binary));
  ASSERT_TRUE(WaitFor([&] { return !view()->Loading(); }));
  EXPECT_EQ(TextView::kBinary, view()->mode());
  // Made just before ShowAs, so the one box counted is the one this call raises.
  BoxRecorder boxes;
  view()->ShowAs(kanji_code::kJis);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("ファイルの漢字コードを変換できません", boxes.boxes[0].text);
  EXPECT_EQ(TextView::kText, view()->mode());
  EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion());
}

TEST_F(ViewerKanji, ShiftJisTextAndAutoKanjiOffStayRaw) {
  std::string path = File("sjis.txt", kSjis + "\r\n");
  Start(path);
  EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion());
  EXPECT_EQ("TovView - " + path + " [     1/     2]", Title());

  // Set before OpenName, so only the next file is read with automatic conversion off.
  frame_->settings().AutoKanji = 0;
  ASSERT_TRUE(view()->OpenName(File("euc.txt", kEuc)));
  ASSERT_TRUE(WaitFor([&] { return !view()->Loading(); }));
  EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion());
}

TEST_F(ViewerKanji, TheLibraryBindingDetectsAndConvertsFiles) {
  W_Unkanj library;
  ASSERT_TRUE(library.Load());
  ASSERT_TRUE(library.CheckVersion(false));
  EXPECT_GE(library.Version(), W_Unkanj::kMinVersion);
  struct Case {
    const char* name;
    std::string bytes;
    int code;
  } cases[] = {
      {"d_jis.txt", kJis, 1}, {"d_euc.txt", kEuc, 2}, {"d_sjis.txt", kSjis, 3}, {"d_ascii.txt", "abc", 0},
  };
  // DetectType gives plain ints: 1 for the JIS case, 2 for EUC, 3 for Shift JIS and 0 for ASCII or
  // a missing file.
  for (const Case& c : cases) EXPECT_EQ(c.code, library.DetectType(File(c.name, c.bytes))) << c.name;
  EXPECT_EQ(0, library.DetectType(dir_ + "\\missing.txt"));

  std::string in = File("in.txt", kJis + "\r\nx\r\n");
  std::string out = dir_ + "\\out_SJIS.txt";
  // The output path comes before the input; a return of 0 means success, and the CR LF line ends
  // come out as LF.
  EXPECT_EQ(0, library.Command("t -s -LF \"" + out + "\" \"" + in + "\" "));
  EXPECT_EQ(kSjis + "\nx\n", ReadFileBytes(out));
  // Output in JIS is not offered by the stand-in.
  EXPECT_NE(0, library.Command("t -j \"" + out + "\" \"" + in + "\" "));

  // Once unloaded, the binding answers 0 and nullptr instead of calling into the freed library.
  library.Unload();
  EXPECT_FALSE(library.Usable());
  EXPECT_EQ(0, library.DetectType(in));
  EXPECT_EQ(nullptr, library.Open(nullptr, "t \"" + in + "\" "));
}

// A file of 1.5 GiB is told and converted from its start: the library reads a sample to tell
// the code and pieces to convert, never the whole file, so the answers come at once and the
// process takes little memory for them; the viewer opens such a file with the library there.
TEST_F(ViewerKanji, TheLibraryReadsALargeFileInPieces) {
  // 0x60000000 bytes is 1,610,612,736, that is 1.5 GiB.
  const uint64_t size = 0x60000000ull;
  std::string path = dir_ + "\\huge_euc.txt";
  std::string start;
  // 200 lines of 15 bytes each give 3000 bytes of EUC text at the start; the rest of the sparse
  // file is a hole up to the final line end.
  for (int i = 0; i < 200; ++i) start += kEuc + "\n";
  if (!test_support::WriteSparseFile(path, size, {{0, start}, {size - 1, "\n"}}))
    GTEST_SKIP() << "the scratch drive takes no sparse file of 1.5 GiB";
  // The destructor deletes the huge file even when an ASSERT below ends the test early.
  struct Removed {
    std::string path;
    ~Removed() { DeleteFileA(path.c_str()); }
  } removed{path};
  W_Unkanj library;
  ASSERT_TRUE(library.Load());
  ASSERT_TRUE(library.CheckVersion(false));
  auto privateBytes = [] {
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    // PagefileUsage counts the committed private bytes of the process.
    return uint64_t(memory.PagefileUsage);
  };
  const uint64_t before = privateBytes();
  const DWORD began = GetTickCount();
  EXPECT_EQ(kanji_code::kEuc, library.DetectType(path));
  HANDLE conversion = library.Open(nullptr, "t -s -CR \"" + path + "\" ");
  ASSERT_NE(nullptr, conversion);
  std::string sample(5120, '\0');
  // The converted text is far longer than 5120 bytes, so the read fills the whole buffer and the
  // end is not reached.
  const DWORD got = library.Read(conversion, &sample[0], DWORD(sample.size()));
  EXPECT_FALSE(library.IsEnd(conversion));
  const uint64_t during = privateBytes();
  library.Close(conversion);
  // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
  EXPECT_LT(GetTickCount() - began, 5000u);
  // std::min makes the growth 0 when memory shrank, instead of wrapping to a huge unsigned value;
  // the bound is 64 << 20, that is 64 MiB.
  EXPECT_LT(during - std::min(during, before), uint64_t(64) << 20);
  // Checked only after Close, so an early return never leaves the conversion handle open.
  ASSERT_EQ(5120u, got);
  EXPECT_EQ(kSjis + "\r", sample.substr(0, kSjis.size() + 1));

  // The viewer: the file opens at once (its first chunk is read while opening), too large to
  // be held converted, as it is.
  Start(File("first.txt", "first\r\n"));
  const DWORD opening = GetTickCount();
  ASSERT_TRUE(view()->OpenName(path));
  EXPECT_LT(GetTickCount() - opening, 5000u);
  EXPECT_NE(TextView::kNoData, view()->mode());
  // The large file is shown as it is, without conversion.
  EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion());
}

}  // namespace
