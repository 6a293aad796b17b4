// The ZIP binding with its two libraries, and what the bindings without a stand-in library
// answer: every refusal and failure says what happened.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/archive_command_line.h"
#include "core/archiver_versions.h"
#include "filer/archive/archivers.h"
#include "tests/support/archiver_support.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"

namespace {

using archiver_test::EnvSwitch;
using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// Passed as the option bits to every pack and extract call so that no progress is shown.
constexpr unsigned kHide = archive_cmd::kHideProgress;
// Compared as a whole, line breaks included, with the one box that packing shows when the packing
// library is not loaded.
constexpr char kPackerMissing[] =
    "ZIP32J.DLL がインストールされていないか、\nZIP32J.DLL のバージョンが 0.00 です\n\nZIP32J.DLL は Ver0.25 以降を使用して下さい";

// Each test gets a program folder and a scratch folder named after the test, plus a source tree
// with a Japanese-named folder holding a 5000-byte file and a file whose name has a blank.
class ZipBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    archiver_test::MakeProgramDir(name + "_prog");
    work_ = test_support::ScratchDir("zipbind", name);
    src_ = work_ + "\\src";
    CreateDirectoryA(src_.c_str(), nullptr);
    test_support::MakeDir(src_, "表示");
    WriteFileBytes(src_ + "\\表示\\ソフト能力.txt", std::string(5000, 'z'));
    WriteFileBytes(src_ + "\\a b.txt", "blank name");
  }
  // Unloads every library so the next Load starts afresh, and puts the current directory back to
  // the drive root so no test depends on where the previous one left it.
  void TearDown() override {
    archivers::UnloadArchivers();
    SetCurrentDirectoryA("C:\\");
  }
  // Loads with the given settings and returns the ZIP binding, which may be null; calling it again
  // reloads with new settings, as the first test does.
  archivers::ArchiverBinding* Load(const Settings& settings = archiver_test::DefaultSettings()) {
    archivers::LoadArchivers(settings);
    return archivers::BindingFor(archivers::kZip);
  }
  // The callback returns true for each item; sorting makes the comparisons independent of the
  // order of members in the archive.
  std::vector<std::string> Members(archivers::ArchiverBinding* zip, const std::string& archive) {
    std::vector<std::string> names;
    zip->Enumerate(archive.c_str(), [&](const ArchiveItem& item) {
      names.push_back(item.path);
      return true;
    });
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string work_, src_;
};

TEST_F(ZipBindingTest, BothLibrariesAreLoadedWithTheirOwnFlags) {
  BoxRecorder boxes;
  ASSERT_NE(Load(), nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(archivers::BindingByFile("UNZIP32.DLL")->Loaded());
  EXPECT_TRUE(archivers::BindingByFile("ZIP32J.DLL")->Loaded());
  // Both setting commands are available while both libraries load; the second one goes away once
  // the packing library is turned off.
  EXPECT_TRUE(archivers::SettingCommandAvailable(0xBC41));
  EXPECT_TRUE(archivers::SettingCommandAvailable(0xBC42));
  const std::string text = archivers::VersionText(archivers::CurrentVersions());
  // Each library appears as its name, a tab and its version, and the two lines must be adjacent in
  // this order.
  EXPECT_NE(text.find("UNZIP32.DLL\tVer 6.00\nZIP32J.DLL\tVer 3.00\n"), std::string::npos) << text;

  // Without the packing library the binding still unpacks; packing names the library missing.
  Settings noPacker = archiver_test::DefaultSettings();
  // Turns off only the packing library; the unpacking one still loads, so Load still returns a
  // binding.
  noPacker.UseDll_IZp = 0;
  archivers::ArchiverBinding* zip = Load(noPacker);
  ASSERT_NE(zip, nullptr);
  EXPECT_FALSE(archivers::BindingByFile("ZIP32J.DLL")->Loaded());
  EXPECT_FALSE(archivers::SettingCommandAvailable(0xBC42));
  EXPECT_NE(archivers::VersionText(archivers::CurrentVersions()).find("ZIP32J.DLL\t不使用\n"), std::string::npos);
  const std::string archive = work_ + "\\a.zip";
  // Packing fails before anything is written: one "Error!" box naming the library, and no archive
  // file left behind.
  EXPECT_FALSE(zip->Pack(archive.c_str(), src_.c_str(), {"a b.txt"}, 6, 6, kHide, ""));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, kPackerMissing);
  EXPECT_EQ(boxes.boxes[0].caption, "Error!");
  EXPECT_FALSE(test_support::IsFile(archive));
}

