// Extracting and creating a mixed tree (text that compresses, bytes that do not) as .zip and
// .tgz through the stand-in libraries, against Info-ZIP's zip/unzip and bsdtar run natively on
// the same data. Prints each throughput and the ratio (stand-in / native; the goal is >= 0.5).
// Usage: archive_bench [MiB]   (default 256)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "bench/mixed_tree.h"
#include "tests/support/scratch.h"
#include "tests/support/unix_tools.h"

namespace {

constexpr unsigned kNativeLimitMs = 30 * 60 * 1000;
constexpr int kDirectories = 8;

int Call(HMODULE library, const char* name, const std::string& commandLine) {
  using CommandFn = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
  const auto command = reinterpret_cast<CommandFn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  char output[256];
  return command ? command(nullptr, commandLine.c_str(), output, sizeof output) : -1;
}

void Report(const char* what, unsigned mib, double ours, double native) {
  std::printf("%-12s stand-in %7.1f MiB/s  native %7.1f MiB/s  ratio %.2f\n", what, mib / ours, mib / native,
              native / ours);
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned mib = argc > 1 ? unsigned(std::atoi(argv[1])) : 256;
  HMODULE zip = LoadLibraryA(test_support::BuildOutput("standins\\ZIP32J.DLL").c_str());
  HMODULE unzip = LoadLibraryA(test_support::BuildOutput("standins\\UNZIP32.DLL").c_str());
  HMODULE tar = LoadLibraryA(test_support::BuildOutput("standins\\TAR32.DLL").c_str());
  if (!zip || !unzip || !tar) {
    std::printf("the stand-in libraries are missing\n");
    return 1;
  }
  const std::string work = test_support::ScratchDir("bench", "archive"), src = work + "\\src";
  bench::MakeMixedTree(src, mib, kDirectories);
  std::string dirs;
  for (int i = 0; i < kDirectories; ++i) dirs += " d" + std::to_string(i);
  std::printf("%u MiB in %u directories\n", mib, kDirectories);

  const double zipOurs = bench::Best(1, [&] { Call(zip, "Zip", "-r -6 -q " + work + "\\ours.zip " + src + "\\" + dirs); });
  const double zipNative = bench::Best(1, [&] { test_support::RunUnix(work, "cd src && zip -q -r -6 ../native.zip" + dirs, kNativeLimitMs); });
  Report("zip create", mib, zipOurs, zipNative);
  const double unzipOurs = bench::Best(1, [&] { Call(unzip, "UnZip", "-x --i " + work + "\\native.zip " + work + "\\out1\\"); });
  const double unzipNative = bench::Best(1, [&] { test_support::RunUnix(work, "unzip -q native.zip -d out2", kNativeLimitMs); });
  Report("zip extract", mib, unzipOurs, unzipNative);

  SetCurrentDirectoryA(src.c_str());
  const double tgzOurs = bench::Best(1, [&] { Call(tar, "Tar", "c -z6 --display-dialog=0 -f ..\\ours.tgz" + dirs); });
  SetCurrentDirectoryA("C:\\");
  const double tgzNative = bench::Best(1, [&] { test_support::RunUnix(work, "cd src && bsdtar -czf ../native.tgz" + dirs, kNativeLimitMs); });
  Report("tgz create", mib, tgzOurs, tgzNative);
  const double untgzOurs = bench::Best(1, [&] { Call(tar, "Tar", "xv --display-dialog=0 -f " + work + "\\native.tgz -o " + work + "\\out3\\"); });
  const double untgzNative = bench::Best(1, [&] { test_support::RunUnix(work, "mkdir out4 && bsdtar -xzf native.tgz -C out4", kNativeLimitMs); });
  Report("tgz extract", mib, untgzOurs, untgzNative);
  test_support::RemoveTree(work);
  return 0;
}
