// The file list of a real Tovak.exe driven as a user drives it: keys and typed characters
// posted to the list, the clipboard commands and the caption as what the user sees.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../shared/screenshot.h"
#include "core/key_layout.h"
#include "core/keymap_file.h"
#include "filer/list/sort_dialog_ids.h"
#include "tests/support/availability.h"
#include "tests/support/scratch.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

constexpr WORD kVkAt = 0xC0;  // '@' on the Japanese keyboard: incremental search

// A generated tree on the test drive: 500 entries with Japanese names, names whose trail byte
// is '\', hidden and system files and subdirectories.
std::string TestRoot() {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\filelist_e2e";
  CreateDirectoryA(root.c_str(), nullptr);
  return root;
}

std::string MakeTree() {
  const std::string tree = TestRoot() + "\\tree";
  CreateDirectoryA(tree.c_str(), nullptr);
  auto file = [&](const std::string& name, size_t size, DWORD attributes) {
    const std::string path = tree + "\\" + name;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    std::string bytes(size, 'x');
    DWORD n;
    if (size) WriteFile(f, bytes.data(), static_cast<DWORD>(size), &n, nullptr);
    CloseHandle(f);
    if (attributes) SetFileAttributesA(path.c_str(), attributes);
  };
  CreateDirectoryA((tree + "\\表示").c_str(), nullptr);
  CreateDirectoryA((tree + "\\ソース").c_str(), nullptr);
  file("表示\\中身.txt", 5, 0);
  file("alpha.txt", 11, 0);
  file("bravo.txt", 22, 0);
  file("charlie.txt", 33, 0);
  file("能力表.doc", 44, 0);
  file("隠し.dat", 1, FILE_ATTRIBUTE_HIDDEN);
  file("system.sys", 2, FILE_ATTRIBUTE_SYSTEM);
  for (int i = 0; i < 490; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "data%03d.bin", i);
    file(name, static_cast<size_t>(i), 0);
  }
  return tree;
}

