// End-to-end tests of TovView.exe: the real program started in a program directory of its own
// on the test drive, with Shift-JIS files on its command line.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/tovak_processes.h"
#include "tests/shared/screenshot.h"
#include "tests/support/scratch.h"
#include "viewer/viewer_commands.h"

namespace {

using test_support::IsFile;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

std::string DistViewer() {
  const char* build = std::getenv("TOVAK_BUILD_DIR");
  return std::string(build ? build : ".") + "\\dist\\TovView.exe";
}

// One TovView.exe process in its own directory; closed (or ended) with the object.
class ViewerProcess {
 public:
  // withKanjiLibrary: the stand-in UNKANJ.DLL goes beside the program.
  explicit ViewerProcess(const std::string& dir, bool withKanjiLibrary = false) : dir_(dir) {
    CopyFileA(DistViewer().c_str(), (dir_ + "\\TovView.exe").c_str(), FALSE);
    if (withKanjiLibrary) {
      const char* build = std::getenv("TOVAK_BUILD_DIR");
      CopyFileA((std::string(build ? build : ".") + "\\standins\\UNKANJ.DLL").c_str(),
                (dir_ + "\\UNKANJ.DLL").c_str(), FALSE);
    }
  }
  ~ViewerProcess() {
    if (!process_) return;
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_, 15000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
    CloseHandle(process_);
  }

  bool Start(const std::string& arguments) {
    std::string exe = dir_ + "\\TovView.exe";
    std::string line = "\"" + exe + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, dir_.c_str(), &si, &pi))
      return false;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    processId_ = pi.dwProcessId;
    return e2e::WaitFor([this] { return (window_ = FindFrame()) != nullptr; });
  }

  // Waits until the title is the expected one; false (and the last title seen) otherwise.
  bool WaitForTitle(const std::string& want) {
    return e2e::WaitFor([&] { return Title() == want; }, 15000);
  }
  std::string Title() const { return window_ ? e2e::Caption(window_) : std::string(); }

  // Closes the window and waits for the process to end; false when it did not.
  bool Close() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    bool ended = WaitForSingleObject(process_, 15000) == WAIT_OBJECT_0;
    if (ended) {
      CloseHandle(process_);
      process_ = nullptr;
      window_ = nullptr;
    }
    return ended;
  }

  HWND window() const { return window_; }
  HANDLE process() const { return process_; }
  HWND View() const { return FindWindowExA(window_, nullptr, "TextBoxWindow", nullptr); }

 private:
  HWND FindFrame() const {
    HWND found = nullptr;
    for (HWND w = FindWindowExA(nullptr, nullptr, "TovViewMainWin", nullptr); w;
         w = FindWindowExA(nullptr, w, "TovViewMainWin", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (pid == processId_ && IsWindowVisible(w)) found = w;
    }
    return found;
  }

  std::string dir_;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
};

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "第" + std::to_string(i) + "行\tソフトウェア表示能力のテスト text line\r\n";
  return text;
}

