// The viewer's frame and text view in this process: loading in steps, the row index on screen,
// the scrolling keys, tab width and wrap switches, and the settings file on closing.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/row_index.h"
#include "core/sjis.h"
#include "tests/support/box_recorder.h"
#include "tests/support/pump.h"
#include "tests/support/scratch.h"
#include "tests/shared/screenshot.h"
#include "viewer/text_view.h"
#include "viewer/viewer_frame.h"

namespace {

using test_support::BoxRecorder;
using test_support::Pump;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WaitFor;
using test_support::WriteFileBytes;

// Holds Ctrl and Shift down for this thread's GetKeyState while it lives.
class HeldKeys {
 public:
  HeldKeys(bool ctrl, bool shift) {
    GetKeyboardState(saved_);
    BYTE state[256];
    memcpy(state, saved_, sizeof state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

class ViewerWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!W_TheApp.instance) W_TheApp.instance = GetModuleHandleA(nullptr);
    dir_ = ScratchDir("viewer", "program");
  }
  void TearDown() override {
    if (frame_ && frame_->hwnd) DestroyWindow(frame_->hwnd);
    delete frame_;
    for (const std::string& path : removeAfter_) DeleteFileA(path.c_str());
  }
  // Starts the frame on the arguments (a 640 x 480 window) and waits until loading ends.
  void Start(const std::string& arguments) {
    commandLine_ = "/P=0,0,640,480 " + arguments;
    frame_ = new ViewerFrame(dir_, commandLine_.c_str());
    ASSERT_NE(nullptr, frame_->hwnd);
    frame_->doNotQuit = 1;
    ASSERT_TRUE(WaitFor([&] { return view()->mode() != TextView::kNoData && !view()->Loading(); }, 10000));
  }
  TextView* view() { return frame_->view(); }
  std::string Title() {
    char text[2048] = {};
    GetWindowTextA(frame_->hwnd, text, sizeof text);
    return text;
  }
  void Key(WPARAM key, bool ctrl = false, bool shift = false) {
    HeldKeys held(ctrl, shift);
    SendMessageA(view()->hwnd, WM_KEYDOWN, key, 1);
  }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string path = dir_ + "\\" + name;
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }

  std::string dir_, commandLine_;
  ViewerFrame* frame_ = nullptr;
  std::vector<std::string> removeAfter_;  // files too large to leave behind
};

std::string NumberedLines(int count, const std::string& tail = "") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "行" + std::to_string(i) + tail + "\r\n";
  return text;
}

TEST_F(ViewerWindow, ALargeFileLoadsInStepsIntoTheSameRowsAsAtOnce) {
  // About 140 KB: five timer steps, with chunk ends inside lines and characters.
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "第" + std::to_string(i) + "行\tソ表能 " + std::string(i % 50, 'x') + "\n";
  std::string path = File("large.txt", text);
  Start("\"" + path + "\"");
  ASSERT_EQ(TextView::kText, view()->mode());
  EXPECT_FALSE(view()->AutoRet() && view()->ManuRet());
  view()->SwitchAutoRet();  // no wrapping: one row per line and the end row
  ASSERT_FALSE(view()->AutoRet());
  EXPECT_EQ(3001u, view()->RowCount());
  EXPECT_EQ(3001u, view()->Index().At(3001).line);
  EXPECT_EQ("TovView - " + path + " [     1/  3001]", Title());
}

TEST_F(ViewerWindow, ScrollingKeys) {
  std::string path = File("rows.txt", NumberedLines(300));
  Start("\"" + path + "\"");
  const uint32_t page = view()->VisibleRows();
  const uint32_t last = view()->RowCount() - page + 1;
  struct Case {
    WPARAM key;
    bool ctrl, shift;
    uint32_t from, want;
  } cases[] = {
      {VK_DOWN, false, false, 1, 3},       {VK_UP, false, false, 3, 1},     {VK_UP, false, false, 1, 1},
      {'X', true, false, 5, 7},            {'E', true, false, 5, 3},        {VK_SPACE, false, false, 5, 7},
      {VK_NEXT, false, false, 1, 1 + page}, {VK_PRIOR, false, false, 1 + page, 1},
      {VK_DOWN, true, false, 1, 1 + page}, {'Z', true, false, 1, 1 + page}, {'W', true, false, 1 + page, 1},
      {VK_END, false, false, 1, last},     {'B', false, false, 1, last},    {VK_RIGHT, true, false, 1, last},
      {VK_HOME, false, false, last, 1},    {'T', false, false, last, 1},    {VK_LEFT, true, false, last, 1},
      {VK_NEXT, false, false, last, last},
  };
  for (const Case& c : cases) {
    view()->ToFirstRow();
    view()->ScrollRows(int64_t(c.from) - 1);
    ASSERT_EQ(c.from, view()->TopRow());
    Key(c.key, c.ctrl, c.shift);
    EXPECT_EQ(c.want, view()->TopRow()) << "key " << c.key << " ctrl " << c.ctrl << " from " << c.from;
  }
  view()->ToFirstRow();
  Key(VK_DOWN);
  EXPECT_EQ("TovView - " + path + " [     3/   301]", Title());
}