// A small directory whose four sort orders all differ.
std::string MakeSortDir() {
  const std::string dir = TestRoot() + "\\sorted";
  CreateDirectoryA(dir.c_str(), nullptr);
  struct SortFile { const char* name; size_t size; WORD year; } files[] = {
      {"b.zzz", 30, 2001}, {"c.aaa", 10, 2003}, {"a.mmm", 20, 2002}};
  for (const SortFile& s : files) {
    HANDLE f = CreateFileA((dir + "\\" + s.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::string bytes(s.size, 'y');
    DWORD n;
    WriteFile(f, bytes.data(), static_cast<DWORD>(s.size), &n, nullptr);
    SYSTEMTIME st = {};
    st.wYear = s.year;
    st.wMonth = 6;
    st.wDay = 15;
    st.wHour = 12;
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    SetFileTime(f, &ft, &ft, &ft);
    CloseHandle(f);
  }
  return dir;
}

std::string ReadClipboard() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void WriteClipboard(const std::string& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

// The lines of a text with CR LF line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

class FileListE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }

  // Starts the filer on dir (with the key map when one is given); false (the test is skipped)
  // while the main window has no list.
  bool StartOn(const std::string& dir, const KeyMap* keys = nullptr) {
    program_ = std::make_unique<ProgramDir>("filelist_e2e");
    ProgramDir& program = *program_;
    Settings s = program.DefaultSettings();
    s.FileHidden = 1;
    s.FileSystem = 1;
    s.FileSize = 1;
    s.FileDate = 1;
    program.WriteSettings(s);
    if (keys) {
      const std::string bytes(reinterpret_cast<const char*>(keys->image), sizeof keys->image);
      EXPECT_TRUE(test_support::WriteFileBytes(program.Config("Tovak.key"), bytes));
    }
    configDir_ = program.Sub("config");
    if (!program.Start("\"" + dir + "\"") || !WaitForInstances(1)) return false;
    main_ = MainWindows()[0];
    list_ = FindWindowExA(main_, nullptr, "FileListControl", nullptr);
    if (!list_) return false;
    EXPECT_TRUE(WaitFor([&] { return Caption(main_) == "Tovak - " + dir; })) << Caption(main_);
    return true;
  }

  // Keys and characters go through the system's input queue, as the keyboard and the input
  // method deliver them, to the list that has the focus (or to the given window, a dialog).
  void Key(WORD vk, HWND window = nullptr) { Chord(0, vk, window); }
  // The key pressed while the modifier (VK_SHIFT, VK_CONTROL; 0: none) is held.
  void Chord(WORD modifier, WORD vk, HWND window = nullptr) {
    Focus(window);
    INPUT in[4] = {};
    UINT n = 0;
    auto add = [&](WORD key, DWORD flags) {
      in[n].type = INPUT_KEYBOARD;
      in[n].ki.wVk = key;
      in[n++].ki.dwFlags = flags;
    };
    if (modifier) add(modifier, 0);
    add(vk, 0);
    add(vk, KEYEVENTF_KEYUP);
    if (modifier) add(modifier, KEYEVENTF_KEYUP);
    SendInput(n, in, sizeof(INPUT));
  }
  void Type(const std::string& text, HWND window = nullptr) {
    Focus(window);
    wchar_t wide[256];
    const int n = MultiByteToWideChar(932, 0, text.c_str(), -1, wide, 256);
    for (int i = 0; i + 1 < n; ++i) {
      INPUT in[2] = {};
      in[0].type = INPUT_KEYBOARD;
      in[0].ki.wScan = wide[i];
      in[0].ki.dwFlags = KEYEVENTF_UNICODE;
      in[1] = in[0];
      in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
      SendInput(2, in, sizeof(INPUT));
    }
  }
  void Focus(HWND window = nullptr) {
    if (!window) window = main_;
    if (GetForegroundWindow() == window) return;
    SetForegroundWindow(window);
    WaitFor([&] { return GetForegroundWindow() == window; }, 3000);
  }
  // The clipboard text that a command of the list leaves, waiting for it to arrive.
  std::string Copy(int command, HWND window = nullptr) {
    WriteClipboard("(none)");
    PostMessageA(window ? window : main_, WM_COMMAND, command, 0);
    // A command that arrives before the typed keys copies nothing; CopyUntil asks again.
    WaitFor([] { return ReadClipboard() != "(none)"; }, 3000);
    return ReadClipboard();
  }
  // Keys typed before may still be on their way: the command is repeated until its text is
  // the expected one or the time is up; the last text is returned.
  std::string CopyUntil(int command, const std::string& expected) {
    std::string text;
    WaitFor([&] { return (text = Copy(command)) == expected; }, 20000);
    return text;
  }
  void Search(const std::string& prefix) {
    Key(kVkAt);
    Type(prefix);
    Key(VK_ESCAPE);
  }

  std::unique_ptr<ProgramDir> program_;
  HWND main_ = nullptr;
  HWND list_ = nullptr;
  std::string configDir_;
};

TEST_F(FileListE2e, KeysMoveMarkSearchAndEnterDirectories) {
  const std::string tree = MakeTree();
  SKIP_OR_FAIL_UNLESS_AVAILABLE(StartOn(tree), "the main window does not show the file list");
  // The typed prefix finds the file; its trail byte '\' does not cut the name.
  Search("能力");
  EXPECT_EQ(tree + "\\能力表.doc", CopyUntil(0xB720, tree + "\\能力表.doc"));
  // Arrow keys move the cursor: alpha, bravo and charlie stand together.
  Search("alpha");
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(tree + "\\bravo.txt", CopyUntil(0xB720, tree + "\\bravo.txt"));
  // Marking in the order alpha, charlie, bravo gives the targets in that order.
  for (const char* name : {"alpha", "charlie", "bravo"}) {
    Search(name);
    Key(VK_SPACE);  // "マークして後へ"
  }
  const std::string paths = tree + "\\alpha.txt\r\n" + tree + "\\charlie.txt\r\n" + tree + "\\bravo.txt";
  EXPECT_EQ(paths, CopyUntil(0xB720, paths));
  EXPECT_EQ("alpha.txt\r\ncharlie.txt\r\nbravo.txt", CopyUntil(0xB721, "alpha.txt\r\ncharlie.txt\r\nbravo.txt"));
  test_screenshot::Save(main_, "filelist_e2e_marked");
  // Into a directory and back: the cursor returns to it.
  Search("表示");
  Key(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return Caption(main_) == "Tovak - " + tree + "\\表示"; }, 5000)) << Caption(main_);
  Key(VK_BACK);
  EXPECT_TRUE(WaitFor([&] { return Caption(main_) == "Tovak - " + tree; }, 5000)) << Caption(main_);
  EXPECT_EQ(tree + "\\表示", CopyUntil(0xB720, tree + "\\表示"));
  // One entry per line (Shift+6) and a screenshot of it.
  PostMessageA(main_, WM_COMMAND, 0xB516, 0);
  CopyUntil(0xB720, tree + "\\表示");  // the command before it has been run
  test_screenshot::Save(main_, "filelist_e2e_one_column");
}