TEST(ViewerE2E, ShowsAShiftJisFileWithItsNameInTheTitleAndSavesItsSettings) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "show");
  std::string file = dir + "\\表示テスト.txt";
  // A long line that wraps and a last line without a line end.
  std::string text = Lines(30) + std::string(300, 'w') + "\r\n最後の行";
  ASSERT_TRUE(WriteFileBytes(file, text));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=10,20,810,620 \"" + file + "\""));
  const std::string prefix = "TovView - " + file + " [     1/";
  ASSERT_TRUE(e2e::WaitFor([&] { return viewer.Title().rfind(prefix, 0) == 0; }, 15000)) << viewer.Title();
  // More rows than lines: the long line is wrapped at the window edge.
  unsigned long rows = std::strtoul(viewer.Title().c_str() + prefix.size(), nullptr, 10);
  EXPECT_GT(rows, 33ul) << viewer.Title();
  RECT r = e2e::WindowRect(viewer.window());
  EXPECT_EQ(10, r.left);
  EXPECT_EQ(20, r.top);
  EXPECT_EQ(810, r.right);
  EXPECT_EQ(620, r.bottom);
  EXPECT_NE(nullptr, viewer.View());
  // The view has taken every message sent before the picture is taken.
  DWORD_PTR ignored;
  SendMessageTimeoutA(viewer.View(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
  std::string shot = test_screenshot::Save(viewer.window(), "viewer_text_mode");
  if (std::getenv("TOVAK_BUILD_DIR")) {
    EXPECT_FALSE(shot.empty());
  }

  ASSERT_TRUE(viewer.Close()) << e2e::ScreenReport();
  std::string ini = ReadFileBytes(dir + "\\Config\\TovView.ini");
  EXPECT_EQ(0u, ini.find("[TovView.ini]\r\nWindowsPosL= 10\r\nWindowsPosR= 810\r\nWindowsPosT= 20\r\n"
                         "WindowsPosB= 620\r\nWindowMaximize= 0\r\n"))
      << ini;
  EXPECT_NE(std::string::npos, ini.find("\r\n-- end of TovView.ini --\r\n")) << ini;
}

TEST(ViewerE2E, StepsThroughTheFilesOfADirectory) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "step");
  std::string files = dir + "\\files";
  CreateDirectoryA(files.c_str(), nullptr);
  CreateDirectoryA((files + "\\sub").c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(files + "\\a.txt", "a\r\n"));
  ASSERT_TRUE(WriteFileBytes(files + "\\b.txt", Lines(3)));
  ASSERT_TRUE(WriteFileBytes(files + "\\sub\\c.txt", "not listed"));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("\"" + files + "\""));
  // Rows: the line and the end row; the subdirectory is not listed.
  const std::string a = "TovView - " + files + "\\a.txt [     1/     2]  ( # 1 / 2 files )";
  const std::string b = "TovView - " + files + "\\b.txt [     1/     4]  ( # 2 / 2 files )";
  ASSERT_TRUE(viewer.WaitForTitle(a)) << viewer.Title();
  PostMessageA(viewer.window(), WM_COMMAND, IDM_V_NEXT, 0);
  ASSERT_TRUE(viewer.WaitForTitle(b)) << viewer.Title();
  PostMessageA(viewer.window(), WM_COMMAND, IDM_V_PREV, 0);
  EXPECT_TRUE(viewer.WaitForTitle(a)) << viewer.Title();
}

TEST(ViewerE2E, AnEmptyFileIsOneRowAndNoFileIsNoData) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "empty");
  ASSERT_TRUE(WriteFileBytes(dir + "\\empty.txt", ""));
  ViewerProcess empty(dir);
  ASSERT_TRUE(empty.Start("empty.txt"));
  EXPECT_TRUE(empty.WaitForTitle("TovView - " + dir + "\\empty.txt [     1/     1]")) << empty.Title();
  test_screenshot::Save(empty.window(), "viewer_empty_file");
  ASSERT_TRUE(empty.Close()) << e2e::ScreenReport();

  ViewerProcess none(dir);
  ASSERT_TRUE(none.Start(""));
  EXPECT_TRUE(none.WaitForTitle("TovView - (no data)")) << none.Title();
}

TEST(ViewerE2E, EucTextIsShownConvertedWhenTheKanjiLibraryIsThere) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "euc");
  // "日本語のテキスト" in EUC, twice, and a last line without a line end.
  const std::string euc = "\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8";
  std::string file = dir + "\\euc.txt";
  ASSERT_TRUE(WriteFileBytes(file, "EUC: " + euc + "\n" + euc + "\n\tend"));
  // Settings read at start: the tab and line-end marks on, a dark blue background.
  CreateDirectoryA((dir + "\\Config").c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(dir + "\\Config\\TovView.ini", "ShowCtrl = 1\r\nColorBack  = 400000\r\n"));
  ViewerProcess viewer(dir, true);
  ASSERT_TRUE(viewer.Start("\"" + file + "\""));
  EXPECT_TRUE(viewer.WaitForTitle("TovView - " + file + " [     1/     4]  ■ EUC-text converted by UNKANJ.DLL ■"))
      << viewer.Title();
  DWORD_PTR ignored;
  SendMessageTimeoutA(viewer.View(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
  test_screenshot::Save(viewer.window(), "viewer_euc_converted");
}

// The numbers of the title "name [  top/  rows]"; false when the title is not of that form.
bool TitleRows(const std::string& title, unsigned long* top, unsigned long* rows) {
  const size_t open = title.rfind('[');
  return open != std::string::npos && std::sscanf(title.c_str() + open, "[%lu/%lu]", top, rows) == 2;
}

// Numbered lines: "line 00001" and the filler, then CR LF.
std::string NumberedLines(int count, const std::string& filler = "") {
  std::string text;
  char line[16];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(line, sizeof line, "line %05d", i);
    text += line + filler + "\r\n";
  }
  return text;
}