TEST_F(ZipBindingTest, PackingLibraryOfARefusedVersionIsNamedAtStartUp) {
  // For this test the packing library reports version 24; the loader refuses it and names it in
  // one box, while the ZIP binding is still returned.
  EnvSwitch version("TOVAK_ZIP32J_VERSION", "24");
  BoxRecorder boxes;
  EXPECT_NE(Load(), nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "DLL Load Error!");
  EXPECT_EQ(boxes.boxes[0].text,
            "次の DLL はバージョンが古く Tovak では使用できません\n新しいバージョンに入れ替えてください\n\nZIP32J.DLL\n");
  EXPECT_FALSE(archivers::BindingByFile("ZIP32J.DLL")->Loaded());
}

TEST_F(ZipBindingTest, PackListAndExtractThroughTheBinding) {
  archivers::ArchiverBinding* zip = Load();
  ASSERT_NE(zip, nullptr);
  // A name with a blank and brackets, so such paths must get through to the libraries intact.
  const std::string archive = work_ + "\\packed [1].zip";
  BoxRecorder boxes;
  ASSERT_TRUE(zip->Pack(archive.c_str(), src_.c_str(), {"表示", "a b.txt"}, 6, 9, kHide, ""));
  // Members are listed with forward slashes, and the directory member with a trailing slash.
  EXPECT_EQ(Members(zip, archive), (std::vector<std::string>{"a b.txt", "表示/", "表示/ソフト能力.txt"}));
  const std::string out = work_ + "\\out";
  // An empty member list extracts every member.
  ASSERT_TRUE(zip->Extract(archive.c_str(), out.c_str(), {}, 6, kHide, ""));
  EXPECT_EQ(ReadFileBytes(out + "\\表示\\ソフト能力.txt"), std::string(5000, 'z'));
  EXPECT_EQ(ReadFileBytes(out + "\\a b.txt"), "blank name");
  // One member by its name in the list.
  const std::string one = work_ + "\\one";
  ASSERT_TRUE(zip->Extract(archive.c_str(), one.c_str(), {"a b.txt"}, 6, kHide, ""));
  EXPECT_TRUE(test_support::IsFile(one + "\\a b.txt"));
  EXPECT_FALSE(test_support::IsDirectory(one + "\\表示"));
  // A directory member as the listing shows it, with what lies below it.
  const std::string below = work_ + "\\below";
  // Naming the directory member exactly as the listing shows it, trailing slash included, brings
  // out what lies below it and nothing else.
  ASSERT_TRUE(zip->Extract(archive.c_str(), below.c_str(), {"表示/"}, 6, kHide, ""));
  EXPECT_EQ(ReadFileBytes(below + "\\表示\\ソフト能力.txt"), std::string(5000, 'z'));
  EXPECT_FALSE(test_support::IsFile(below + "\\a b.txt"));
  // Self-extracting output through the packing library: the program takes the archive's place.
  ASSERT_TRUE(zip->MakeSelfExtracting(archive.c_str(), 0));
  EXPECT_FALSE(test_support::IsFile(archive));
  EXPECT_EQ(Members(zip, work_ + "\\packed [1].exe"), (std::vector<std::string>{"a b.txt", "表示/", "表示/ソフト能力.txt"}));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ZipBindingTest, ReplaceWhenNewerIsAskedForBecauseZipDoesNotCheckTimes) {
  archivers::ArchiverBinding* zip = Load();
  ASSERT_NE(zip, nullptr);
  const std::string archive = work_ + "\\asked.zip";
  // The recorder answers the first question No; the fourth argument 5 asks for replace-when-newer,
  // which makes the binding ask first, and No makes Pack fail without creating the archive.
  BoxRecorder boxes({IDNO});
  EXPECT_FALSE(zip->Pack(archive.c_str(), src_.c_str(), {"a b.txt"}, 5, 6, kHide, ""));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "InfoZip ではﾀｲﾑｽﾀﾝﾌﾟﾁｪｯｸは行われません\nよろしいですか？");
  EXPECT_EQ(boxes.boxes[0].caption, "Information");
  EXPECT_FALSE(test_support::IsFile(archive));
  // The same recorder now answers Yes, so the second Pack goes on and the archive holds the one
  // member.
  boxes.answers = {IDYES};
  EXPECT_TRUE(zip->Pack(archive.c_str(), src_.c_str(), {"a b.txt"}, 5, 6, kHide, ""));
  EXPECT_EQ(Members(zip, archive), std::vector<std::string>{"a b.txt"});
}