TEST_F(ViewerWindow, WrapAndTabSwitchesKeepTheTopByteInView) {
  // Lines of 200 columns: wrapped at the window edge they take several rows each.
  std::string path = File("wide.txt", NumberedLines(100, "\t" + std::string(200, 'w')));
  Start("\"" + path + "\"");
  ASSERT_TRUE(view()->AutoRet());
  uint32_t wrappedRows = view()->RowCount();
  EXPECT_GT(wrappedRows, 200u);
  view()->ScrollRows(150);
  uint32_t topOffset = view()->Index().At(view()->TopRow()).offset;
  auto topHolds = [&](uint32_t offset) -> testing::AssertionResult {
    const RowIndex& index = view()->Index();
    uint32_t top = view()->TopRow();
    if (index.At(top).offset <= offset && (top == index.Count() || offset < index.At(top + 1).offset))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "top " << top << " at " << index.At(top).offset << ", byte " << offset;
  };

  Key('R');  // wrapping off
  EXPECT_FALSE(view()->AutoRet());
  EXPECT_EQ(101u, view()->RowCount());
  EXPECT_TRUE(topHolds(topOffset));

  topOffset = view()->Index().At(view()->TopRow()).offset;
  Key('R', true);  // wrapping after RetLen (80) columns
  EXPECT_TRUE(view()->ManuRet());
  EXPECT_FALSE(view()->AutoRet());
  EXPECT_GT(view()->RowCount(), 300u);
  EXPECT_TRUE(topHolds(topOffset));

  Key('R');  // at the window edge again, which ends the other
  EXPECT_TRUE(view()->AutoRet());
  EXPECT_FALSE(view()->ManuRet());
  EXPECT_EQ(wrappedRows, view()->RowCount());

  EXPECT_EQ(8u, view()->TabWidth());
  Key('A');
  EXPECT_EQ(4u, view()->TabWidth());
  Key('A');
  EXPECT_EQ(8u, view()->TabWidth());
}

TEST_F(ViewerWindow, BinaryDataAndSteppingThroughTheList) {
  std::string text = File("a.txt", "text\r\n");
  std::string binary = File("b.bin", std::string("MZ\0\0\x90\x00", 6) + std::string(30, 'x'));
  Start("\"" + text + "\" \"" + binary + "\"");
  EXPECT_EQ("TovView - " + text + " [     1/     2]  ( # 1 / 2 files )", Title());
  Key(VK_NEXT, true);
  ASSERT_TRUE(WaitFor([&] { return view()->mode() == TextView::kBinary && !view()->Loading(); }));
  EXPECT_EQ("TovView - " + binary + " [     0/     3]  ( # 2 / 2 files )", Title());
  Key(VK_NEXT, true);  // no further file: the binary one stays
  EXPECT_EQ(2u, view()->Files().Current());
  Key(VK_UP, true, true);
  ASSERT_TRUE(WaitFor([&] { return view()->mode() == TextView::kText && !view()->Loading(); }));
  EXPECT_EQ(1u, view()->Files().Current());
}

TEST_F(ViewerWindow, AFileThatCannotBeOpenedIsReportedAndSkipped) {
  std::string good = File("good.txt", "ok\r\n");
  std::string missing = dir_ + "\\missing.txt";
  BoxRecorder boxes;
  Start("\"" + missing + "\" \"" + good + "\"");
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("TovView\n\nファイルが開けません\n\n<" + missing + ">", boxes.boxes[0].text);
  EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.boxes[0].flags & MB_ICONMASK);
  EXPECT_EQ(2u, view()->Files().Current());
}

