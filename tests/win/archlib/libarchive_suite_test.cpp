// libarchive's own test archives (the *.uu files of its Debian source package, which the build
// unpacks beside the libraries) through the stand-ins: every LHA, CAB, RAR, ZIP and TAR
// archive, plain or compressed, is extracted by bsdtar natively and by the stand-in of its
// format, and the two trees must be the same file for file, byte for byte, names included.
// What the stand-in refuses must be encrypted or in a method no stand-in claims; damaged and
// fuzzed archives may fail, but never hang, and nothing may land outside the destination.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"
#include "tests/win/archlib/libarchive_samples.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::StandInLibrary;
using archlib_test::UuDecode;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr int kUnsupported = 0x8020;
constexpr DWORD kExtractLimitMs = 60000;

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Which stand-in reads an archive, by its name; none for formats no stand-in claims (7-Zip,
// ISO, cpio, mtree) and for pieces of archives cut by split(1) or later volumes, which are read
// with their first volume.
enum class Reader { kNone, kLha, kCab, kRar, kZip, kTar };
Reader ReaderOf(const std::string& name) {
  for (const char* other : {".7z", ".iso.Z", ".cpio.gz", ".mtree.bz2", ".rpm", ".exe", "_sfx"})
    if (name.find(other) != std::string::npos) return Reader::kNone;
  if (EndsWith(name, ".lzh")) return Reader::kLha;
  if (EndsWith(name, ".cab")) return Reader::kCab;
  if (EndsWith(name, ".rar")) {
    const size_t part = name.rfind(".part");
    if (part != std::string::npos && std::stoi(name.substr(part + 5)) != 1) return Reader::kNone;
    return Reader::kRar;
  }
  for (const char* zip : {".zip", ".zipx", ".jar", ".xps"})
    if (EndsWith(name, zip)) return Reader::kZip;
  for (const char* tar : {".tar", ".tgz", ".tbz", ".txz", ".tlz", ".Z", ".gz", ".bz2", ".xz", ".zst", ".lz4", ".lzo",
                          ".grz", ".lrz"})
    if (EndsWith(name, tar)) return Reader::kTar;
  return Reader::kNone;
}

// Compressions no stand-in claims: they need programs or libraries the build leaves out.
bool UnclaimedCompression(const std::string& name) {
  for (const char* c : {".lz4", ".lzo", ".grz", ".lrz"})
    if (EndsWith(name, c)) return true;
  return false;
}

// A compressed single file (no tar inside): bsdtar reads no such thing as an archive, bsdcat
// decompresses it; the stand-in extracts it as one file named after the archive.
bool SingleCompressedFile(const std::string& name) {
  for (const char* tar : {".tar", ".tgz", ".tbz", ".txz", ".tlz", ".pax"})
    if (name.find(tar) != std::string::npos) return false;
  return true;
}

std::string WithoutSuffix(const std::string& name) { return name.substr(0, name.rfind('.')); }

// The first volume of a multi-volume RAR archive: the stand-in reads the volumes that follow it,
// bsdtar only the one it is given.
bool FirstOfVolumes(const std::string& name) { return name.find(".part") != std::string::npos; }

// Archives the stand-ins' own readers (not libarchive) still read differently from bsdtar, or
// that libarchive itself cannot read whole where bsdtar is given less, each with the reason.
// They are reported, not compared (one that reads as bsdtar does fails the test until it is
// taken off); each is a fault to mend.
struct KnownDifference {
  const char* archive;
  const char* reason;
};
const KnownDifference kKnownDifferences[] = {
    {"test_read_format_zip_extra_padding.zip",
     "ZIP: the end record's signature is damaged; bsdtar reads the local headers, UNZIP32 refuses as unzip does"},
    {"test_read_format_zip_7075_utf8_paths.zip",
     "ZIP: the Unicode path fields' CRCs match the local headers' names, not the directory's, which the own reader reads"},
    {"test_read_format_zip_filename_cp866.zip", "ZIP: raw names no code page holds are written as they are"},
    {"test_read_format_zip_filename_utf8_ru.zip",
     "ZIP: \"ПРИВЕТ\" and \"привет\" differ only in case, which names one file here: the second replaces the first"},
    // The stand-in reads all four volumes; libarchive itself (bsdtar's as well, given them all)
    // decodes the 241 MB member of PPMd and LZSS blocks wrongly and fails its CRC, so the member
    // is reported damaged and the six behind it are extracted.
    {"test_read_format_rar_multivolume.part0001.rar",
     "RAR 4 volumes: libarchive decodes the first member wrongly (its own CRC check fails)"},
};
const char* KnownDifferenceOf(const std::string& name) {
  for (const KnownDifference& k : kKnownDifferences)
    if (name == k.archive) return k.reason;
  return nullptr;
}

struct Library {
  Reader reader;
  const char* file;
  const char* prefix;
  const char* before;  // the command before the archive
  const char* between; // between the archive and the destination
};
const Library kLibraries[] = {
    {Reader::kLha, "UNLHA32.DLL", "Unlha", "x -c1 -a2r2x1 -n1 ", " "},
    {Reader::kCab, "CAB32.DLL", "Cab", "-x -o -i ", " "},
    {Reader::kRar, "UNRAR32.DLL", "Unrar", "-x -o ", " "},
    {Reader::kZip, "UNZIP32.DLL", "UnZip", "-x --i ", " "},
    {Reader::kTar, "TAR32.DLL", "Tar", "xv --display-dialog=0 -f ", " -o "},
};

struct RunArgs {
  StandInLibrary* library;
  std::string command;
  int result = -1;
};

DWORD WINAPI RunThread(void* p) {
  RunArgs* args = static_cast<RunArgs*>(p);
  args->result = args->library->Run(args->command);
  return 0;
}

// Runs a command of a stand-in on a thread of its own, so that a hang shows as a failure.
bool RunWithin(StandInLibrary& library, const std::string& command, int* result) {
  RunArgs args{&library, command};
  HANDLE thread = CreateThread(nullptr, 0, RunThread, &args, 0, nullptr);
  if (!thread) return false;
  const bool ended = WaitForSingleObject(thread, kExtractLimitMs) == WAIT_OBJECT_0;
  CloseHandle(thread);
  if (ended) *result = args.result;
  return ended;
}

std::wstring Decoded(UINT codePage, const std::string& bytes, bool strict) {
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int n = MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), nullptr, 0);
  if (n <= 0) return L"";
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), &w[0], n);
  return w;
}