// A zero byte is shown like any other control byte: the lines after it are there.
TEST(ViewerE2E, TextAfterAZeroByteIsShown) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "zero");
  std::string text = NumberedLines(1000);
  text[10000] = '\0';
  std::string file = dir + "\\zero.txt";
  ASSERT_TRUE(WriteFileBytes(file, text));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
  // The thousand lines and the end row.
  EXPECT_TRUE(viewer.WaitForTitle("TovView - " + file + " [     1/  1001]")) << viewer.Title();
  PostMessageA(viewer.View(), WM_KEYDOWN, VK_END, 0);
  unsigned long top = 0, rows = 0;
  EXPECT_TRUE(e2e::WaitFor([&] { return TitleRows(viewer.Title(), &top, &rows) && top > 900; }, 15000))
      << viewer.Title();
}

// A line far wider than the window is cut into rows at the window edge, and is one row again
// when wrapping is switched off.
TEST(ViewerE2E, ALongLineWraps) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "long");
  std::string file = dir + "\\long.txt";
  ASSERT_TRUE(WriteFileBytes(file, std::string(100000, 'x') + "\r\nend"));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
  unsigned long top = 0, rows = 0;
  ASSERT_TRUE(e2e::WaitFor([&] { return TitleRows(viewer.Title(), &top, &rows) && rows > 1000; }, 15000))
      << viewer.Title();
  // At most 800 pixels of text a row: no fewer than 125 rows of 800 characters each.
  EXPECT_LT(rows, 100000ul / 50);
  PostMessageA(viewer.View(), WM_KEYDOWN, 'R', 0);
  EXPECT_TRUE(viewer.WaitForTitle("TovView - " + file + " [     1/     3]")) << viewer.Title();
}

// The text the view shows, row by row (its window text, read through the message).
std::string ShownText(HWND view) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(view, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &length)) return std::string();
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(view, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                           10000, &copied))
    return std::string();
  text.resize(std::min<size_t>(copied, length));
  return text;
}

// Wrapped at the window's edge, lines of kanji show each of their characters once on the rows
// drawn: lines of even and odd column counts put a character in the last column of some rows
// at any window width.
TEST(ViewerE2E, WrappedKanjiLinesShowEveryCharacter) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "wrapkanji");
  std::string kanji;
  for (int lead = 0x89; lead <= 0x8A; ++lead)
    for (int trail = 0x40; trail <= 0xFC && kanji.size() < 400; ++trail)
      if (trail != 0x7F) kanji += {char(lead), char(trail)};
  const std::string text = kanji + "\r\nx" + kanji + "\r\nyz" + kanji.substr(0, 150) + "end";
  std::string file = dir + "\\wrap.txt";
  ASSERT_TRUE(WriteFileBytes(file, text));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
  std::string shown;
  ASSERT_TRUE(e2e::WaitFor([&] { return (shown = ShownText(viewer.View())).find("[EOF]") != std::string::npos; },
                           15000))
      << shown;
  std::string drawn;  // the rows' characters without the row ends, the blanks and the end row
  for (char c : shown.substr(0, shown.find("[EOF]")))
    if (c != '\r' && c != '\n' && c != ' ') drawn += c;
  std::string expected;
  for (char c : text)
    if (c != '\r' && c != '\n') expected += c;
  EXPECT_EQ(expected, drawn) << shown;
  unsigned long top = 0, rows = 0;
  ASSERT_TRUE(TitleRows(viewer.Title(), &top, &rows)) << viewer.Title();
  EXPECT_GT(rows, 6ul) << "the lines are wrapped";
}

