#include <windows.h>

#include <gtest/gtest.h>

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "core/tar_archive.h"
#include "filer/archive/archivers.h"
#include "tests/support/availability.h"
#include "tests/support/box_recorder.h"
#include "tests/support/scratch.h"
#include "tests/support/archiver_support.h"

namespace {

using archiver_test::EnvSwitch;
using test_support::BoxRecorder;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr unsigned kHide = archive_cmd::kHideProgress;

class ArchiverBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    programDir_ = archiver_test::MakeProgramDir(name + "_prog");
    work_ = test_support::ScratchDir("archiver", name);
  }
  void TearDown() override {
    archivers::UnloadArchivers();
    SetCurrentDirectoryA("C:\\");
  }
  archivers::ArchiverBinding* LoadTar() {
    archivers::LoadArchivers(archiver_test::DefaultSettings());
    return archivers::BindingFor(archivers::kTar);
  }
  // Packs the given files of a source tree made here into work_\name.
  std::string PackSample(archivers::ArchiverBinding* tar, const std::string& name) {
    const std::string src = work_ + "\\src";
    CreateDirectoryA(src.c_str(), nullptr);
    test_support::MakeDir(src, "表示");
    WriteFileBytes(src + "\\表示\\ソフト能力.txt", "能力");
    WriteFileBytes(src + "\\a b.txt", "blank name");
    const std::string archive = work_ + "\\" + name;
    EXPECT_TRUE(tar->Pack(archive.c_str(), src.c_str(), {"表示", "a b.txt"}, 6, 0, kHide, ""));
    return archive;
  }
  std::string programDir_, work_;
};

TEST_F(ArchiverBindingTest, StandInIsLoadedFromTheProgramDirectoryAndListed) {
  BoxRecorder boxes;
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  EXPECT_TRUE(boxes.boxes.empty());  // the missing libraries are simply not used
  EXPECT_EQ(archivers::BindingFor(archivers::kLha), nullptr);
  EXPECT_TRUE(archivers::SettingCommandAvailable(0xBC43));
  EXPECT_FALSE(archivers::SettingCommandAvailable(0xBC40));
  const std::string text = archivers::VersionText(archivers::CurrentVersions());
  EXPECT_NE(text.find("TAR32.DLL  \tVer 1.00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("UNLHA32.DLL\t不使用\n"), std::string::npos) << text;
}

TEST_F(ArchiverBindingTest, LibraryChoicesDecideWhatIsLoadedAndClassified) {
  const Settings all = archiver_test::DefaultSettings();
  Settings noTar = all;
  noTar.UseDll_Tar = 0;
  archivers::LoadArchivers(all);
  ASSERT_NE(archivers::BindingFor(archivers::kTar), nullptr);

  // Changed choices load the libraries again; changed extension lists are taken as they are.
  archivers::FollowSettings(noTar);
  EXPECT_EQ(archivers::BindingFor(archivers::kTar), nullptr);
  EXPECT_FALSE(archivers::BindingByFile("TAR32.DLL")->Loaded());
  EXPECT_EQ(FindArchiveBinding("T:\\x.tar"), nullptr);
  Settings tarOnly = all;
  sjis::CopyBounded(tarOnly.Ext_Tar, sizeof tarOnly.Ext_Tar, "TAR");
  archivers::FollowSettings(tarOnly);
  EXPECT_NE(archivers::BindingFor(archivers::kTar), nullptr);
  EXPECT_NE(FindArchiveBinding("T:\\x.tar"), nullptr);
  EXPECT_EQ(FindArchiveBinding("T:\\x.tgz"), nullptr);

  // Only the ZIP, TAR and CAB lists (second, fourth and fifth of LZH, ZIP, ARJ, TAR, CAB, RAR)
  // mark entries once their libraries are loaded.
  archivers::LoadArchivers(all);
  ClassifyOptions classes;
  archivers::MarkLoadedFormats(&classes);
  const bool expected[ClassifyOptions::kArchiveFormats] = {false, true, false, true, true, false};
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f) EXPECT_EQ(classes.archiveLoaded[f], expected[f]) << f;
  EXPECT_EQ(FindArchiveBinding("T:\\x.tgz"), archivers::BindingFor(archivers::kTar));
  EXPECT_EQ(FindArchiveBinding("T:\\x.lzh"), nullptr);
}

TEST_F(ArchiverBindingTest, VersionAtTheMinimumIsAcceptedAndBelowIsRefused) {
  const struct {
    const char* version;
    bool accepted;
  } cases[] = {{"31", true}, {"30", false}, {"200", true}};
  for (const auto& c : cases) {
    EnvSwitch version("TOVAK_TAR32_VERSION", c.version);
    BoxRecorder boxes;
    EXPECT_EQ(LoadTar() != nullptr, c.accepted) << c.version;
    if (c.accepted) {
      EXPECT_TRUE(boxes.boxes.empty()) << c.version;
      continue;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "DLL Load Error!");
    EXPECT_EQ(boxes.boxes[0].text,
              "次の DLL はバージョンが古く Tovak では使用できません\n新しいバージョンに入れ替えてください\n\nTAR32.DLL\n");
    EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    // The refused library is unloaded; the explicit check names the version it found.
    archivers::ArchiverBinding* binding = archivers::BindingByFile("TAR32.DLL");
    EXPECT_FALSE(binding->Loaded());
    EXPECT_FALSE(binding->CheckVersion(true));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].caption, "Error!");
    EXPECT_EQ(boxes.boxes[1].text,
              "TAR32.DLL がインストールされていないか、\nTAR32.DLL のバージョンが 0.00 です\n\nTAR32.DLL は Ver0.31 以降を使用して下さい");
  }
}

