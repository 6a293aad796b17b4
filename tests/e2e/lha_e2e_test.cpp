// LHA archives through a real Tovak.exe with the LHA library beside it: marked files with
// Japanese names packed with each method, listed and restored; the last member deleted, which
// takes the window out of the vanished archive; a move out of an archive that leaves in it
// the member a newer file at the target kept from being extracted; and a member renamed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/archive_command_line.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/ops/dir_prompt_ids.h"
#include "filer/ops/entry_edit_ids.h"
#include "tests/support/scratch.h"
#include "tovak_processes.h"

namespace {

using namespace e2e;

constexpr int kDeleteButton = 242;

// "表" and "ソ" end in the byte 0x5C, the directory separator.
const char* const kTextName = "表示.txt";
const char* const kBinaryName = "ソフト.bin";

std::string Binary() {
  std::string bytes;
  for (int i = 0; i < 12000; ++i) bytes += char((i * 37 + i / 100) % 256);
  return bytes;
}

std::string Text() {
  std::string text;
  for (int i = 0; text.size() < 20000; ++i) text += "表示の" + std::to_string(i % 50) + "行目\r\n";
  return text;
}

// The program directory's LHA library, loaded into the test to make and inspect archives.
class LhaLibrary {
 public:
  explicit LhaLibrary(const ProgramDir& program) : module_(LoadLibraryA(program.Sub("UNLHA32.DLL").c_str())) {}
  ~LhaLibrary() {
    if (module_) FreeLibrary(module_);
  }
  LhaLibrary(const LhaLibrary&) = delete;
  LhaLibrary& operator=(const LhaLibrary&) = delete;

  int Command(const std::string& line, std::string* output = nullptr) {
    using CommandFn = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
    auto command = module_ ? reinterpret_cast<CommandFn>(reinterpret_cast<void*>(GetProcAddress(module_, "Unlha")))
                           : nullptr;
    if (!command) return -1;
    char buffer[4096] = {};
    const int result = command(nullptr, line.c_str(), buffer, sizeof buffer);
    if (output) *output = buffer;
    return result;
  }
  bool Pack(const std::string& archive, const std::string& base, const std::vector<std::string>& files) {
    return Command(archive_cmd::LhaPack(archive, base, files, archive_cmd::kAlwaysReplace, 5,
                                        archive_cmd::kHideProgress, "")) == 0;
  }
  // Whether the archive lists a member of that name (without directory).
  bool Holds(const std::string& archive, const std::string& member) {
    std::string listing;
    return Command("l \"" + archive + "\"", &listing) == 0 && listing.find(" " + member + "\n") != std::string::npos;
  }