// A file of 4 GiB (sparse: no blocks are written) is refused with a box that says why.
TEST_F(ViewerWindow, AFileOfFourGigabytesIsRefusedWithABox) {
  std::string huge = dir_ + "\\huge.txt";
  HANDLE file = CreateFileA(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  LARGE_INTEGER end;
  end.QuadPart = 0x100000000LL;
  bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  if (!sized) {
    DeleteFileA(huge.c_str());
    GTEST_SKIP() << "the scratch drive takes no file of 4 GiB";
  }
  std::string good = File("good.txt", "ok\r\n");
  {
    BoxRecorder boxes;
    Start("\"" + huge + "\" \"" + good + "\"");
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("ファイルサイズが 4GB 以上のため開けません\n\n" + huge, boxes.boxes[0].text);
    EXPECT_EQ("Error!", boxes.boxes[0].caption);
    EXPECT_EQ(2u, view()->Files().Current());
  }
  DeleteFileA(huge.c_str());
}

// A read that fails while loading (a range another handle has locked) ends the loading with
// what came before it, and the title says so.
TEST_F(ViewerWindow, AReadErrorWhileLoadingIsReportedInTheTitle) {
  std::string path = File("locked.txt", NumberedLines(20000));
  HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, holder);
  ASSERT_TRUE(LockFile(holder, 100000, 0, 1000, 0));
  // Whether reads of another handle meet the lock here at all.
  HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  char probe[2000];
  DWORD got = 0;
  SetFilePointer(reader, 99000, nullptr, FILE_BEGIN);
  const bool enforced = !ReadFile(reader, probe, sizeof probe, &got, nullptr);
  CloseHandle(reader);
  if (!enforced) {
    UnlockFile(holder, 100000, 0, 1000, 0);
    CloseHandle(holder);
    GTEST_SKIP() << "byte-range locks do not stop reads on this system";
  }
  Start("\"" + path + "\"");
  EXPECT_TRUE(view()->ReadFailed());
  EXPECT_LT(view()->RowCount(), 20001u);
  const std::string title = Title();
  EXPECT_NE(std::string::npos, title.find("  ■ 読み込みエラー: ここまでしか読めません ■")) << title;
  UnlockFile(holder, 100000, 0, 1000, 0);
  CloseHandle(holder);
}

// A file cut short while it loads ends the loading where it ends, and the title says that not
// all of it could be read.
TEST_F(ViewerWindow, AFileCutShortWhileLoadingIsReportedInTheTitle) {
  Start("\"" + File("a.txt", "a\r\n") + "\"");
  EXPECT_FALSE(view()->ReadFailed());
  std::string path = File("shrinking.txt", NumberedLines(20000));
  // Opening reads the first chunk at once; the rest comes with the timer steps.
  ASSERT_TRUE(view()->OpenName(path));
  ASSERT_TRUE(view()->Loading());
  HANDLE cutter = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, cutter);
  ASSERT_NE(INVALID_SET_FILE_POINTER, SetFilePointer(cutter, 40000, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(cutter));
  CloseHandle(cutter);
  ASSERT_TRUE(WaitFor([&] { return !view()->Loading(); }, 10000));
  EXPECT_TRUE(view()->ReadFailed());
  const std::string title = Title();
  EXPECT_NE(std::string::npos, title.find("  ■ 読み込みエラー: ここまでしか読めません ■")) << title;
  // A file read whole says nothing of the kind.
  ASSERT_TRUE(view()->OpenName(path));
  ASSERT_TRUE(WaitFor([&] { return !view()->Loading(); }, 10000));
  EXPECT_FALSE(view()->ReadFailed());
  EXPECT_EQ(std::string::npos, Title().find("読み込みエラー")) << Title();
}