// '\' between the parts of a Shift-JIS name (not the second byte of a character) as '/': on
// Linux bsdtar keeps it in the name, on Windows it separates folders.
std::string SlashSeparated(std::string sjis) {
  for (size_t i = 0; i < sjis.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC))
      ++i;
    else if (c == '\\')
      sjis[i] = '/';
  }
  return sjis;
}

// Unicode text in code page 932, with each character it cannot hold exactly written
// "<U+XXXX>" (the stand-ins' rule, written again here so that the oracle is not their code).
std::string Marked(const std::wstring& w) {
  std::string out;
  for (size_t i = 0; i < w.size();) {
    const size_t n = (w[i] >= 0xD800 && w[i] <= 0xDBFF && i + 1 < w.size()) ? 2 : 1;
    char bytes[8];
    const int len = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &w[i], int(n), bytes, sizeof bytes, nullptr, nullptr);
    const std::wstring back = len > 0 ? Decoded(932, std::string(bytes, size_t(len)), false) : L"";
    if (back == w.substr(i, n)) {
      out.append(bytes, size_t(len));
    } else {
      const unsigned code = n == 2 ? 0x10000 + ((w[i] - 0xD800) << 10) + (w[i + 1] - 0xDC00) : w[i];
      char mark[16];
      snprintf(mark, sizeof mark, "<U+%04X>", code);
      out += mark;
    }
    i += n;
  }
  return out;
}

// A name as bsdtar wrote it (raw bytes where the archive gave no character set) in the form the
// stand-ins hand to the filer: UTF-8 when it is UTF-8, else Shift-JIS as it is, else Latin-1;
// then marked.
std::string ExpectedShiftJis(const std::string& raw) {
  std::wstring w = Decoded(CP_UTF8, raw, true);
  if (w.empty() && !raw.empty()) w = Decoded(932, raw, true);
  if (w.empty() && !raw.empty())
    for (unsigned char c : raw) w += wchar_t(c);
  return SlashSeparated(Marked(w));
}

// A name the stand-in wrote, read back from the disk (Wine keeps it in UTF-8): the exact name
// it wrote, marked the same way.
std::string WrittenShiftJis(const std::string& utf8) { return Marked(Decoded(CP_UTF8, utf8, false)); }