 private:
  HMODULE module_;
};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Sets a file's last-write time a day ahead of now.
bool MakeNewer(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart += 24ULL * 3600 * 10000000;
  const FILETIME later{t.LowPart, t.HighPart};
  const bool ok = SetFileTime(f, nullptr, nullptr, &later) != FALSE;
  CloseHandle(f);
  return ok;
}

class LhaE2e : public ::testing::Test {
 protected:
  void TearDown() override {
    EndAllInstances();
    for (const std::string& tree : trees_) test_support::RemoveTree(tree);
  }
  // Starts the filer on dir; list_ is its file list. The program's directory goes at the end.
  HWND StartOn(const ProgramDir& program, const std::string& dir) {
    trees_.push_back(program.Path());
    if (!program.Start("\"" + dir + "\"") || !WaitForInstances(1)) return nullptr;
    HWND main = MainWindows()[0];
    list_ = FindWindowExA(main, nullptr, "FileListControl", nullptr);
    if (!list_ || !WaitFor([&] { return Caption(main) == "Tovak - " + dir; })) return nullptr;
    return main;
  }
  // The cursor to the entry below ".." (an archive comes before the files), then into it.
  bool EnterFirstEntry(HWND main, const char* archiveName) {
    PostMessageA(list_, WM_COMMAND, 0xB210, 0);
    PostMessageA(list_, WM_COMMAND, 0xB201, 0);
    PostMessageA(list_, WM_COMMAND, 0xB350, 0);
    PostMessageA(list_, WM_KEYDOWN, 0xBF, 0);
    return WaitFor([&] { return Caption(main).find(archiveName) != std::string::npos; }, 10000);
  }
  // Packs the members (name, contents) into dir\archiveName, starts the filer on dir, enters
  // the archive, waits until its listing shows shownText and marks every member.
  void OpenArchiveAllMarked(ProgramDir& program, const std::string& dir, const char* archiveName,
                            const std::vector<std::pair<std::string, std::string>>& members, const char* shownText,
                            HWND* main) {
    {
      const std::string src = program.MakeDir("src");
      std::vector<std::string> names;
      for (const auto& [name, contents] : members) {
        ASSERT_TRUE(WriteWholeFile(src + "\\" + name, contents));
        names.push_back(name);
      }
      LhaLibrary lha(program);
      ASSERT_TRUE(lha.Pack(dir + "\\" + archiveName, src, names));
    }
    *main = StartOn(program, dir);
    ASSERT_NE(*main, nullptr) << ScreenReport();
    ASSERT_TRUE(EnterFirstEntry(*main, archiveName)) << Caption(*main);
    std::string shown;
    ASSERT_TRUE(WaitFor([&] { return (shown = CopiedListing(*main)).find(shownText) != std::string::npos; }, 10000))
        << shown;
    PostMessageA(list_, WM_COMMAND, 0xB311, 0);
  }
  HWND list_ = nullptr;
  std::vector<std::string> trees_;
};

TEST_F(LhaE2e, MarkedFilesPackedWithEachMethodAreListedAndRestored) {
  const struct {
    int method;
    int button;
    bool warned;
  } kMethods[] = {{5, IDC_PACK_LH5, false}, {6, IDC_PACK_LH6, true}, {7, IDC_PACK_LH7, true}};
  for (const auto& m : kMethods) {
    SCOPED_TRACE("lh" + std::to_string(m.method));
    ProgramDir program(("lha_pack" + std::to_string(m.method)).c_str());
    const std::string dir = program.MakeDir("work");
    ASSERT_TRUE(WriteWholeFile(dir + "\\" + kTextName, Text()));
    ASSERT_TRUE(WriteWholeFile(dir + "\\" + kBinaryName, Binary()));
    const std::string out = program.MakeDir("work\\out");
    HWND main = StartOn(program, dir);
    ASSERT_NE(main, nullptr) << ScreenReport();
    PostMessageA(list_, WM_COMMAND, 0xB311, 0);  // every file marked
    PostMessageA(list_, WM_COMMAND, 0xB420, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "ファイルの圧縮")) != nullptr; })) << ScreenReport();
    SendMessageA(GetDlgItem(dialog, IDC_PACK_LZH), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, m.button), BM_CLICK, 0, 0);
    SetDlgItemTextA(dialog, IDC_PACK_NAME, "bundle");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    if (m.warned) {
      HWND warning = nullptr;
      ASSERT_TRUE(WaitFor([&] { return (warning = ProcessDialog(main, "圧縮確認")) != nullptr; })) << ScreenReport();
      EXPECT_NE(ChildTexts(warning).find("lh6/lh7 形式は利用しないように強く推奨されています。"), std::string::npos);
      PostMessageA(warning, WM_COMMAND, IDYES, 0);
    }
    const std::string archive = dir + "\\bundle.lzh";
    ASSERT_TRUE(WaitFor([&] { return Exists(archive) && !ProcessDialog(main); }, 10000)) << ScreenReport();
    {
      LhaLibrary lha(program);
      std::string listing;
      ASSERT_EQ(lha.Command("l \"" + archive + "\"", &listing), 0);
      EXPECT_NE(listing.find("-lh" + std::to_string(m.method) + "-"), std::string::npos) << listing;
    }

    // "..", "out", then the archive before the files.
    std::string shown;
    ASSERT_TRUE(WaitFor([&] { return (shown = CopiedListing(main)).find("bundle") != std::string::npos; }, 10000))
        << shown;
    PostMessageA(list_, WM_COMMAND, 0xB210, 0);
    PostMessageA(list_, WM_COMMAND, 0xB201, 0);
    PostMessageA(list_, WM_COMMAND, 0xB201, 0);
    PostMessageA(list_, WM_COMMAND, 0xB430, 0);
    HWND prompt = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, "ﾌｧｲﾙ 復元")) != nullptr; })) << ScreenReport();
    SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, "out");
    PostMessageA(prompt, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(out + "\\" + kTextName) == Text(); }, 10000)) << ScreenReport();
    EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(out + "\\" + kBinaryName) == Binary(); }, 10000));

    // The cursor is still on the archive: '/' in the incremental search enters it.
    PostMessageA(list_, WM_COMMAND, 0xB350, 0);
    PostMessageA(list_, WM_KEYDOWN, 0xBF, 0);
    EXPECT_TRUE(WaitFor([&] { return Caption(main).find("bundle.lzh") != std::string::npos; }, 10000)) << Caption(main);
    std::string text;
    EXPECT_TRUE(WaitFor([&] {
      text = CopiedListing(main);
      return text.find("表示") != std::string::npos && text.find("ソフト") != std::string::npos;
    }, 10000)) << text;
    EndAllInstances();
  }
}