TEST_F(ViewerWindow, ClosingWritesTheSettingsWhenPositionsAreSaved) {
  std::string path = File("x.txt", "x");
  Start("\"" + path + "\"");
  std::string ini = dir_ + "\\Config\\TovView.ini";
  EXPECT_EQ("", ReadFileBytes(ini)) << "a missing file is created empty";
  SendMessageA(frame_->hwnd, WM_CLOSE, 0, 0);
  std::string written = ReadFileBytes(ini);
  EXPECT_EQ(0u, written.find("[TovView.ini]\r\nWindowsPosL= 0\r\nWindowsPosR= 640\r\n")) << written;

  // SavePosition off: nothing is written.
  ASSERT_TRUE(WriteFileBytes(ini, "SavePosition= 0\r\n"));
  delete frame_;
  frame_ = nullptr;
  Start("\"" + path + "\"");
  SendMessageA(frame_->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ("SavePosition= 0\r\n", ReadFileBytes(ini));
}

TEST_F(ViewerWindow, ASettingsFileThatCannotBeWrittenIsReported) {
  std::string path = File("x.txt", "x");
  Start("\"" + path + "\"");
  std::string ini = dir_ + "\\Config\\TovView.ini";
  // A directory in the file's place cannot be written.
  DeleteFileA(ini.c_str());
  ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));
  BoxRecorder boxes;
  SendMessageA(frame_->hwnd, WM_CLOSE, 0, 0);
  RemoveDirectoryA(ini.c_str());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("環境ﾌｧｲﾙ が保存できません", boxes.boxes[0].text);
  EXPECT_FALSE(IsWindow(frame_->hwnd));
}

}  // namespace

namespace {

TEST_F(ViewerWindow, ShiftEnterStartsTheEditorOnTheTopLineAndCloses) {
  std::string path = File("edit.txt", NumberedLines(100));
  Start("\"" + path + "\"");
  std::string out = dir_ + "\\line.txt";
  DeleteFileA(out.c_str());
  std::string editor = "cmd.exe /c echo $l $F> \"" + out + "\"";
  sjis::CopyBounded(frame_->settings().TextEditor, sizeof frame_->settings().TextEditor, editor);
  view()->ScrollRows(40);
  {
    HeldKeys shift(false, true);
    SendMessageA(view()->hwnd, WM_KEYDOWN, VK_RETURN, 1);
  }
  ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(out).find("\r\n") != std::string::npos; }, 10000));
  EXPECT_EQ("41 " + path + "\r\n", ReadFileBytes(out));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(frame_->hwnd); }));
}

}  // namespace

namespace {

// Past the 8,388,608 rows an index of every row once held: the last line is reached by the end
// key, by a jump and by a search, and the row total counts every line.
TEST_F(ViewerWindow, EveryRowOfAFileOfManyLinesIsReached) {
  const uint32_t lines = 8388608 + 100;
  std::string path = File("many.txt", std::string(lines, '\n') + "the last line");
  Start("\"" + path + "\"");
  const uint32_t rows = lines + 2;  // the lines, the last line and the end row
  EXPECT_EQ(rows, view()->RowCount());
  EXPECT_EQ("TovView - " + path + " [     1/8388710]", Title());
  view()->ToLastRow();
  EXPECT_EQ(rows - view()->VisibleRows() + 1, view()->TopRow());
  EXPECT_NE(std::string::npos, view()->ShownText().find("the last line\r\n [EOF]")) << view()->ShownText();
  view()->JumpTo(1);
  view()->SetFindText("THE LAST", false);
  ASSERT_TRUE(view()->Search(true));
  EXPECT_EQ(rows - 1, view()->MarkedRow());
  view()->JumpTo(lines);
  EXPECT_EQ(lines, view()->MarkedRow());
  test_screenshot::Save(frame_->hwnd, "viewer_many_rows");
}

}  // namespace

namespace {

// A drop of files as the shell sends it.
HGLOBAL DropOf(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  list += '\0';
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size());
  GlobalUnlock(block);
  return block;
}

TEST_F(ViewerWindow, DroppedFilesReplaceTheListAndTheFirstOpens) {
  std::string first = File("first.txt", "1\r\n");
  Start("\"" + first + "\"");
  std::string sub = dir_ + "\\dropped";
  CreateDirectoryA(sub.c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(sub + "\\x.txt", "x\r\n"));
  ASSERT_TRUE(WriteFileBytes(sub + "\\y.txt", "y\r\ny\r\n"));
  std::string single = File("single.txt", "s");
  ShowWindow(frame_->hwnd, SW_MINIMIZE);
  SendMessageA(view()->hwnd, WM_DROPFILES, WPARAM(DropOf({single, sub})), 0);
  ASSERT_TRUE(WaitFor([&] { return view()->Files().Count() == 3 && !view()->Loading(); }));
  EXPECT_EQ(single, view()->Files().Name(1));
  EXPECT_EQ(sub + "\\x.txt", view()->Files().Name(2));
  EXPECT_EQ(sub + "\\y.txt", view()->Files().Name(3));
  EXPECT_TRUE(WaitFor([&] { return Title() == "TovView - " + single + " [     1/     2]  ( # 1 / 3 files )"; }))
      << Title();
  EXPECT_FALSE(IsIconic(frame_->hwnd));
}