// archive → (path → "md5" for a file, "dir" for a directory), from a manifest the shell wrote:
// lines "<md5> ./<archive>/<path>" and "dir ./<archive>/<path>".
using Tree = std::map<std::string, std::string>;
std::map<std::string, Tree> ReadManifest(const std::string& text, std::string (*name)(const std::string&)) {
  std::map<std::string, Tree> trees;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string what = line.substr(0, space);
    std::string path = line.substr(space + 1);
    while (!path.empty() && path[0] == ' ') path.erase(0, 1);
    if (path.compare(0, 2, "./") == 0) path.erase(0, 2);
    const size_t slash = path.find('/');
    if (slash == std::string::npos) continue;
    trees[path.substr(0, slash)][name(path.substr(slash + 1))] = what;
  }
  // Folders that hold something are told by what they hold (bsdtar makes some only on the way).
  for (auto& [archive, tree] : trees) {
    (void)archive;
    for (auto it = tree.begin(); it != tree.end();) {
      const std::string below = it->first + "/";
      const auto first = tree.lower_bound(below);
      const bool holds = first != tree.end() && first->first.compare(0, below.size(), below) == 0;
      it = it->second == "dir" && holds ? tree.erase(it) : std::next(it);
    }
  }
  return trees;
}

std::string Describe(const Tree& tree) {
  std::string s;
  for (const auto& [path, what] : tree) s += "  " + what + " " + WrittenShiftJis(path) + "\n";
  return s;
}

class LibarchiveSuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", "libarchive_suite");
    for (const char* sub : {"\\in", "\\bsd", "\\out"}) CreateDirectoryA((work_ + sub).c_str(), nullptr);
  }
  std::string work_;
};

