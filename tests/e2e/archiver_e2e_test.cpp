// A real Tovak.exe with the stand-in libraries in its program directory: they show in the
// version box, archives in the list open as listings of their members, and what the pack
// dialog packs comes back by restoring.
#include <gtest/gtest.h>

#include <string>

#include "core/tar_archive.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tovak_processes.h"
#include "tests/support/availability.h"

namespace {

using namespace e2e;

class ArchiverE2e : public ::testing::Test {
 protected:
  void TearDown() override { EndAllInstances(); }
  HWND StartOn(const ProgramDir& program, const std::string& dir) {
    // These cases know the pack dialog and the version box without the LHA stand-in, which
    // would come first in both.
    DeleteFileA(program.Sub("UNLHA32.DLL").c_str());
    if (!program.Start("\"" + dir + "\"") || !WaitForInstances(1)) return nullptr;
    return MainWindows()[0];
  }
};

TEST_F(ArchiverE2e, VersionBoxListsTheStandIn) {
  ProgramDir program("archiver_versions");
  HWND main = StartOn(program, program.Path());
  ASSERT_NE(main, nullptr) << ScreenReport();
  PostMessageA(main, WM_COMMAND, 0xBD10, 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = ProcessDialog(main, "圧縮／解凍 DLL バージョン情報")) != nullptr; }))
      << ScreenReport();
  const std::string text = ChildTexts(box);
  // The kanji conversion stand-in lies beside the program too and is loaded with the others.
  for (const char* used : {"TAR32.DLL  \tVer 1.00\n", "UNZIP32.DLL\tVer 6.00\n", "ZIP32J.DLL\tVer 3.00\n",
                           "CAB32.DLL  \tVer 1.00\n", "UNRAR32.DLL  \tVer 1.00\n", "UNARJ32J.DLL\tVer 1.00\n",
                           "ISH32.DLL  \tVer 1.00\n", "UNKANJ.DLL  \tVer 0.10"})
    EXPECT_NE(text.find(used), std::string::npos) << used << "\n" << text;
  for (const char* other : {"UNLHA32.DLL\t不使用"})
    EXPECT_NE(text.find(other), std::string::npos) << other << "\n" << text;
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Unticking a library in the library settings unloads it at once: the version list then
// names it as not in use.
TEST_F(ArchiverE2e, LibraryTurnedOffInTheSettingsIsUnloaded) {
  constexpr int kUseTar = 1701 + 4;
  ProgramDir program("archiver_choice");
  HWND main = StartOn(program, program.Path());
  ASSERT_NE(main, nullptr) << ScreenReport();
  auto versions = [&] {
    PostMessageA(main, WM_COMMAND, 0xBD10, 0);
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = ProcessDialog(main, "圧縮／解凍 DLL バージョン情報")) != nullptr; })) return std::string();
    const std::string text = ChildTexts(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !IsWindow(box); });
    return text;
  };
  ASSERT_NE(versions().find("TAR32.DLL  \tVer 1.00\n"), std::string::npos) << ScreenReport();
  PostMessageA(main, WM_COMMAND, 0xBC3F, 0);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "圧縮／解凍 DLL の設定")) != nullptr; })) << ScreenReport();
  SendMessageA(GetDlgItem(dialog, kUseTar), BM_CLICK, 0, 0);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  const std::string text = versions();
  EXPECT_NE(text.find("TAR32.DLL  \t不使用"), std::string::npos) << text;
}

// A TAR file of two members, one of them in a directory no member stands for.
bool WriteSampleTar(const std::string& path) {
  std::string image;
  for (const char* name : {"表示/ソフト能力.txt", "readme.txt"}) {
    tar::Member m;
    m.name = name;
    m.mtime = 1700000000;
    if (!tar::AppendMember(&image, m, "member data")) return false;
  }
  tar::AppendEndMark(&image);
  return WriteWholeFile(path, image);
}

TEST_F(ArchiverE2e, EnteringATarFileListsItsMembers) {
  ProgramDir program("archiver_listing");
  const std::string dir = program.MakeDir("packed");
  ASSERT_TRUE(WriteSampleTar(dir + "\\sample.tar"));
  HWND main = StartOn(program, dir);
  ASSERT_NE(main, nullptr) << ScreenReport();
  HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  SKIP_OR_FAIL_UNLESS_AVAILABLE(list != nullptr, "the main window does not show the file list");
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
  // The archive is the only entry after "..": one line down, then '/' in the incremental search
  // enters the cursor entry. All go to the list's own queue, so they run in this order.
  PostMessageA(list, WM_COMMAND, 0xB201, 0);
  PostMessageA(list, WM_COMMAND, 0xB350, 0);
  PostMessageA(list, WM_KEYDOWN, 0xBF, 0);
  EXPECT_TRUE(WaitFor([&] { return Caption(main).find("sample.tar") != std::string::npos; }, 10000)) << Caption(main);
  // The names show without their directory, the extension apart when the name leaves room.
  std::string text;
  EXPECT_TRUE(WaitFor([&] {
    text = CopiedListing(main);
    return text.find("ソフト能力.txt") != std::string::npos && text.find("readme    .txt") != std::string::npos;
  }, 10000)) << text;
}