// A narrower window wraps the rows again once it has settled, with the byte at the top kept in
// view; for a text of some megabytes this happens after a short delay, not at every size.
TEST_F(ViewerWindow, ANarrowerWindowWrapsAgainKeepingTheTopInView) {
  std::string path = File("wide.txt", NumberedLines(60000, " " + std::string(70, 'w')));
  Start("\"" + path + "\"");
  ASSERT_TRUE(view()->AutoRet());
  const uint32_t wideRows = view()->RowCount();
  view()->ScrollRows(100);
  const uint32_t topByte = view()->Index().At(view()->TopRow()).offset;
  MoveWindow(frame_->hwnd, 0, 0, 320, 480, TRUE);
  ASSERT_TRUE(WaitFor([&] { return view()->RowCount() > wideRows; }, 5000)) << wideRows;
  const uint32_t top = view()->TopRow();
  const uint32_t topStart = view()->Index().At(top).offset;
  const uint32_t nextStart = top < view()->RowCount() ? view()->Index().At(top + 1).offset : topByte + 1;
  EXPECT_LE(topStart, topByte);
  EXPECT_GT(nextStart, topByte);
}

TEST_F(ViewerWindow, TheSettingsFollowTheWindowRectangleAndMaximising) {
  std::string path = File("w.txt", "w");
  Start("\"" + path + "\"");
  MoveWindow(frame_->hwnd, 30, 40, 500, 300, TRUE);
  const ViewerSettings& s = frame_->settings();
  EXPECT_EQ(30, s.WindowsPosL);
  EXPECT_EQ(530, s.WindowsPosR);
  EXPECT_EQ(40, s.WindowsPosT);
  EXPECT_EQ(340, s.WindowsPosB);
  ShowWindow(frame_->hwnd, SW_MAXIMIZE);
  EXPECT_EQ(1, s.WindowMaximize);
  EXPECT_EQ(530, s.WindowsPosR) << "a maximised window keeps the rectangle";
  ShowWindow(frame_->hwnd, SW_RESTORE);
  EXPECT_EQ(0, s.WindowMaximize);
  ShowWindow(frame_->hwnd, SW_MINIMIZE);
  EXPECT_EQ(0, s.WindowMaximize);
  EXPECT_EQ(530, s.WindowsPosR) << "a minimised window changes nothing";
}

}  // namespace