TEST_F(FileListE2e, ListingTextFollowsEverySortOrder) {
  const std::string dir = MakeSortDir();
  SKIP_OR_FAIL_UNLESS_AVAILABLE(StartOn(dir), "the main window does not show the file list");
  struct Order { int command; std::vector<std::string> extensions; } orders[] = {
      {0xB540, {".mmm", ".zzz", ".aaa"}},  // name: a, b, c
      {0xB541, {".aaa", ".mmm", ".zzz"}},  // extension
      {0xB542, {".zzz", ".mmm", ".aaa"}},  // date, older first
      {0xB543, {".aaa", ".mmm", ".zzz"}},  // size, smaller first
  };
  for (const Order& o : orders) {
    PostMessageA(main_, WM_COMMAND, o.command, 0);
    const std::string text = Copy(0xB722);  // posted after the sort command: runs after it
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(5u, lines.size()) << "[" << text << "]";
    EXPECT_EQ(dir, lines[0]);
    EXPECT_NE(std::string::npos, lines[1].find("<..>"));
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NE(std::string::npos, lines[2 + i].find(o.extensions[i])) << std::hex << o.command << ": " << text;
  }
}

// A directory of files that a wildcard keeps or drops, and directories it never drops.
std::string MakeFilterDir() {
  const std::string dir = TestRoot() + "\\filter";
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA((dir + "\\subdir").c_str(), nullptr);
  CreateDirectoryA((dir + "\\表示").c_str(), nullptr);
  for (const char* name : {"keep1.txt", "KEEP2.TXT", "drop.doc", "drop.bin"}) {
    HANDLE f = CreateFileA((dir + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  }
  return dir;
}

// The entry lines of the listing text (the directory line before them left out).
std::vector<std::string> EntryLines(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  lines.erase(lines.begin());
  return lines;
}

// Y asks for the wildcard; after "*.txt" only the .txt files remain, with every directory, and
// the wildcard is kept in config\WildCard.ini.
TEST_F(FileListE2e, WildcardKeyKeepsMatchingFilesAndEveryDirectory) {
  const std::string dir = MakeFilterDir();
  SKIP_OR_FAIL_UNLESS_AVAILABLE(StartOn(dir), "the main window does not show the file list");
  std::vector<std::string> lines;
  WaitFor([&] { return (lines = EntryLines(Copy(0xB722))).size() == 7; }, 10000);
  ASSERT_EQ(7u, lines.size()) << "the parent, two directories, four files";
  Key('Y');
  HWND prompt = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main_, "ワイルドカードの指定")) != nullptr; }, 10000))
      << ScreenReport();
  Type("*.txt", prompt);
  Key(VK_RETURN, prompt);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(prompt); }, 10000)) << ScreenReport();
  WaitFor([&] { return (lines = EntryLines(Copy(0xB722))).size() == 5; }, 10000);
  ASSERT_EQ(5u, lines.size());
  const char* const expected[] = {"..", "subdir", "表示", "keep1", "KEEP2"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(std::string::npos, lines[i].find(expected[i])) << lines[i];
    EXPECT_EQ(std::string::npos, lines[i].find("drop")) << lines[i];
  }
  EXPECT_EQ("*.txt\r\n", test_support::ReadFileBytes(configDir_ + "\\WildCard.ini"));
  test_screenshot::Save(main_, "filelist_e2e_wildcard");
}