// Browsed as a tree, an archive shows one directory at a time: a directory no member stands
// for in parentheses, entered like a directory and named in the caption, left by "..".
TEST_F(ArchiverE2e, ArchiveTreeEntersAMadeUpDirectoryAndLeavesIt) {
  ProgramDir program("archiver_tree");
  Settings settings = program.DefaultSettings();
  settings.ShowLogName = 2;
  program.WriteSettings(settings);
  const std::string dir = program.MakeDir("packed");
  ASSERT_TRUE(WriteSampleTar(dir + "\\sample.tar"));
  HWND main = StartOn(program, dir);
  ASSERT_NE(main, nullptr) << ScreenReport();
  HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  SKIP_OR_FAIL_UNLESS_AVAILABLE(list != nullptr, "the main window does not show the file list");
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
  PostMessageA(list, WM_COMMAND, 0xB201, 0);
  PostMessageA(list, WM_COMMAND, 0xB181, 0);
  const std::string archive = dir + "\\sample.tar";
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + archive; }, 10000)) << Caption(main);
  std::string text;
  EXPECT_TRUE(WaitFor([&] {
    text = CopiedListing(main);
    return text.find("(表示)") != std::string::npos && text.find("readme") != std::string::npos;
  }, 10000)) << text;
  EXPECT_EQ(std::string::npos, text.find("ソフト能力")) << text;
  // "..", "readme.txt", "(表示)": two lines down, then in.
  PostMessageA(list, WM_COMMAND, 0xB201, 0);
  PostMessageA(list, WM_COMMAND, 0xB201, 0);
  PostMessageA(list, WM_COMMAND, 0xB181, 0);
  EXPECT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + archive + "\\表示"; }, 10000)) << Caption(main);
  EXPECT_TRUE(WaitFor([&] {
    text = CopiedListing(main);
    return text.find("ソフト能力") != std::string::npos;
  }, 10000)) << text;
  EXPECT_EQ(std::string::npos, text.find("readme")) << text;
  EXPECT_EQ(std::string::npos, text.find("表示/")) << "only the last path part shows:\n" << text;
  // The parent command climbs back to the top of the archive.
  PostMessageA(list, WM_COMMAND, 0xB602, 0);
  EXPECT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + archive; }, 10000)) << Caption(main);
}

// Packing the cursor file through the pack dialog, then restoring the new archive into a
// directory answered in the prompt, both in a running filer.
TEST_F(ArchiverE2e, PackedFileComesBackByRestoring) {
  ProgramDir program("archiver_pack");
  const std::string dir = program.MakeDir("work");
  ASSERT_TRUE(WriteWholeFile(dir + "\\a.dat", "能力のデータ"));
  const std::string out = program.MakeDir("work\\out");
  HWND main = StartOn(program, dir);
  ASSERT_NE(main, nullptr) << ScreenReport();
  HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
  // "..", the directory "out", then "a.dat": the last entry.
  PostMessageA(list, WM_COMMAND, 0xB211, 0);
  PostMessageA(list, WM_COMMAND, 0xB420, 0);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "ファイルの圧縮")) != nullptr; })) << ScreenReport();
  char name[64] = {};
  GetDlgItemTextA(dialog, IDC_PACK_NAME, name, sizeof name);
  EXPECT_STREQ("a", name) << "the cursor file's name without its extension";
  SendMessageA(GetDlgItem(dialog, IDC_PACK_TAR), BM_CLICK, 0, 0);  // ZIP comes first
  SetDlgItemTextA(dialog, IDC_PACK_NAME, "bundle");
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  const std::string archive = dir + "\\bundle.tar";
  ASSERT_TRUE(WaitFor([&] { return GetFileAttributesA(archive.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
      << ScreenReport();

  // The name typed goes into the archive-name history, saved at once.
  EXPECT_TRUE(WaitFor([&] {
    HANDLE f = CreateFileA(program.Config("PackHist.ini").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    char text[256] = {};
    DWORD n = 0;
    ReadFile(f, text, sizeof text - 1, &n, nullptr);
    CloseHandle(f);
    return std::string(text, n).find("bundle\r\n") != std::string::npos;
  }, 5000));

  // Once the list shows it, archives come before the other files: "..", "out", "bundle.tar".
  std::string shown;
  ASSERT_TRUE(WaitFor([&] { return (shown = CopiedListing(main)).find("bundle") != std::string::npos; }, 10000)) << shown;
  PostMessageA(list, WM_COMMAND, 0xB210, 0);
  PostMessageA(list, WM_COMMAND, 0xB201, 0);
  PostMessageA(list, WM_COMMAND, 0xB201, 0);
  PostMessageA(list, WM_COMMAND, 0xB430, 0);
  HWND prompt = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, "ﾌｧｲﾙ 復元")) != nullptr; })) << ScreenReport();
  SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, "out");
  PostMessageA(prompt, WM_COMMAND, IDOK, 0);
  const std::string restored = out + "\\a.dat";
  auto content = [&] {
    HANDLE f = CreateFileA(restored.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::string();
    char data[64] = {};
    DWORD n = 0;
    ReadFile(f, data, sizeof data - 1, &n, nullptr);
    CloseHandle(f);
    return std::string(data, n);
  };
  EXPECT_TRUE(WaitFor([&] { return content() == "能力のデータ"; }, 10000)) << ScreenReport() << content();
}