// A file beyond 2 GiB is shown through a window of the file: its last line is reached, a
// search finds text beyond 2^31, the hex dump shows bytes there, and the process never holds
// more than a small part of it.
TEST_F(ViewerWindow, AFileBeyondTwoGigabytesIsShownThroughAWindow) {
  const uint64_t kMiddle = 0x80000100ull;  // past 2^31, at the start of a hex dump row
  const uint64_t kSize = 0x80000000ull + 0x100000 + 37;
  const std::string first = NumberedLines(600);  // more than the text sample: the file is text
  const std::string middle = "\r\nMIDDLE-MARK 中間\r\n";
  const std::string last = "\r\nLAST-LINE 最後\r\n";
  const std::string path = dir_ + "\\beyond2g.txt";
  removeAfter_.push_back(path);
  if (!test_support::WriteSparseFile(path, kSize, {{0, first}, {kMiddle - 2, middle}, {kSize - last.size(), last}}))
    GTEST_SKIP() << "the scratch drive takes no sparse file of 2 GiB";
  commandLine_ = "/P=0,0,640,480 \"" + path + "\"";
  frame_ = new ViewerFrame(dir_, commandLine_.c_str());
  ASSERT_NE(nullptr, frame_->hwnd);
  frame_->doNotQuit = 1;
  // Without wrapping each run of zero bytes is one row.
  if (view()->AutoRet()) view()->SwitchAutoRet();
  ASSERT_TRUE(WaitFor([&] { return view()->LoadEnded(); }, 180000));
  ASSERT_TRUE(view()->Windowed());
  ASSERT_EQ(TextView::kText, view()->mode());
  EXPECT_FALSE(view()->ReadFailed());
  // 600 lines, the zeros up to the middle mark, the mark, the zeros up to the last line, the
  // last line and the end row.
  ASSERT_EQ(605u, view()->RowCount());
  EXPECT_EQ(kMiddle, view()->Index().At(602).offset);
  EXPECT_EQ(kSize - last.size() + 2, view()->Index().At(604).offset);
  EXPECT_EQ(604u, view()->Index().At(604).line);

  Key(VK_END, true);
  EXPECT_EQ(605u - view()->VisibleRows() + 1, view()->TopRow());
  EXPECT_NE(std::string::npos, Title().find("/   605]")) << Title();
  UpdateWindow(view()->hwnd);  // draws the last rows through the window

  Key(VK_HOME, true);
  view()->SetFindText("middle-mark", false);
  ASSERT_TRUE(view()->Search(true));
  EXPECT_EQ(602u, view()->MarkedRow());
  view()->SetFindText("LAST-LINE", true);
  ASSERT_TRUE(view()->Search(true));
  EXPECT_EQ(604u, view()->MarkedRow());

  Key('B', true);
  ASSERT_EQ(TextView::kBinary, view()->mode());
  const uint32_t middleRow = uint32_t(kMiddle / 16) + 1;
  EXPECT_EQ(0u, view()->HexLine(middleRow).find("4D 49 44 44 4C 45 2D 4D - 41 52 4B 20 92 86 8A D4"))
      << view()->HexLine(middleRow);
  EXPECT_NE(std::string::npos, view()->HexLine(middleRow).find("MIDDLE-MARK 中間")) << view()->HexLine(middleRow);
  Key(VK_END, true);
  EXPECT_GT(view()->TopRow(), middleRow);
  EXPECT_NE(std::string::npos, view()->HexLine(uint32_t((kSize + 15) / 16)).find("0D 0A")) << view()->HexLine(uint32_t((kSize + 15) / 16));
  UpdateWindow(view()->hwnd);

  // Back in text mode the file is indexed again, with the same rows, and the bytes that were
  // at the top come back into view.
  Key('T', true);
  ASSERT_TRUE(WaitFor([&] { return view()->LoadEnded(); }, 180000));
  EXPECT_EQ(605u, view()->RowCount());
  // (The window may have lost a row to the horizontal scroll bar meanwhile.)
  EXPECT_GE(view()->TopRow() + view()->VisibleRows(), 604u) << Title();

  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory));
  EXPECT_LT(memory.PeakWorkingSetSize, SIZE_T(256) << 20);
  std::printf("peak working set %.1f MiB\n", double(memory.PeakWorkingSetSize) / (1 << 20));
  // The viewer lets go of every handle of the file when it closes.
  DestroyWindow(frame_->hwnd);
  delete frame_;
  frame_ = nullptr;
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

namespace {

// Appends bytes to a file through a handle of its own, as a program writing a log does.
bool AppendBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool written = WriteFile(file, bytes.data(), DWORD(bytes.size()), &put, nullptr) && put == bytes.size();
  return CloseHandle(file) && written;
}

}  // namespace

// While a file is shown, others may rename and delete it (a log rotated by renaming), whether
// it is held whole or read through the window, loading or loaded.
TEST_F(ViewerWindow, AFileShownCanBeRenamedAndDeleted) {
  const std::string small = File("small.txt", NumberedLines(100));
  const std::string large = dir_ + "\\large.bin";
  removeAfter_.push_back(large);
  removeAfter_.push_back(large + ".1");
  ASSERT_TRUE(test_support::WriteSparseFile(large, 200u << 20, {{0, "x"}}));
  for (const std::string& path : {small, large}) {
    commandLine_ = "/P=0,0,640,480 \"" + path + "\"";
    frame_ = new ViewerFrame(dir_, commandLine_.c_str());
    ASSERT_NE(nullptr, frame_->hwnd);
    frame_->doNotQuit = 1;
    ASSERT_TRUE(WaitFor([&] { return view()->mode() != TextView::kNoData; }, 10000));
    EXPECT_TRUE(MoveFileA(path.c_str(), (path + ".1").c_str())) << path << " error " << GetLastError();
    EXPECT_TRUE(DeleteFileA((path + ".1").c_str())) << path << " error " << GetLastError();
    DestroyWindow(frame_->hwnd);
    delete frame_;
    frame_ = nullptr;
  }
}