// F10 and Shift+F10 run what the key map binds to them instead of opening the menu.
TEST_F(FileListE2e, F10KeysRunTheirBindings) {
  const std::string dir = MakeFilterDir();
  KeyMap keys = DefaultKeyMap();
  keys.Bind(SlotOfKey(kVkF10, kPlaneShift), 0xB311);  // "全ファイルマーク"
  keys.Bind(SlotOfKey(kVkF10, kPlanePlain), 0xB721);  // "ファイル名をクリップボードへ"
  SKIP_OR_FAIL_UNLESS_AVAILABLE(StartOn(dir, &keys), "the main window does not show the file list");
  Chord(VK_SHIFT, VK_F10);
  WriteClipboard("(none)");
  Key(VK_F10);
  // Every entry but the parent is marked (directories too, by the defaults).
  const std::string marked = "subdir\r\n表示\r\ndrop.bin\r\ndrop.doc\r\nkeep1.txt\r\nKEEP2.TXT";
  EXPECT_TRUE(WaitFor([&] { return ReadClipboard() == marked; }, 10000)) << ReadClipboard() << "\n" << ScreenReport();
}

// The order of directories chosen in one instance's default-sort dialog reaches the listing of
// every instance at once: the others are told to read the settings again.
TEST_F(FileListE2e, DirectoryOrderChosenInOneInstanceReordersEveryInstance) {
  const std::string dir = TestRoot() + "\\order";
  CreateDirectoryA(dir.c_str(), nullptr);
  CreateDirectoryA((dir + "\\folder").c_str(), nullptr);
  const std::string locked = dir + "\\locked.txt";
  CloseHandle(CreateFileA(locked.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr));
  ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  struct Writable {
    std::string path;
    ~Writable() { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
  } writable{locked};
  SKIP_OR_FAIL_UNLESS_AVAILABLE(StartOn(dir), "the main window does not show the file list");
  ASSERT_TRUE(program_->Start("\"" + dir + "\"")) << ScreenReport();
  ASSERT_TRUE(WaitForInstances(2)) << ScreenReport();
  HWND other = nullptr;
  for (HWND w : MainWindows())
    if (w != main_) other = w;
  ASSERT_NE(nullptr, other);
  // The first entry after the parent.
  auto first = [&](HWND window) {
    const std::vector<std::string> lines = EntryLines(Copy(0xB722, window));
    return lines.size() == 3 ? lines[1] : "[" + std::to_string(lines.size()) + " lines]";
  };
  // The defaults: read-only files before directories.
  for (HWND w : {main_, other}) {
    std::string line;
    EXPECT_TRUE(WaitFor([&] { return (line = first(w)).find("locked") != std::string::npos; }, 10000)) << line;
  }

  PostMessageA(main_, WM_COMMAND, 0xBC05, 0);  // "デフォルトのファイルの並べ方の設定"
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main_, "デフォルトの並べ替え")) != nullptr; }, 10000))
      << ScreenReport();
  for (int radio : {IDC_SORT_SYSTEM_TOP, IDC_SORT_DIR_TOP})
    SendMessageTimeoutA(GetDlgItem(dialog, radio), BM_SETCHECK, radio == IDC_SORT_DIR_TOP ? BST_CHECKED : BST_UNCHECKED,
                        0, SMTO_ABORTIFHUNG, 5000, nullptr);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  for (HWND w : {main_, other}) {
    std::string line;
    EXPECT_TRUE(WaitFor([&] { return (line = first(w)).find("folder") != std::string::npos; }, 10000))
        << (w == main_ ? "this instance: " : "the other instance: ") << line;
  }
}

}  // namespace