std::string FileText(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return std::string();
  char data[256] = {};
  DWORD n = 0;
  ReadFile(f, data, sizeof data - 1, &n, nullptr);
  CloseHandle(f);
  return std::string(data, n);
}

// The marked files packed from the pack dialog into a ZIP, a gzip-compressed TAR and a CAB
// archive, each restored into another directory and entered as a listing of those files.
TEST_F(ArchiverE2e, MarkedFilesPackedInEachFormatComeBackAndAreListed) {
  const struct {
    const char* label;
    int format;
    int option;  // a check box to tick, or 0
    const char* archive;
  } formats[] = {
      {"zip", IDC_PACK_ZIP, 0, "bundle.zip"},
      {"tgz", IDC_PACK_TAR, IDC_PACK_GZIP, "bundle.tgz"},
      {"cab", IDC_PACK_CAB, 0, "bundle.cab"},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.label);
    ProgramDir program((std::string("archiver_") + f.label).c_str());
    const std::string dir = program.MakeDir("work");
    ASSERT_TRUE(WriteWholeFile(dir + "\\a.dat", "能力のデータ"));
    ASSERT_TRUE(WriteWholeFile(dir + "\\表示.txt", "ソフト"));
    const std::string out = program.MakeDir("work\\out");
    HWND main = StartOn(program, dir);
    ASSERT_NE(main, nullptr) << ScreenReport();
    HWND list = FindWindowExA(main, nullptr, "FileListControl", nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) << Caption(main);
    PostMessageA(list, WM_COMMAND, 0xB311, 0);  // every file marked
    PostMessageA(list, WM_COMMAND, 0xB420, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "ファイルの圧縮")) != nullptr; })) << ScreenReport();
    SendMessageA(GetDlgItem(dialog, f.format), BM_CLICK, 0, 0);
    if (f.option) SendMessageA(GetDlgItem(dialog, f.option), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(GetDlgItem(dialog, IDC_PACK_SUBDIRS), BM_SETCHECK, BST_CHECKED, 0);
    SetDlgItemTextA(dialog, IDC_PACK_NAME, "bundle");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    const std::string archive = dir + "\\" + f.archive;
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesA(archive.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
        << ScreenReport();

    // Archives come first: "..", "out", the archive.
    std::string shown;
    ASSERT_TRUE(WaitFor([&] { return (shown = CopiedListing(main)).find("bundle") != std::string::npos; }, 10000))
        << shown;
    PostMessageA(list, WM_COMMAND, 0xB210, 0);
    PostMessageA(list, WM_COMMAND, 0xB201, 0);
    PostMessageA(list, WM_COMMAND, 0xB201, 0);
    PostMessageA(list, WM_COMMAND, 0xB430, 0);
    HWND prompt = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, "ﾌｧｲﾙ 復元")) != nullptr; })) << ScreenReport();
    SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, "out");
    PostMessageA(prompt, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return FileText(out + "\\表示.txt") == "ソフト"; }, 10000)) << ScreenReport();
    EXPECT_EQ(FileText(out + "\\a.dat"), "能力のデータ");

    // The cursor is still on the archive: '/' in the incremental search enters it.
    PostMessageA(list, WM_COMMAND, 0xB350, 0);
    PostMessageA(list, WM_KEYDOWN, 0xBF, 0);
    EXPECT_TRUE(WaitFor([&] { return Caption(main).find(f.archive) != std::string::npos; }, 10000)) << Caption(main);
    std::string text;
    EXPECT_TRUE(WaitFor([&] {
      text = CopiedListing(main);
      return text.find("表示") != std::string::npos && text.find(".dat") != std::string::npos;
    }, 10000)) << text;
    EndAllInstances();
  }
}

}  // namespace