// A file of some megabytes loads to its end: the last row is reached with Ctrl+End.
TEST(ViewerE2E, ALargeFileReachesItsLastLine) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "large");
  std::string file = dir + "\\large.txt";
  // About 4 MB: many loading steps.
  ASSERT_TRUE(WriteFileBytes(file, NumberedLines(99999, " " + std::string(28, '-')) + Lines(1)));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
  EXPECT_TRUE(viewer.WaitForTitle("TovView - " + file + " [     1/100001]")) << viewer.Title();
  PostMessageA(viewer.View(), WM_KEYDOWN, VK_END, 0);
  unsigned long top = 0, rows = 0;
  // The window shows the last rows: the top is within a window's height of the end.
  EXPECT_TRUE(e2e::WaitFor([&] { return TitleRows(viewer.Title(), &top, &rows) && top > 1; }, 15000))
      << viewer.Title();
  EXPECT_EQ(100001ul, rows);
  EXPECT_GT(top, 100001ul - 100);
  DWORD_PTR ignored;
  SendMessageTimeoutA(viewer.View(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
  test_screenshot::Save(viewer.window(), "viewer_large_file_end");
  ASSERT_TRUE(viewer.Close()) << e2e::ScreenReport();
  DeleteFileA(file.c_str());
}

// A sparse file beyond 2 GiB: with wrapping switched off its last line is reached with
// Ctrl+End, and the program holds far less than the file meanwhile.
TEST(ViewerE2E, AFileBeyondTwoGigabytesReachesItsLastLineInLittleMemory) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "beyond2g");
  std::string file = dir + "\\beyond2g.txt";
  const uint64_t size = 0x80000000ull + 4096 + 21;
  const std::string last = "\r\nthe last line\r\n";
  if (!test_support::WriteSparseFile(file, size, {{0, NumberedLines(100)}, {size - last.size(), last}}))
    GTEST_SKIP() << "the scratch drive takes no sparse file of 2 GiB";
  {
    ViewerProcess viewer(dir);
    ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
    PostMessageA(viewer.View(), WM_KEYDOWN, 'R', 0);  // no wrapping: the zero bytes are one line
    // 100 lines, the zero bytes up to the last line, the last line and the end row.
    EXPECT_TRUE(e2e::WaitFor([&] { return viewer.Title() == "TovView - " + file + " [     1/   103]"; }, 240000))
        << viewer.Title();
    PostMessageA(viewer.View(), WM_KEYDOWN, VK_END, 0);
    unsigned long top = 0, rows = 0;
    EXPECT_TRUE(e2e::WaitFor([&] { return TitleRows(viewer.Title(), &top, &rows) && top > 1; }, 15000))
        << viewer.Title();
    EXPECT_EQ(103ul, rows);
    EXPECT_GT(top, 103ul - 50);  // within a window of the end
    DWORD_PTR ignored;
    SendMessageTimeoutA(viewer.View(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    ASSERT_TRUE(GetProcessMemoryInfo(viewer.process(), &memory, sizeof memory));
    EXPECT_LT(memory.PeakWorkingSetSize, SIZE_T(256) << 20);
    std::printf("peak working set of the viewer %.1f MiB\n", double(memory.PeakWorkingSetSize) / (1 << 20));
    ASSERT_TRUE(viewer.Close()) << e2e::ScreenReport();
  }
  EXPECT_TRUE(DeleteFileA(file.c_str()));
}

// Both programs may use the upper half of the 32-bit address space.
TEST(ViewerE2E, BothProgramsAreLargeAddressAware) {
  const char* build = std::getenv("TOVAK_BUILD_DIR");
  for (const char* program : {"TovView.exe", "Tovak.exe"}) {
    std::string bytes = ReadFileBytes(std::string(build ? build : ".") + "\\dist\\" + program);
    ASSERT_GT(bytes.size(), 0x200u) << program;
    uint32_t pe = 0;
    std::memcpy(&pe, &bytes[0x3C], 4);
    ASSERT_LT(pe + 24, bytes.size()) << program;
    ASSERT_EQ(0, std::memcmp(&bytes[pe], "PE\0\0", 4)) << program;
    uint16_t characteristics = 0;
    std::memcpy(&characteristics, &bytes[pe + 4 + 18], 2);
    EXPECT_TRUE(characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE) << program;
  }
}

TEST(ViewerE2E, RefusesToRunOutsideItsOwnDirectory) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "renamed");
  // The program under another name: its directory holds no TovView.exe.
  std::string exe = dir + "\\Viewer2.exe";
  ASSERT_TRUE(CopyFileA(DistViewer().c_str(), exe.c_str(), FALSE));
  std::string line = "\"" + exe + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi));
  CloseHandle(pi.hThread);
  HWND box = nullptr;
  EXPECT_TRUE(e2e::WaitFor([&] {
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (pid == pi.dwProcessId && IsWindowVisible(w)) box = w;
    }
    return box != nullptr;
  }));
  std::string text = box ? e2e::ChildTexts(box) : std::string();
  EXPECT_NE(std::string::npos,
            text.find("実行時ディレクトリーが正しくありません\n\n現在のﾃﾞｨﾚｸﾄﾘ : " + dir +
                      "\n\nTovView.exe のあるディレクトリーから実行して下さい"))
      << text;
  if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 15000));
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(1u, code);
  if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
}

}  // namespace

