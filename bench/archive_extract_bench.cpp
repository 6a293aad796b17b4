// Extracting a mixed tree (text that compresses, bytes that do not) from a RAR 5 and a ZIP
// archive through the stand-in libraries (UNRAR32.DLL reads through libarchive, UNZIP32.DLL
// through zlib), against bsdtar run natively on the same archives. The sides take turns, each
// round fresh destinations; every run's code is checked and every tree compared with the source
// afterwards. Prints the best of the rounds and the ratio (native time / stand-in time; the goal
// is >= 0.5).
// The ZIP archive is Info-ZIP's (zip -6). Debian has no RAR writer: the RAR 5 archive is the
// tests' own, with the members stored, so its figure is that of libarchive's RAR 5 reading
// without decompression.
// Usage: archive_extract_bench [MiB] [rounds]   (default 256 MiB, 3 rounds)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/mixed_tree.h"
#include "tests/support/rar_writer.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"

namespace {

constexpr unsigned kNativeLimitMs = 30 * 60 * 1000;
constexpr int kDirectories = 8;

using SourceFile = bench::MixedFile;

// The RAR 5 archive of the tree, written piece by piece so that it is never whole in memory:
// each member is an archive of its own, and the pieces between the headers are joined.
bool WriteRar5(const std::string& path, const std::vector<SourceFile>& files) {
  // A one-member archive is signature, main header, file header with data, end header; the
  // archive without members is the same without the member.
  const std::string empty = test_support::WriteRar5({});
  // The main header after the 8-byte signature: CRC32, its size as a vint, then that many bytes.
  size_t at = 8 + 4, size = 0;
  for (int shift = 0; at < empty.size(); shift += 7) {
    const unsigned char b = static_cast<unsigned char>(empty[at++]);
    size |= size_t(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (at + size > empty.size()) return false;
  const std::string head = empty.substr(0, at + size), end = empty.substr(at + size);
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  auto put = [&](const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
  };
  bool ok = put(head);
  for (const SourceFile& f : files) {
    std::string name = f.relative;
    for (char& c : name)
      if (c == '\\') c = '/';
    const std::string one = test_support::WriteRar5({test_support::RarMember{name, f.content}});
    ok = ok && one.size() >= head.size() + end.size() &&
         put(one.substr(head.size(), one.size() - head.size() - end.size()));
  }
  ok = ok && put(end);
  CloseHandle(h);
  return ok;
}

int Call(HMODULE library, const char* name, const std::string& commandLine) {
  using CommandFn = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
  const auto command = reinterpret_cast<CommandFn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  char output[256];
  return command ? command(nullptr, commandLine.c_str(), output, sizeof output) : -1;
}

struct Case {
  const char* label;
  const char* archive;  // in the work folder
  const char* library;  // stand-in file
  const char* entry;    // its command function
  std::string (*command)(const std::string& archive, const std::string& out);
};

std::string UnrarCommand(const std::string& archive, const std::string& out) { return "-x -o " + archive + " " + out + "\\"; }
std::string UnzipCommand(const std::string& archive, const std::string& out) { return "-x --i " + archive + " " + out + "\\"; }

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const unsigned mib = argc > 1 ? unsigned(std::atoi(argv[1])) : 256;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  const std::string work = test_support::ScratchDir("bench", "archive_extract"), src = work + "\\src";
  const std::vector<SourceFile> files = bench::MakeMixedTree(src, mib, kDirectories);
  std::string dirs;
  for (int i = 0; i < kDirectories; ++i) dirs += " d" + std::to_string(i);
  if (!WriteRar5(work + "\\tree.rar", files) ||
      test_support::RunUnix(work, "cd src && zip -q -r -6 ../tree.zip" + dirs, kNativeLimitMs) != 0) {
    std::printf("the archives could not be made\n");
    return 1;
  }
  std::printf("%u MiB in %zu files, %d directories; %d rounds, sides alternating\n", mib, files.size(), kDirectories,
              rounds);
  const Case cases[] = {{"rar5 stored", "tree.rar", "UNRAR32.DLL", "Unrar", UnrarCommand},
                        {"zip deflate", "tree.zip", "UNZIP32.DLL", "UnZip", UnzipCommand}};
  int failures = 0;
  for (const Case& c : cases) {
    HMODULE library = LoadLibraryA(test_support::BuildOutput(std::string("standins\\") + c.library).c_str());
    if (!library) {
      std::printf("%s is missing\n", c.library);
      return 1;
    }
    double ours = 1e30, native = 1e30;
    for (int round = 0; round < rounds; ++round) {
      const std::string outOurs = work + "\\ours" + std::to_string(round), outNative = "native" + std::to_string(round);
      // The sides take turns: the stand-in first in even rounds, bsdtar first in odd ones.
      for (int side = 0; side < 2; ++side) {
        if ((side + round) % 2 == 0) {
          int code = -1;
          ours = std::min(ours, bench::Best(1, [&] { code = Call(library, c.entry, c.command(work + "\\" + c.archive, outOurs)); }));
          if (code != 0) std::printf("  %s: stand-in code 0x%X\n", c.label, unsigned(code)), ++failures;
        } else {
          int code = -1;
          native = std::min(native, bench::Best(1, [&] {
            code = test_support::RunUnix(work, "mkdir " + outNative + " && bsdtar -xf " + c.archive + " -C " + outNative,
                                         kNativeLimitMs);
          }));
          if (code != 0) std::printf("  %s: bsdtar status %d\n", c.label, code), ++failures;
        }
      }
      if (!bench::HoldsTree(outOurs, files) || !bench::HoldsTree(work + "\\" + outNative, files)) ++failures;
      test_support::RemoveTree(outOurs);
      test_support::RemoveTree(work + "\\" + outNative);
    }
    FreeLibrary(library);
    std::printf("%-12s stand-in %7.1f MiB/s  bsdtar %7.1f MiB/s  ratio %.2f\n", c.label, mib / ours, mib / native,
                native / ours);
  }
  test_support::RemoveTree(work);
  if (failures) std::printf("%d runs went wrong\n", failures);
  return failures ? 1 : 0;
}