// A file that grows while shown is read on from where it ended: the row total, the last row
// and the status follow. In follow mode the window stays at the end; a line written in two
// parts is one row.
TEST_F(ViewerWindow, GrowthIsReadOnAndFollowed) {
  const std::string path = File("growing.log", NumberedLines(100));
  Start("\"" + path + "\"");
  ASSERT_EQ(101u, view()->RowCount());
  EXPECT_FALSE(view()->Following());
  Key('L');
  ASSERT_TRUE(view()->Following());
  ASSERT_TRUE(AppendBytes(path, NumberedLines(50) + "half"));
  ASSERT_TRUE(WaitFor([&] { return view()->RowCount() == 152 && !view()->Loading(); }, 10000)) << Title();
  ASSERT_TRUE(AppendBytes(path, " and the rest\r\n"));
  ASSERT_TRUE(WaitFor([&] { return view()->ShownText().find("half and the rest") != std::string::npos; }, 10000))
      << view()->ShownText();
  EXPECT_EQ(152u, view()->RowCount());
  EXPECT_EQ(view()->RowCount() - view()->VisibleRows() + 1, view()->TopRow());
  const std::string shown = view()->ShownText();
  EXPECT_NE(std::string::npos, shown.find("行50\r\nhalf and the rest\r\n [EOF]")) << shown;
  EXPECT_NE(std::string::npos, Title().find("  ■ ファイルに追加された分を読み込みました ■  ■ 末尾を追跡中 ■")) << Title();
  // Without follow mode the window stays where it is while the file grows.
  Key('L');
  Key(VK_HOME);
  ASSERT_TRUE(AppendBytes(path, NumberedLines(10)));
  ASSERT_TRUE(WaitFor([&] { return view()->RowCount() == 162 && !view()->Loading(); }, 10000)) << Title();
  EXPECT_EQ(1u, view()->TopRow());
}