TEST_F(LhaE2e, DeletingTheLastMemberLeavesForTheArchivesDirectory) {
  ProgramDir program("lha_last_member");
  const std::string dir = program.MakeDir("work");
  const std::string archive = dir + "\\only.lzh";
  HWND main = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenArchiveAllMarked(program, dir, "only.lzh", {{kTextName, "表示"}}, "表示", &main));
  PostMessageA(main, WM_COMMAND, 0xB406, 0);
  HWND question = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (question = ProcessDialog(main, "ﾌｧｲﾙ削除確認")) != nullptr; })) << ScreenReport();
  PostMessageA(question, WM_COMMAND, kDeleteButton, 0);
  HWND notice = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (notice = ProcessDialog(main, "Information!")) != nullptr; })) << ScreenReport();
  EXPECT_NE(ChildTexts(notice).find("圧縮ファイル " + archive + " は無くなったので、カレントディレクトリを親ディレクトリに移します"),
            std::string::npos)
      << ChildTexts(notice);
  EXPECT_FALSE(Exists(archive));
  PostMessageA(notice, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return Caption(main) == "Tovak - " + dir; }, 10000)) << Caption(main);
}

// Method 5 of "DialogCheckOverWritePacked" keeps the newer file at the target: that member is
// not extracted and so stays in the archive; the others are moved out.
TEST_F(LhaE2e, MoveOutKeepsTheMemberANewerTargetFileSkipped) {
  ProgramDir program("lha_move_newer");
  const std::string dir = program.MakeDir("work");
  const std::string out = program.MakeDir("out");
  const std::string archive = dir + "\\three.lzh";
  ASSERT_TRUE(WriteWholeFile(out + "\\" + kTextName, "the newer file"));
  ASSERT_TRUE(MakeNewer(out + "\\" + kTextName));
  HWND main = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenArchiveAllMarked(
      program, dir, "three.lzh",
      {{"a.txt", "member a"}, {kTextName, "member of the newer name"}, {kBinaryName, Binary()}}, "ソフト", &main));
  PostMessageA(list_, WM_COMMAND, 0xB405, 0);
  HWND prompt = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (prompt = ProcessDialog(main, "ﾌｧｲﾙ 移動")) != nullptr; })) << ScreenReport();
  SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, out.c_str());
  PostMessageA(prompt, WM_COMMAND, IDOK, 0);
  HWND overwrite = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (overwrite = ProcessDialog(main, "ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）")) != nullptr; }))
      << ScreenReport();
  std::string names(256, '\0');
  names.resize(GetDlgItemTextA(overwrite, IDC_OVWPACK_NAMES, &names[0], int(names.size())));
  EXPECT_EQ(names, std::string("\"") + kTextName + "\" ");
  SendMessageA(GetDlgItem(overwrite, IDC_OVWPACK_NEWER), BM_CLICK, 0, 0);
  PostMessageA(overwrite, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return ReadWholeFile(out + "\\" + kBinaryName) == Binary(); }, 10000)) << ScreenReport();
  EXPECT_EQ(ReadWholeFile(out + "\\a.txt"), "member a");
  EXPECT_EQ(ReadWholeFile(out + "\\" + kTextName), "the newer file");
  LhaLibrary lha(program);
  EXPECT_TRUE(WaitFor([&] { return !lha.Holds(archive, "a.txt") && !lha.Holds(archive, kBinaryName); }, 10000))
      << ScreenReport();
  EXPECT_TRUE(lha.Holds(archive, kTextName));
  EXPECT_EQ(ProcessDialog(main), nullptr) << ScreenReport();
}

// The rename command on a member of the shown archive: the name typed in the rename dialog
// goes into the archive, and the listing shows it.
TEST_F(LhaE2e, MemberRenamedInTheArchiveView) {
  ProgramDir program("lha_rename");
  const std::string dir = program.MakeDir("work");
  const std::string archive = dir + "\\names.lzh";
  HWND main = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenArchiveAllMarked(program, dir, "names.lzh", {{kTextName, "表示"}}, "表示", &main));
  std::string shown;
  PostMessageA(main, WM_COMMAND, 0xB480, 0);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = ProcessDialog(main, "ファイル名変更")) != nullptr; })) << ScreenReport();
  SetDlgItemTextA(dialog, IDC_RENAME_NAME, kBinaryName);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  // The archive is read here only once the filer shows the new name: reading it meanwhile would
  // hold it open while the filer puts the rewritten archive in its place.
  EXPECT_TRUE(WaitFor([&] { return (shown = CopiedListing(main)).find("ソフト") != std::string::npos; }, 10000)) << shown;
  LhaLibrary lha(program);
  EXPECT_TRUE(lha.Holds(archive, kBinaryName) && !lha.Holds(archive, kTextName)) << ScreenReport();
  EXPECT_EQ(ProcessDialog(main), nullptr) << ScreenReport();
}

}  // namespace