// Refusals of the ZIP binding and of the bindings whose libraries are missing here; each
// shows its text and fails.
TEST_F(ZipBindingTest, RefusalsAndFailuresAreReported) {
  archivers::ArchiverBinding* zip = Load();
  ASSERT_NE(zip, nullptr);
  const std::string archive = work_ + "\\good.zip";
  // Later cases use this archive both to damage a copy of it and as the target of Delete and
  // Rename.
  ASSERT_TRUE(zip->Pack(archive.c_str(), src_.c_str(), {"a b.txt"}, 6, 0, kHide, ""));
  const std::string plain = work_ + "\\plain.zip";
  WriteFileBytes(plain, std::string(300, 'p'));
  // A member whose stored data no longer matches its CRC.
  std::string damaged = ReadFileBytes(archive);
  // The text can be found among the archive's bytes, so it is stored as is; changing one byte
  // keeps every size but breaks the member's CRC.
  damaged[damaged.find("blank name")] = 'B';
  const std::string bad = work_ + "\\bad.zip";
  WriteFileBytes(bad, damaged);
  const std::string cab = work_ + "\\old.cab";
  // Only a file that already exists is needed here: CAB refuses to add to it and names the path in
  // its box.
  WriteFileBytes(cab, "MSCF");
  const std::string blank = src_ + "\\a b.txt";
  auto by = [](const char* file) { return archivers::BindingByFile(file); };
  const std::string out = work_ + "\\out";

  const struct {
    const char* what;
    std::function<bool()> run;
    std::vector<std::string> texts;
    // A null caption means the last box must have an empty caption.
    const char* caption;  // of the last box
  } cases[] = {
      {"not a zip", [&] { return zip->Extract(plain.c_str(), out.c_str(), {}, 6, kHide, ""); },
       {"書庫ファイル " + plain + " は\n圧縮ファイルでないか、データが破壊されています"}, "Error!"},
      {"damaged member", [&] { return zip->Extract(bad.c_str(), out.c_str(), {}, 6, kHide, ""); },
       {"ファイルが壊れているか、読み込めません"}, nullptr},
      {"zip delete", [&] { return zip->Delete(archive.c_str(), {"a b.txt"}); },
       {"ZIP 形式の削除には対応していません"}, "Message!"},
      {"zip rename", [&] { return zip->Rename(archive.c_str(), "x"); },
       {"ZIP 形式のリネームには対応していません"}, "Message!"},
      {"cab into existing", [&] { return by("CAB32.DLL")->Pack(cab.c_str(), src_.c_str(), {"a b.txt"}, 6, 0, 0, ""); },
       {"CAB形式に追加圧縮は出来ません\n\n" + cab}, "Error!"},
      {"arj pack", [&] { return by("UNARJ32J.DLL")->Pack(cab.c_str(), src_.c_str(), {"x"}, 6, 0, 0, ""); },
       {"ARJ 形式の圧縮には対応していません"}, "Message!"},
      {"rar self-extracting", [&] { return by("UNRAR32.DLL")->MakeSelfExtracting(cab.c_str(), 0); },
       {"Rar 形式の自己解凍形式は作成できません"}, "Message!"},
      {"ish decode", [&] { return by("ISH32.DLL")->Extract(plain.c_str(), out.c_str(), {}, 6, 0, ""); },
       {"ファイル " + plain + " は\nISH ファイルでないか、データが破壊されています"}, "Error!"},
      {"ish encode", [&] { return by("ISH32.DLL")->Pack("", out.c_str(), {blank}, 6, 0, 0, ""); },
       {"Ish32.DLL では空白を含む名前は扱えないため、短いファイル名で処理します\n\n" + blank,
        "ファイル変換でエラーが発生しました"},
       "Message!"},
  };
  // Every case must fail, with its box texts matched in order; the caption is checked only when at
  // least one box appears.
  for (const auto& c : cases) {
    BoxRecorder boxes;
    EXPECT_FALSE(c.run()) << c.what;
    std::vector<std::string> texts;
    for (const auto& b : boxes.boxes) texts.push_back(b.text);
    EXPECT_EQ(texts, c.texts) << c.what;
    if (!boxes.boxes.empty()) {
      // A null caption is compared as "", which is what the damaged-member case expects.
      EXPECT_EQ(boxes.boxes.back().caption, c.caption ? c.caption : "") << c.what;
    }
  }
}

}  // namespace
