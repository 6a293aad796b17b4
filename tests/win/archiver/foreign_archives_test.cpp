// Archives made by Debian's own archivers (jlha, gcab, arj, zip, bsdtar) through the filer's flows:
// a restore, a copy out and a move out bring every member back below its folders, and a move
// takes a member out of the archive only when the file it left is that member.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archivers.h"
#include "filer/ops/dir_prompt_ids.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fault_drive.h"
#include "tests/support/modal_script.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archiver/archiver_list_fixture.h"

namespace {

using archivers::ChosenMember;
using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::RunUnix;
using test_support::WriteFileBytes;

constexpr int kMove = 0xB405;

using Tree = std::vector<std::pair<std::string, std::string>>;  // path below the tree, content

std::string Text(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + " of a folder member\r\n";
  return text;
}

// Folders with trail bytes 0x5C in their names, beside two top-level files.
const Tree& JapaneseTree() {
  static const Tree tree = {
      {"a.txt", "top\r\n"}, {"top.bin", Text(300)}, {"ソ\\十\\b.bin", Text(500)}, {"表\\能力.txt", "能力\r\n"}};
  return tree;
}
// ARJ keeps the bytes of a name as the packing system gave them: its tree is plain ASCII.
const Tree& AsciiTree() {
  static const Tree tree = {
      {"a.txt", "top\r\n"}, {"top.bin", Text(300)}, {"sub\\deep\\b.bin", Text(500)}, {"dir\\c.txt", "c\r\n"}};
  return tree;
}

struct Maker {
  const char* archive;
  const char* command;  // run in the tree's folder; writes ../archive
  const Tree& tree;
};

const Maker kMakers[] = {
    {"t.lzh", "LC_ALL=ja_JP.UTF-8 jlha a ../t.lzh *", JapaneseTree()},
    {"t.cab", "gcab -c ../t.cab $(find . -type f | sed 's,^\\./,,')", JapaneseTree()},
    {"t.arj", "arj a -r -y ../t.arj '*'", AsciiTree()},
    {"t.zip", "zip -qr ../t.zip *", JapaneseTree()},
    // Names as a Japanese system keeps them (GNU tar would store the Linux side's UTF-8).
    {"t.tar", "bsdtar --format ustar --options hdrcharset=CP932 -cf ../t.tar *", JapaneseTree()},
    {"t.tgz", "bsdtar --format ustar --options hdrcharset=CP932 -czf ../t.tgz *", JapaneseTree()},
};

class ForeignArchivesTest : public archiver_test::ArchiverListFixture {
 protected:
  ForeignArchivesTest() : ArchiverListFixture("foreign") {}
  void SetUp() override {
    ArchiverListFixture::SetUp();
    for (const char* file : {"UNLHA32.DLL", "UNARJ32J.DLL"})
      CopyFileA(archiver_test::StandInLibrary(file).c_str(), (std::string(g_process.programDir) + "\\" + file).c_str(),
                FALSE);
    settings.UseDll_Zip = settings.UseDll_IZp = 1;
    archivers::UnloadArchivers();
    archivers::LoadArchivers(settings);
    const std::string temp = Dir("temp");
    sjis::CopyBounded(settings.TempDir, sizeof settings.TempDir, temp);
  }
  // The folder of a maker's archive: the archive beside the tree it is made of (the tool's
  // output goes there too, out of the tree).
  std::string Folder(const Maker& m) { return work + "\\src_" + m.archive; }
  // The maker's archive, made from its tree.
  std::string Make(const Maker& m) {
    const std::string folder = Folder(m), tree = folder + "\\tree";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(tree.c_str(), nullptr);
    for (const auto& f : m.tree) {
      for (size_t i = 0; i < f.first.size(); i += sjis::CharLen(f.first, i))
        if (f.first[i] == '\\') test_support::MakeDir(tree, f.first.substr(0, i));
      EXPECT_TRUE(WriteFileBytes(tree + "\\" + f.first, f.second)) << f.first;
    }
    EXPECT_EQ(RunUnix(folder, std::string("cd tree && ") + m.command), 0)
        << m.archive << ": " << ReadFileBytes(folder + "\\.unix_output");
    return folder + "\\" + m.archive;
  }
  std::string Dir(const std::string& name) {
    const std::string dir = work + "\\" + name;
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
  }
  // The members of an archive as its library lists them.
  static std::vector<ChosenMember> Members(const std::string& archive) {
    std::vector<ChosenMember> members;
    archivers::ArchiverBinding* b = archivers::BindingFor(archivers::ArchiveTypeOfFile(archive.c_str()));
    if (!b) return members;
    b->Enumerate(archive.c_str(), [&](const ArchiveItem& item) {
      const std::string p = item.path;
      const bool directory = !p.empty() && (p.back() == '/' || p.back() == '\\') && sjis::IsCharStart(p, p.size() - 1);
      members.push_back(ChosenMember{p, directory, directory ? 0.0 : double(item.originalSize)});
      return true;
    });
    return members;
  }
  // The file member whose path ends in name.
  static ChosenMember MemberEndingIn(const std::vector<ChosenMember>& members, const std::string& name) {
    for (const ChosenMember& m : members)
      if (!m.directory && m.path.size() >= name.size() && m.path.compare(m.path.size() - name.size(), name.size(), name) == 0)
        return m;
    return ChosenMember{};
  }
};

void ExpectTree(const std::string& out, const Tree& tree, const std::string& label) {
  for (const auto& f : tree) {
    bool exists = false;
    EXPECT_EQ(ReadFileBytes(out + "\\" + f.first, &exists), f.second) << label << ": " << f.first;
    EXPECT_TRUE(exists) << label << ": " << f.first;
  }
}

TEST_F(ForeignArchivesTest, RestoreBringsEveryMemberBelowItsFolders) {
  for (const Maker& m : kMakers) {
    SCOPED_TRACE(m.archive);
    const std::string archive = Make(m);
    const std::string out = Dir(std::string("out_") + m.archive);
    BoxRecorder boxes;
    EXPECT_TRUE(archivers::ExtractAll(nullptr, archive.c_str(), out.c_str(), settings));
    for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
    ExpectTree(out, m.tree, m.archive);
  }
}

TEST_F(ForeignArchivesTest, CopyOutKeepsTheFoldersOfTheChosenMember) {
  for (const Maker& m : kMakers) {
    SCOPED_TRACE(m.archive);
    const std::string archive = Make(m);
    const std::string out = Dir(std::string("copy_") + m.archive);
    const std::vector<ChosenMember> all = Members(archive);
    const ChosenMember nested = MemberEndingIn(all, "b.bin");
    ASSERT_FALSE(nested.path.empty());
    BoxRecorder boxes;
    EXPECT_TRUE(archivers::ExtractMembers(nullptr, archive.c_str(), {nested}, all, out.c_str(), false, settings));
    for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
    EXPECT_EQ(ReadFileBytes(out + "\\" + m.tree[2].first), m.tree[2].second);
    EXPECT_FALSE(test_support::IsFile(out + "\\b.bin"));
  }
}

TEST_F(ForeignArchivesTest, MoveOutOfAnLzhKeepsFoldersAndTakesTheMembersOut) {
  const Maker& lzh = kMakers[0];
  const std::string archive = Make(lzh);
  const std::string out = Dir("move");
  const std::vector<ChosenMember> all = Members(archive);
  const std::vector<ChosenMember> chosen = {MemberEndingIn(all, "b.bin"), MemberEndingIn(all, "能力.txt")};
  BoxRecorder boxes;
  EXPECT_TRUE(archivers::ExtractMembers(nullptr, archive.c_str(), chosen, all, out.c_str(), true, settings));
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
  EXPECT_EQ(ReadFileBytes(out + "\\ソ\\十\\b.bin"), JapaneseTree()[2].second);
  EXPECT_EQ(ReadFileBytes(out + "\\表\\能力.txt"), JapaneseTree()[3].second);
  for (const ChosenMember& m : Members(archive)) {
    EXPECT_NE(m.path, chosen[0].path);
    EXPECT_NE(m.path, chosen[1].path);
  }
  // What jlha itself reads back: the two top-level files and nothing of the moved ones.
  ASSERT_EQ(RunUnix(Folder(lzh), "LC_ALL=ja_JP.UTF-8 lha l t.lzh"), 0);
  const std::string listing = ReadFileBytes(Folder(lzh) + "\\.unix_output");
  EXPECT_NE(listing.find("top.bin"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("b.bin"), std::string::npos) << listing;
}

// The library keeps the user's newer file of the same size (its overwrite rule): that file is
// not the member, so the member stays in the archive.
TEST_F(ForeignArchivesTest, MoveOntoANewerFileOfTheSameSizeKeepsTheMember) {
  const Maker old = {"t.lzh", "touch -d 2001-02-03T04:05:06 a.txt && LC_ALL=ja_JP.UTF-8 jlha a ../t.lzh a.txt top.bin",
                     JapaneseTree()};
  const std::string archive = Make(old);
  const std::string out = Dir("newer");
  ASSERT_TRUE(WriteFileBytes(out + "\\a.txt", "new\r\n"));  // the member's size, written now
  const std::vector<ChosenMember> all = Members(archive);
  BoxRecorder boxes;
  test_support::ModalScript script;  // the LHA question: "when newer", as it comes
  script.Then([] {
    HWND dialog = test_support::FindDialog();
    return dialog && PostMessageA(dialog, WM_COMMAND, IDOK, 0) != 0;
  });
  bool ok = false;
  ASSERT_TRUE(script.Run([&] {
    ok = archivers::ExtractMembers(nullptr, archive.c_str(), {MemberEndingIn(all, "a.txt")}, all, out.c_str(), true,
                                   settings);
  }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(ReadFileBytes(out + "\\a.txt"), "new\r\n");
  EXPECT_FALSE(MemberEndingIn(Members(archive), "a.txt").path.empty()) << "the archived a.txt is kept";
}

// A move out that empties the shown archive leaves the view for the archive's directory.
TEST_F(ForeignArchivesTest, MoveOutThatEmptiesTheArchiveSaysSoAndLeavesIt) {
  const Maker one = {"one.lzh", "LC_ALL=ja_JP.UTF-8 jlha a ../one.lzh a.txt", JapaneseTree()};
  const std::string archive = Make(one);
  const std::string out = Dir("emptied");
  Open(archive);
  ASSERT_EQ(ListingMode::Archive, list_->Mode());
  test_support::PutCursorOn(list_, "a.txt");
  BoxRecorder boxes;
  ASSERT_TRUE(Run(kMove, [&](HWND prompt) {
    SetDlgItemTextA(prompt, IDC_DIRPROMPT_PATH, out.c_str());
    PostMessageA(prompt, WM_COMMAND, IDOK, 0);
  }));
  EXPECT_EQ(ReadFileBytes(out + "\\a.txt"), "top\r\n");
  EXPECT_FALSE(test_support::IsFile(archive));
  EXPECT_EQ(boxes.TextsWithCaption("Information!"),
            std::vector<std::string>{"圧縮ファイル " + archive + " は無くなったので、カレントディレクトリを親ディレクトリに移します"});
  EXPECT_EQ(ListingMode::Directory, list_->Mode());
}

}  // namespace

namespace {

// Extraction and packing on a failing medium (the fault drive of the test run): a member that
// cannot be written, or whose close loses its data, is not left under its name; packing leaves
// no half archive and an existing archive as it was; the archive read stays as it was; and the
// failure is shown.
TEST_F(ForeignArchivesTest, AFailingMediumLeavesNoHalfMemberOrArchive) {
  REQUIRE_FAULT_DRIVE();
  // Past the first bytes of every archive and of the larger members.
  const char* const faults[] = {"write %s/* 100 EIO", "write %s/* 100 ENOSPC", "flush %s/*"};
  struct Packer {
    const char* archive;
    int type, level;
  } const packers[] = {{"t.zip", archivers::kZip, -1}, {"t.lzh", archivers::kLha, 5}, {"t.tar", archivers::kTar, -1}};
  for (const Packer& p : packers) {
    const Maker* maker = nullptr;
    for (const Maker& m : kMakers)
      if (std::string(m.archive) == p.archive) maker = &m;
    ASSERT_NE(nullptr, maker);
    const std::string archive = Make(*maker);
    const std::string tree = Folder(*maker) + "\\tree";
    const std::string original = ReadFileBytes(archive);
    for (const char* fault : faults) {
      SCOPED_TRACE(std::string(p.archive) + ": " + fault);
      const std::string out = test_support::FaultDriveDir("archive_faults");
      char rule[200];
      snprintf(rule, sizeof rule, fault, test_support::FaultPattern(out).c_str());
      {
        SCOPED_TRACE("extract");
        BoxRecorder boxes({}, IDYES);
        bool extracted;
        {
          test_support::FaultRules armed({rule});
          ASSERT_TRUE(armed.Armed());
          extracted = archivers::ExtractAll(nullptr, archive.c_str(), out.c_str(), settings);
        }
        EXPECT_FALSE(extracted) << "reported done";
        EXPECT_FALSE(boxes.boxes.empty()) << "the failure was not shown";
        EXPECT_EQ(original, ReadFileBytes(archive));
        for (const auto& f : maker->tree) {
          bool exists = false;
          const std::string got = ReadFileBytes(out + "\\" + f.first, &exists);
          EXPECT_TRUE(!exists || got == f.second) << "a half member stands under its name: " << f.first;
        }
      }
      {
        SCOPED_TRACE("move out");
        const std::string moved = test_support::FaultDriveDir("archive_faults_moved");
        const std::string fresh = Folder(*maker) + "\\moved" + std::string(p.archive).substr(1);
        ASSERT_TRUE(CopyFileA(archive.c_str(), fresh.c_str(), FALSE));
        const std::vector<ChosenMember> members = Members(fresh);
        snprintf(rule, sizeof rule, fault, test_support::FaultPattern(moved).c_str());
        BoxRecorder boxes({}, IDYES);
        {
          test_support::FaultRules armed({rule});
          archivers::ExtractMembers(nullptr, fresh.c_str(), members, members, moved.c_str(), true, settings);
        }
        EXPECT_FALSE(boxes.boxes.empty()) << "the failure was not shown";
        // A member left the archive only when its file stands whole at the target.
        std::vector<std::string> still;
        for (const ChosenMember& m : Members(fresh)) still.push_back(m.path);
        for (const ChosenMember& m : members) {
          if (m.directory || std::find(still.begin(), still.end(), m.path) != still.end()) continue;
          const auto f = std::find_if(maker->tree.begin(), maker->tree.end(), [&](const std::pair<std::string, std::string>& t) {
            return MemberEndingIn({m}, t.first.substr(t.first.rfind('\\') + 1)).path == m.path;
          });
          ASSERT_NE(maker->tree.end(), f) << m.path;
          EXPECT_EQ(f->second, ReadFileBytes(moved + "\\" + f->first)) << m.path << " left the archive but not whole";
        }
        snprintf(rule, sizeof rule, fault, test_support::FaultPattern(out).c_str());
      }
      archivers::PackRequest request;
      request.archive = out + "\\p" + std::string(p.archive).substr(1);
      request.baseDirectory = tree;
      request.type = p.type;
      request.level = p.level;
      {
        SCOPED_TRACE("pack a new archive");
        BoxRecorder boxes({}, IDYES);
        bool packed;
        {
          test_support::FaultRules armed({rule});
          packed = archivers::PackFiles(nullptr, request, {"a.txt", "top.bin"}, settings);
        }
        EXPECT_FALSE(packed) << "reported done";
        EXPECT_FALSE(boxes.boxes.empty()) << "the failure was not shown";
        EXPECT_FALSE(test_support::IsFile(request.archive)) << "a half archive was left";
      }
      {
        SCOPED_TRACE("pack into an existing archive");
        BoxRecorder boxes({}, IDYES);
        ASSERT_TRUE(archivers::PackFiles(nullptr, request, {"a.txt"}, settings));
        const std::string existing = ReadFileBytes(request.archive);
        bool packed;
        {
          test_support::FaultRules armed({rule});
          packed = archivers::PackFiles(nullptr, request, {"top.bin"}, settings);
        }
        EXPECT_FALSE(packed) << "reported done";
        EXPECT_GT(boxes.boxes.size(), 0u) << "the failure was not shown";
        EXPECT_EQ(existing, ReadFileBytes(request.archive)) << "the existing archive changed";
      }
    }
  }
}

}  // namespace