// A file rewritten shorter, or replaced by another, is read again, and the status says so.
TEST_F(ViewerWindow, ARewrittenOrReplacedFileIsReadAgain) {
  const std::string path = File("rewritten.txt", NumberedLines(300));
  Start("\"" + path + "\"");
  ASSERT_EQ(301u, view()->RowCount());
  ASSERT_TRUE(WriteFileBytes(path, "new\r\ntext\r\n"));
  ASSERT_TRUE(WaitFor([&] { return view()->RowCount() == 3 && view()->LoadEnded(); }, 10000)) << Title();
  EXPECT_EQ("new\r\ntext\r\n [EOF]", view()->ShownText());
  EXPECT_NE(std::string::npos, Title().find("  ■ ファイルが変更されたので読み直しました ■")) << Title();
  // Replaced by renaming another file over it, of the same length (a file held whole is not
  // kept open once it is loaded).
  const std::string other = File("other.txt", "NEW\r\nTEXT\r\n");
  ASSERT_TRUE(MoveFileExA(other.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) << GetLastError();
  ASSERT_TRUE(WaitFor([&] { return view()->ShownText() == "NEW\r\nTEXT\r\n [EOF]"; }, 10000)) << view()->ShownText();
}

// In binary mode the end of a large file is shown at once, while loading is still far from it.
TEST_F(ViewerWindow, BinaryEndOfALargeFileIsShownWhileLoading) {
  const uint64_t size = 0x60000000ull;
  const std::string path = dir_ + "\\large_tail.bin";
  removeAfter_.push_back(path);
  if (!test_support::WriteSparseFile(path, size, {{size - 16, "TAIL-MARK-BYTES!"}}))
    GTEST_SKIP() << "the scratch drive takes no sparse file of 1.5 GiB";
  Start("\"" + File("first.txt", "first\r\n") + "\"");
  // Opening reads the first chunk at once; the rest comes with the timer steps.
  ASSERT_TRUE(view()->OpenName(path));
  ASSERT_EQ(TextView::kBinary, view()->mode());
  Key(VK_END);
  const uint32_t lastRow = uint32_t(size / 16);
  EXPECT_EQ(lastRow - view()->VisibleRows() + 1, view()->TopRow());
  EXPECT_NE(std::string::npos, view()->HexLine(lastRow).find("TAIL-MARK-BYTES!")) << view()->HexLine(lastRow);
  EXPECT_TRUE(view()->Loading()) << "loading had ended: the case shows nothing";
}

// An Esc pressed while a search runs does not also close the viewer once the search is over.
TEST_F(ViewerWindow, EscDuringASearchDoesNotCloseTheViewer) {
  const std::string path = File("search.txt", NumberedLines(2000) + "target\r\n");
  Start("\"" + path + "\"");
  view()->SetFindText("target", false);
  PostMessageA(view()->hwnd, WM_KEYDOWN, VK_ESCAPE, 1);  // typed while the search runs
  ASSERT_TRUE(view()->Search(true));
  Pump();  // a close the Esc asked for would come with the messages waiting now
  Pump();
  EXPECT_TRUE(IsWindow(frame_->hwnd));
  EXPECT_EQ(2001u, view()->MarkedRow());
}

// UTF-8 with and without its mark and UTF-16 with its mark are shown in the display code page,
// the status names the code, a character 932 has no form for shows as "〓", and the converted
// text is searched. Ctrl+K shows the bytes as they are and back.
TEST_F(ViewerWindow, UnicodeTextIsShownConverted) {
  const std::string utf8 = std::string(u8"UTF-8 日本語テキスト\r\nカタカナ é 😀\r\n");
  std::u16string wide = u"UTF-16 日本語テキスト\r\nカタカナ é 😀\r\n";
  std::string le("\xff\xfe", 2), be("\xfe\xff", 2);
  for (char16_t unit : wide) {
    le += {char(unit & 0xFF), char(unit >> 8)};
    be += {char(unit >> 8), char(unit & 0xFF)};
  }
  struct Case {
    const char* name;
    std::string bytes;
    const char* shown;
    const char* banner;
  } cases[] = {
      {"plain.txt", utf8, "UTF-8 日本語テキスト\r\nカタカナ 〓 〓\r\n [EOF]", "  ■ UTF-8-text converted ■"},
      {"marked.txt", "\xef\xbb\xbf" + utf8, "UTF-8 日本語テキスト\r\nカタカナ 〓 〓\r\n [EOF]",
       "  ■ UTF-8-text converted ■"},
      {"le.txt", le, "UTF-16 日本語テキスト\r\nカタカナ 〓 〓\r\n [EOF]", "  ■ UTF-16-text converted ■"},
      {"be.txt", be, "UTF-16 日本語テキスト\r\nカタカナ 〓 〓\r\n [EOF]", "  ■ UTF-16-text converted ■"},
  };
  for (const Case& c : cases) {
    const std::string path = File(c.name, c.bytes);
    if (!frame_) Start("\"" + path + "\"");
    else ASSERT_TRUE(view()->OpenName(path));
    ASSERT_TRUE(WaitFor([&] { return !view()->Loading(); }, 10000));
    ASSERT_EQ(TextView::kText, view()->mode()) << c.name;
    EXPECT_EQ(c.shown, view()->ShownText()) << c.name;
    EXPECT_EQ("TovView - " + path + " [     1/     3]" + c.banner, Title()) << c.name;
    view()->SetFindText("テキスト", false);
    EXPECT_TRUE(view()->Search(true)) << c.name;
    EXPECT_EQ(1u, view()->MarkedRow()) << c.name;
    Key('K', true);
    EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion()) << c.name;
    Key('K', true);
    EXPECT_NE(kanji_code::kUnknown, view()->ShownConversion()) << c.name;
  }
  // Shift-JIS text stays as it is.
  const std::string sjis = File("sjis.txt", "日本語テキスト\r\n");
  ASSERT_TRUE(view()->OpenName(sjis));
  ASSERT_TRUE(WaitFor([&] { return !view()->Loading(); }, 10000));
  EXPECT_EQ(kanji_code::kUnknown, view()->ShownConversion());
  EXPECT_EQ("TovView - " + sjis + " [     1/     2]", Title());
}