TEST_F(ArchiverBindingTest, PackListAndExtractRealFiles) {
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  BoxRecorder boxes;
  const std::string archive = PackSample(tar, "packed with blank.tar");
  EXPECT_EQ(archivers::ArchiveTypeOf(archive.c_str(), false), archivers::kTar);
  EXPECT_TRUE(IsUsableArchive(archive.c_str()));

  std::vector<std::string> names;
  ASSERT_TRUE(tar->Enumerate(archive.c_str(), [&](const ArchiveItem& item) {
    names.push_back(item.path);
    return true;
  }));
  EXPECT_EQ(names, (std::vector<std::string>{"表示/", "表示/ソフト能力.txt", "a b.txt"}));

  const std::string out = work_ + "\\out dir";
  CreateDirectoryA(out.c_str(), nullptr);
  ASSERT_TRUE(tar->Extract(archive.c_str(), out.c_str(), {}, 6, kHide, ""));
  EXPECT_EQ(ReadFileBytes(out + "\\表示\\ソフト能力.txt"), "能力");
  EXPECT_EQ(ReadFileBytes(out + "\\a b.txt"), "blank name");

  // Named members only.
  const std::string some = work_ + "\\some";
  CreateDirectoryA(some.c_str(), nullptr);
  ASSERT_TRUE(tar->Extract(archive.c_str(), some.c_str(), {"a b.txt"}, 6, kHide, ""));
  EXPECT_TRUE(test_support::IsFile(some + "\\a b.txt"));
  EXPECT_FALSE(test_support::IsDirectory(some + "\\表示"));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Packing into an existing archive appends, whatever the library's version: from 2.00 the
// library would otherwise create the archive anew and drop the members already in it.
TEST_F(ArchiverBindingTest, AppendingKeepsTheEarlierMembers) {
  for (const char* libraryVersion : {"150", "250"}) {
    SCOPED_TRACE(libraryVersion);
    EnvSwitch version("TOVAK_TAR32_VERSION", libraryVersion);
    archivers::ArchiverBinding* tar = LoadTar();
    ASSERT_NE(tar, nullptr);
    DeleteFileA((work_ + "\\twice.tar").c_str());
    const std::string archive = PackSample(tar, "twice.tar");
    WriteFileBytes(work_ + "\\src\\later.txt", "later");
    ASSERT_TRUE(tar->Pack(archive.c_str(), (work_ + "\\src").c_str(), {"later.txt"}, 6, 0, kHide, ""));
    int count = 0;
    tar->Enumerate(archive.c_str(), [&](const ArchiveItem&) { return ++count, true; });
    EXPECT_EQ(count, 4);
  }
}

TEST_F(ArchiverBindingTest, OverwriteMethodsOfTar) {
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  const std::string archive = PackSample(tar, "methods.tar");
  const char* question = "TAR/TGZ 形式ではﾀｲﾑｽﾀﾝﾌﾟﾁｪｯｸは行われません\nよろしいですか？";
  const struct {
    int method, answer;
    bool done;
    size_t boxes;
  } cases[] = {{4, IDOK, false, 0}, {5, IDNO, false, 1}, {5, IDYES, true, 1}, {6, IDOK, true, 0}};
  for (const auto& c : cases) {
    const std::string out = test_support::ScratchDir("archiver", "methods_out");
    BoxRecorder boxes({c.answer});
    EXPECT_EQ(tar->Extract(archive.c_str(), out.c_str(), {}, c.method, kHide, ""), c.done) << c.method;
    EXPECT_EQ(test_support::IsFile(out + "\\a b.txt"), c.done) << c.method;
    ASSERT_EQ(boxes.boxes.size(), c.boxes) << c.method;
    if (c.boxes) {
      EXPECT_EQ(boxes.boxes[0].text, question);
      EXPECT_EQ(boxes.boxes[0].caption, "Information");
    }
  }
}

TEST_F(ArchiverBindingTest, RefusalsAndLibraryErrorsAreReported) {
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  const std::string archive = PackSample(tar, "errors.tar");
  const std::string notTar = work_ + "\\plain.tar";
  WriteFileBytes(notTar, std::string(2000, 'p'));
  const std::string gz = work_ + "\\old.tgz";
  WriteFileBytes(gz, "gz");
  const std::string out = work_ + "\\ro";
  CreateDirectoryA(out.c_str(), nullptr);
  WriteFileBytes(out + "\\a b.txt", "kept");
  SetFileAttributesA((out + "\\a b.txt").c_str(), FILE_ATTRIBUTE_READONLY);

  const struct {
    const char* what;
    std::function<bool()> run;
    std::string text;
    const char* caption;
  } cases[] = {
      {"not an archive", [&] { return tar->Extract(notTar.c_str(), out.c_str(), {}, 6, kHide, ""); },
       "書庫ファイル " + notTar + " は\n圧縮ファイルでないか、データが破壊されています", "Error!"},
      {"read-only target", [&] { return tar->Extract(archive.c_str(), out.c_str(), {}, 6, kHide, ""); },
       "圧縮・解凍先に書き込み禁止ファイルが存在します", nullptr},
      {"gzip archive", [&] { return tar->Pack(gz.c_str(), work_.c_str(), {"src"}, 6, 0, kHide, ""); },
       "gzip で圧縮された既存ファイルには追加できません\n\n" + gz, "Error!"},
      {"delete", [&] { return tar->Delete(archive.c_str(), {"a b.txt"}); },
       "TAR / TGZ 形式の削除には対応していません", "Message!"},
      {"rename", [&] { return tar->Rename(archive.c_str(), "a"); },
       "TAR / TGZ 形式の ﾘﾈｰﾑ には対応していません", "Message!"},
      {"self-extracting", [&] { return tar->MakeSelfExtracting(archive.c_str(), 1); },
       "TAR 形式の自己解凍形式は作成できません", "Message!"},
  };
  for (const auto& c : cases) {
    BoxRecorder boxes;
    EXPECT_FALSE(c.run()) << c.what;
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes.boxes[0].text, c.text) << c.what;
    EXPECT_EQ(boxes.boxes[0].caption, c.caption ? c.caption : "") << c.what;
  }
  EXPECT_EQ(ReadFileBytes(out + "\\a b.txt"), "kept");
  SetFileAttributesA((out + "\\a b.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file that only starts like an empty archive (a disk image) is refused with the library's
// "damaged" code, never replaced by a new archive.
TEST_F(ArchiverBindingTest, PackingIntoAFileThatIsNoArchiveKeepsIt) {
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  PackSample(tar, "sample.tar");
  std::string disk(4 * tar::kBlockSize, '\0');
  disk.replace(2 * tar::kBlockSize, 9, "disk data");
  const std::string image = work_ + "\\disk.tar";
  WriteFileBytes(image, disk);
  EXPECT_EQ(archivers::ArchiveTypeOf(image.c_str(), false), archivers::kNoType);
  BoxRecorder boxes;
  EXPECT_FALSE(tar->Pack(image.c_str(), (work_ + "\\src").c_str(), {"a b.txt"}, 6, 0, kHide, ""));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "ファイルが壊れているか、読み込めません");
  EXPECT_EQ(ReadFileBytes(image), disk);
}

// An extraction that runs out of space reports the full disk and leaves the file it would have
// replaced as it was, with no partial file beside it.
TEST_F(ArchiverBindingTest, ExtractionOntoAFullDiskKeepsTheExistingFile) {
  const std::string out = test_support::SmallDriveDir("tar_full");
  SKIP_OR_FAIL_UNLESS_AVAILABLE(!out.empty(), "no small volume in this run");
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  std::string image;
  tar::Member big;
  big.name = "big.bin";
  ASSERT_TRUE(tar::AppendMember(&image, big, std::string(3 << 20, 'b')));
  tar::AppendEndMark(&image);
  const std::string archive = work_ + "\\big.tar";
  ASSERT_TRUE(WriteFileBytes(archive, image));
  image.clear();
  ASSERT_TRUE(WriteFileBytes(out + "\\big.bin", "the user's data"));
  BoxRecorder boxes;
  EXPECT_FALSE(tar->Extract(archive.c_str(), out.c_str(), {}, 6, kHide, ""));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "圧縮・解凍先の空き容量が足りません");
  EXPECT_EQ(ReadFileBytes(out + "\\big.bin"), "the user's data");
  int entries = 0;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((out + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do entries += found.cFileName[0] != '.';
    while (FindNextFileA(h, &found));
    FindClose(h);
  }
  EXPECT_EQ(entries, 1) << "nothing but the user's file";
  test_support::RemoveTree(out);
}

TEST_F(ArchiverBindingTest, MemberNamesLeavingTheDestinationAreNotWritten) {
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  std::string image;
  tar::Member evil, good;
  evil.name = "../escaped.txt";
  good.name = "inside.txt";
  tar::AppendMember(&image, evil, "evil");
  tar::AppendMember(&image, good, "good");
  tar::AppendEndMark(&image);
  const std::string archive = work_ + "\\evil.tar";
  WriteFileBytes(archive, image);
  const std::string out = work_ + "\\dest";
  CreateDirectoryA(out.c_str(), nullptr);
  BoxRecorder boxes;
  EXPECT_FALSE(tar->Extract(archive.c_str(), out.c_str(), {}, 6, kHide, ""));
  EXPECT_FALSE(test_support::IsFile(work_ + "\\escaped.txt"));
  EXPECT_EQ(ReadFileBytes(out + "\\inside.txt"), "good");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "ファイルが壊れているか、読み込めません");
}

TEST_F(ArchiverBindingTest, BusyLibraryIsNotUsable) {
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  EXPECT_EQ(tar->CheckBusy(), 1);
  EnvSwitch busy("TOVAK_TAR32_BUSY", "1");
  BoxRecorder boxes;
  EXPECT_EQ(tar->CheckBusy(), 0);
  EXPECT_FALSE(tar->Usable());
  EXPECT_TRUE(boxes.boxes.empty());  // the TAR library has no busy message
}

TEST_F(ArchiverBindingTest, ArchiveTypeOfExecutablesGoesByTheSelfExtractorMark) {
  archivers::ArchiverBinding* tar = LoadTar();
  ASSERT_NE(tar, nullptr);
  const std::string archive = PackSample(tar, "sample.tar");
  const std::string tarExe = work_ + "\\tar.exe";
  CopyFileA(archive.c_str(), tarExe.c_str(), FALSE);
  const std::string sfx = work_ + "\\sfx.exe";
  WriteFileBytes(sfx, "MZ" + std::string(20, '\0') + "LHA's SFX 2.13" + std::string(100, '\0'));
  const std::string late = work_ + "\\late.exe";
  WriteFileBytes(late, std::string(40, 'x') + "LHA's SFX");
  const struct {
    std::string path;
    bool executable;
    int type;
  } cases[] = {{sfx, true, archivers::kLha},   {late, true, archivers::kNoType},
               {tarExe, true, archivers::kNoType}, {tarExe, false, archivers::kTar},
               {sfx, false, archivers::kNoType}};
  for (const auto& c : cases) EXPECT_EQ(archivers::ArchiveTypeOf(c.path.c_str(), c.executable), c.type) << c.path;
}

TEST(ArchiverErrorText, CodesAndTheirMessages) {
  const std::pair<int, const char*> cases[] = {
      {267, "ディレクトリーを作成できません"},
      {0x8005, "圧縮・解凍先の空き容量が足りません"},
      {0x8006, "圧縮・解凍先に書き込み禁止ファイルが存在します"},
      {0x800E, "圧縮・解凍先により新しいファイルが存在します"},
      {0x800C, "ファイルが壊れているか、読み込めません"},
      {0x800D, "ファイルが壊れているか、読み込めません"},
      {0x8014, "ファイルが壊れているか、読み込めません"},
      {0x8019, "ファイルが壊れているか、読み込めません"},
      {0x801D, "メモリーが足りません"},
      {0x801E, "メモリーが足りません"},
      {0x801A, "ファイルの圧縮・解凍でエラーが発生しました"},
      {0x8001, "ファイルの圧縮・解凍でエラーが発生しました"},
  };
  for (const auto& c : cases) EXPECT_STREQ(archivers::ErrorText(c.first), c.second) << std::hex << c.first;
}

}  // namespace