namespace {

// A file of more lines than 8,388,608 (an index of every row once stopped there): the row total
// counts them all and the end key shows the last line.
TEST(ViewerE2E, AFileOfMoreThanEightMillionLinesReachesItsLastLine) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "manylines");
  std::string file = dir + "\\many.log";
  const uint32_t lines = 9000000;
  ASSERT_TRUE(WriteFileBytes(file, std::string(lines, '\n') + "the very last line"));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
  EXPECT_TRUE(viewer.WaitForTitle("TovView - " + file + " [     1/9000002]")) << viewer.Title();
  PostMessageA(viewer.View(), WM_KEYDOWN, VK_END, 0);
  std::string shown;
  EXPECT_TRUE(e2e::WaitFor(
      [&] { return (shown = ShownText(viewer.View())).find("the very last line\r\n [EOF]") != std::string::npos; },
      15000))
      << shown;
  ASSERT_TRUE(viewer.Close()) << e2e::ScreenReport();
  DeleteFileA(file.c_str());
}

// In follow mode ("L") lines appended to a file while it is shown appear at the bottom.
TEST(ViewerE2E, FollowModeShowsLinesAppendedToTheFile) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "follow");
  std::string file = dir + "\\app.log";
  ASSERT_TRUE(WriteFileBytes(file, NumberedLines(500)));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
  ASSERT_TRUE(viewer.WaitForTitle("TovView - " + file + " [     1/   501]")) << viewer.Title();
  PostMessageA(viewer.View(), WM_KEYDOWN, 'L', 0);
  ASSERT_TRUE(e2e::WaitFor([&] { return viewer.Title().find("末尾を追跡中") != std::string::npos; }, 15000))
      << viewer.Title();
  for (int i = 1; i <= 3; ++i) {
    const std::string line = "appended line " + std::to_string(i) + " 追記\r\n";
    HANDLE writer = CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    DWORD put = 0;
    ASSERT_TRUE(WriteFile(writer, line.data(), DWORD(line.size()), &put, nullptr));
    CloseHandle(writer);
    std::string shown;
    EXPECT_TRUE(e2e::WaitFor(
        [&] { return (shown = ShownText(viewer.View())).find(line + " [EOF]") != std::string::npos; }, 15000))
        << shown;
  }
}

// A UTF-8 file shows its kanji, converted for display.
TEST(ViewerE2E, AUtf8FileShowsItsKanji) {
  std::string dir = test_support::ScratchDir("viewer_e2e", "utf8");
  std::string file = dir + "\\utf8.txt";
  ASSERT_TRUE(WriteFileBytes(file, std::string(u8"漢字の行\r\nもう一行\r\n")));
  ViewerProcess viewer(dir);
  ASSERT_TRUE(viewer.Start("/P=0,0,800,600 \"" + file + "\""));
  EXPECT_TRUE(viewer.WaitForTitle("TovView - " + file + " [     1/     3]  ■ UTF-8-text converted ■"))
      << viewer.Title();
  std::string shown;
  EXPECT_TRUE(e2e::WaitFor([&] { return (shown = ShownText(viewer.View())) == "漢字の行\r\nもう一行\r\n [EOF]"; }, 15000))
      << shown;
}

}  // namespace