TEST_F(LibarchiveSuiteTest, EveryArchiveExtractsAsBsdtarExtractsItOrIsRefusedForEncryptionOrMethod) {
  const std::string suite = archlib_test::LibarchiveSampleDir();
  ASSERT_FALSE(suite.empty()) << "libarchive's source package is not unpacked in the build folder";

  // The archives, decoded.
  std::map<std::string, Reader> archives;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((suite + "\\*.uu").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do {
    std::string name = fd.cFileName;
    name.resize(name.size() - 3);
    const Reader reader = ReaderOf(name);
    if (reader == Reader::kNone) continue;
    const std::string bytes = UuDecode(ReadFileBytes(suite + "\\" + fd.cFileName));
    ASSERT_FALSE(bytes.empty()) << name;
    ASSERT_TRUE(WriteFileBytes(work_ + "\\in\\" + name, bytes)) << name;
    archives[name] = reader;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  // The later volumes of multi-volume RAR archives go beside the first, unlisted.
  h = FindFirstFileA((suite + "\\*.part*.rar.uu").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      name.resize(name.size() - 3);
      if (!archives.count(name)) {
        ASSERT_TRUE(WriteFileBytes(work_ + "\\in\\" + name, UuDecode(ReadFileBytes(suite + "\\" + fd.cFileName))));
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  ASSERT_GT(archives.size(), 150u);

  // bsdtar natively, each archive into bsd/<name>, its status in bsd.status.
  std::string script = "export LC_ALL=C.UTF-8\n: > bsd.status\n";
  for (const auto& [name, reader] : archives) {
    // A passphrase is given so that bsdtar does not wait for one on an encrypted archive.
    const std::string read = reader == Reader::kTar && SingleCompressedFile(name)
                                 ? "bsdcat '../../in/" + name + "' > '" + WithoutSuffix(name) + "'"
                                 : "bsdtar --passphrase x -xf '../../in/" + name + "'";
    script += "mkdir -p 'bsd/" + name + "' && (cd 'bsd/" + name + "' && timeout 10 " + read +
              " </dev/null 2>/dev/null); echo \"$? " + name + "\" >> bsd.status\n";
  }
  ASSERT_TRUE(WriteFileBytes(work_ + "\\bsd.sh", script));
  ASSERT_EQ(test_support::RunUnix(work_, "sh bsd.sh", 600000), 0) << ReadFileBytes(work_ + "\\.unix_output");
  std::map<std::string, int> bsdStatus;
  {
    const std::string text = ReadFileBytes(work_ + "\\bsd.status");
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      const size_t space = line.find(' ');
      if (space != std::string::npos) bsdStatus[line.substr(space + 1)] = atoi(line.c_str());
    }
  }

  // The stand-ins, each archive into out\<name>\.
  std::map<std::string, int> standInResult;
  for (const Library& lib : kLibraries) {
    StandInLibrary library(lib.file, lib.prefix);
    ASSERT_TRUE(library.Loaded()) << lib.file;
    for (const auto& [name, reader] : archives) {
      if (reader != lib.reader) continue;
      const std::string out = work_ + "\\out\\" + name;
      CreateDirectoryA(out.c_str(), nullptr);
      const std::string command = std::string(lib.before) + work_ + "\\in\\" + name + lib.between + out + "\\";
      int result = -1;
      ASSERT_TRUE(RunWithin(library, command, &result)) << name << ": no end within the time limit";
      standInResult[name] = result;
    }
  }

  // Nothing beside the destinations: out\ holds exactly one folder per archive.
  std::set<std::string> outEntries;
  h = FindFirstFileA((work_ + "\\out\\*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do {
    if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, "..")) outEntries.insert(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  std::set<std::string> expectedEntries;
  for (const auto& [name, reader] : archives) expectedEntries.insert(name);
  EXPECT_EQ(outEntries, expectedEntries) << "something was written outside a destination";

  // Both trees as manifests, read back with the names in Shift-JIS.
  // Files beyond 64 MiB (sparse ones of gigabytes among them) are told by their size and the
  // MD5 of their first and last MiB.
  const std::string manifest =
      "for side in bsd out; do (cd $side && find . -mindepth 2 -type f | while IFS= read -r f; do\n"
      "  s=$(stat -c %s \"$f\")\n"
      "  if [ $s -gt 67108864 ]; then h=$( (head -c 1048576 \"$f\"; tail -c 1048576 \"$f\") | md5sum | cut -c1-32)-$s\n"
      "  else h=$(md5sum < \"$f\" | cut -c1-32); fi\n"
      "  printf '%s %s\\n' \"$h\" \"$f\"\n"
      "done; find . -mindepth 2 -type d | sed 's/^/dir /') > $side.manifest; done";
  ASSERT_TRUE(WriteFileBytes(work_ + "\\manifest.sh", manifest + "\n"));
  ASSERT_EQ(test_support::RunUnix(work_, "sh manifest.sh", 120000), 0) << ReadFileBytes(work_ + "\\.unix_output");
  const auto bsdTrees = ReadManifest(ReadFileBytes(work_ + "\\bsd.manifest"), ExpectedShiftJis);
  const auto ourTrees = ReadManifest(ReadFileBytes(work_ + "\\out.manifest"), WrittenShiftJis);

  std::string refusals, readWhereBsdtarFailed, known;
  for (const auto& [name, reader] : archives) {
    (void)reader;
    const int bsd = bsdStatus.count(name) ? bsdStatus[name] : -1;
    const int ours = standInResult[name];
    const Tree bsdTree = bsdTrees.count(name) ? bsdTrees.at(name) : Tree();
    const Tree ourTree = ourTrees.count(name) ? ourTrees.at(name) : Tree();
    char code[16];
    snprintf(code, sizeof code, "0x%X", unsigned(ours));
    const std::string label = name + " (bsdtar " + std::to_string(bsd) + ", stand-in " + code + ")";
    const std::string trees = "\nbsdtar:\n" + Describe(bsdTree) + "stand-in:\n" + Describe(ourTree);
    if (const char* reason = KnownDifferenceOf(name)) {
      // A difference that is gone is taken off the list, so that it is compared from then on.
      EXPECT_FALSE(bsd == 0 && ours == 0 && ourTree == bsdTree) << label << ": reads as bsdtar does now";
      known += "  " + label + ": " + reason + "\n";
      continue;
    }
    if (FirstOfVolumes(name)) {
      // bsdtar reads the first volume alone: every file it wrote is the stand-in's too.
      EXPECT_EQ(ours, 0) << label << trees;
      // bsdtar may even end well having written a member's first piece only: names are compared.
      for (const auto& [path, what] : bsdTree) EXPECT_TRUE(ourTree.count(path)) << label << ": " << WrittenShiftJis(path);
      readWhereBsdtarFailed += "  " + label + ": all volumes\n";
      continue;
    }
    // Encrypted members are refused with the unsupported code (bsdtar fails on them too: it is
    // given a wrong passphrase).
    const bool encrypted = name.find("encrypt") != std::string::npos || name.find("aes") != std::string::npos;
    if (encrypted) EXPECT_EQ(ours, kUnsupported) << label << trees;
    if (bsd == 0 && ours == 0) {
      EXPECT_EQ(ourTree, bsdTree) << label << trees;
      continue;
    }
    if (bsd == 0) {
      // A refusal: a compression no stand-in claims (any code).
      EXPECT_TRUE(encrypted || (ours != 0 && UnclaimedCompression(name))) << label << trees;
      refusals += "  " + label + (encrypted ? ": encrypted" : ": compression no stand-in claims") + "\n";
      continue;
    }
    // bsdtar failed (damage, fuzz, encryption): bsdtar stops at the first failure where the
    // stand-in goes on with the members behind it, so the two are not compared.
    if (ours == 0) readWhereBsdtarFailed += "  " + label + "\n";
    else refusals += "  " + label + (encrypted ? ": encrypted" : ": damaged, or a method neither side reads") + "\n";
  }
  printf("Refused or failed by the stand-ins:\n%sRead by the stand-ins where bsdtar failed:\n%sKnown differences:\n%s",
         refusals.c_str(), readWhereBsdtarFailed.c_str(), known.c_str());
}

}  // namespace
