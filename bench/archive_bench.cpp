// Extracting and creating a mixed tree (text that compresses, bytes that do not) as .zip and
// .tgz through the stand-in libraries, against Info-ZIP's zip/unzip and bsdtar run natively on
// the same data. Prints each throughput and the ratio (stand-in / native; the goal is >= 0.5).
// Every call's return code is checked; each extracted tree is compared with the source byte for
// byte, each archive made is read back by Debian's own tools. The sides take turns over the
// rounds, each round with fresh archives and destinations.
// Usage: archive_bench [MiB] [ROUNDS]   (default 256 MiB, 1 round)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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

void Report(const char* what, unsigned mib, const bench::Sides& s) {
  std::printf("%-12s stand-in %7.1f MiB/s  native %7.1f MiB/s  ratio %.2f\n", what, mib / s.ours, mib / s.bare,
              s.bare / s.ours);
  std::fflush(stdout);
}

// One operation on both sides: each side's command (returning its code, 0 for success), timed,
// then its result checked; clear() removes what a side made before it runs again.
struct Operation {
  const char* what;
  std::function<int()> ours, native;
  std::function<bool()> oursMade, nativeMade;
  std::function<void()> clear;
};

bench::Sides Measure(const Operation& op, int rounds) {
  const auto side = [&](const char* who, const std::function<int()>& run, const std::function<bool()>& made) {
    op.clear();
    int code = -1;
    const double t = bench::Timed([&] { code = run(); });
    bench::Require(code == 0, std::string(op.what) + ": " + who + " returned " + std::to_string(code));
    bench::Require(made(), std::string(op.what) + ": " + who + " made a wrong result");
    return t;
  };
  return bench::Alternate(
      rounds, [&] { return side("the stand-in", op.ours, op.oursMade); },
      [&] { return side("the native tool", op.native, op.nativeMade); });
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const unsigned mib = argc > 1 ? unsigned(std::atoi(argv[1])) : 256;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  HMODULE zip = LoadLibraryA(test_support::BuildOutput("standins\\ZIP32J.DLL").c_str());
  HMODULE unzip = LoadLibraryA(test_support::BuildOutput("standins\\UNZIP32.DLL").c_str());
  HMODULE tar = LoadLibraryA(test_support::BuildOutput("standins\\TAR32.DLL").c_str());
  bench::Require(zip && unzip && tar, "the stand-in libraries are missing");
  const std::string work = test_support::ScratchDir("bench", "archive"), src = work + "\\src";
  const std::vector<bench::MixedFile> files = bench::MakeMixedTree(src, mib, kDirectories);
  std::string dirs;
  for (int i = 0; i < kDirectories; ++i) dirs += " d" + std::to_string(i);
  std::printf("%u MiB in %zu files, %d directories; %d rounds, sides alternating\n", mib, files.size(), kDirectories,
              rounds);
  const std::string count = std::to_string(files.size());
  // An archive made is whole when Debian's tool reads every member of it back.
  const auto zipReads = [&](const char* name) {
    return test_support::RunUnix(work, std::string("unzip -tqq ") + name + " && test $(zipinfo -1 " + name +
                                           " | grep -vc '/$') -eq " + count, kNativeLimitMs) == 0;
  };
  const auto tgzReads = [&](const char* name) {
    return test_support::RunUnix(work, std::string("test $(bsdtar -tzf ") + name + " | grep -vc '/$') -eq " + count,
                                 kNativeLimitMs) == 0;
  };
  const auto remove = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const std::string path = work + "\\" + n;
      test_support::RemoveTree(path);
      DeleteFileA(path.c_str());
    }
  };
  const auto holds = [&](const char* out) { return bench::HoldsTree(work + "\\" + out, files); };
  // The archives the extractions read are the native tools' own, made once.
  bench::Require(test_support::RunUnix(work, "cd src && zip -q -r -6 ../source.zip" + dirs, kNativeLimitMs) == 0 &&
                     test_support::RunUnix(work, "cd src && bsdtar -czf ../source.tgz" + dirs, kNativeLimitMs) == 0,
                 "the native tools could not make the archives to extract");

  const Operation zipCreate{
      "zip create",
      [&] { return Call(zip, "Zip", "-r -6 -q " + work + "\\ours.zip " + src + "\\" + dirs); },
      [&] { return test_support::RunUnix(work, "cd src && zip -q -r -6 ../native.zip" + dirs, kNativeLimitMs); },
      [&] { return zipReads("ours.zip"); }, [&] { return zipReads("native.zip"); },
      [&] { remove({"ours.zip", "native.zip"}); }};
  const Operation zipExtract{
      "zip extract",
      [&] { return Call(unzip, "UnZip", "-x --i " + work + "\\source.zip " + work + "\\out1\\"); },
      [&] { return test_support::RunUnix(work, "unzip -q source.zip -d out2", kNativeLimitMs); },
      [&] { return holds("out1"); }, [&] { return holds("out2"); }, [&] { remove({"out1", "out2"}); }};
  const Operation tgzCreate{
      "tgz create",
      [&] {
        SetCurrentDirectoryA(src.c_str());
        const int code = Call(tar, "Tar", "c -z6 --display-dialog=0 -f ..\\ours.tgz" + dirs);
        SetCurrentDirectoryA("C:\\");
        return code;
      },
      [&] { return test_support::RunUnix(work, "cd src && bsdtar -czf ../native.tgz" + dirs, kNativeLimitMs); },
      [&] { return tgzReads("ours.tgz"); }, [&] { return tgzReads("native.tgz"); },
      [&] { remove({"ours.tgz", "native.tgz"}); }};
  const Operation tgzExtract{
      "tgz extract",
      [&] { return Call(tar, "Tar", "xv --display-dialog=0 -f " + work + "\\source.tgz -o " + work + "\\out3\\"); },
      [&] { return test_support::RunUnix(work, "mkdir out4 && bsdtar -xzf source.tgz -C out4", kNativeLimitMs); },
      [&] { return holds("out3"); }, [&] { return holds("out4"); }, [&] { remove({"out3", "out4"}); }};
  for (const Operation* op : {&zipCreate, &zipExtract, &tgzCreate, &tgzExtract}) {
    const bench::Sides s = Measure(*op, rounds);
    op->clear();
    Report(op->what, mib, s);
  }
  test_support::RemoveTree(work);
  return 0;
}
