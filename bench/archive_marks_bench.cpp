// Extracting every member of a large archive: the filer's own work around the library (the
// member lists, the look for names already at the destination, the question, the command
// line) against one listing of the archive by the library, in the same run. The library's own
// calls (listing, check, extraction) are timed at its entry points and left out of the
// filer's share. A second extraction into the same place, where every name is there and the
// question comes, is set against a bare walk of the destination, which the filer reads once.
// The listing must count every member, the first extraction must succeed and leave every file
// with its bytes; the sides take turns.
// Run with: scripts/bench.sh archive_marks_bench [MEMBERS] [RUNS]   (MEMBERS 50000 by default, RUNS 2)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "core/settings_record.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "core/tar_archive.h"
#include "filer/app/process_state.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archivers.h"
#include "filer/archive/tar_binding.h"
#include "framework/w_msgbox.h"

namespace {

constexpr int kDirectories = 500;

// The library of the format with every call into it timed: its entry points, not the
// binding's methods around them, so that building a command line counts as the filer's.
class TimedLibrary : public archivers::TarBinding {
 public:
  // Runs f and adds its time to seconds; a call made within a timed call is not counted twice.
  template <typename F>
  auto Timed(F f) -> decltype(f()) {
    if (depth_ > 0) return f();
    ++depth_;
    const double t0 = bench::Now();
    auto result = f();
    seconds += bench::Now() - t0;
    --depth_;
    return result;
  }

  TimedLibrary() : TarBinding(archivers::BindingFor(archivers::kTar)->Info()) {
    Load();
    archivers::SetBindingOverride(archivers::kTar, this);
  }
  ~TimedLibrary() override {
    archivers::SetBindingOverride(archivers::kTar, nullptr);
    Unload();
  }
  bool CheckVersion(bool show) override {
    return Timed([&] { return TarBinding::CheckVersion(show); });
  }
  int CheckBusy() override {
    return Timed([&] { return TarBinding::CheckBusy(); });
  }
  bool CheckArchive(const char* path, int mode) override {
    return Timed([&] { return TarBinding::CheckArchive(path, mode); });
  }
  HANDLE Open(const char* path, DWORD mode) override {
    return Timed([&] { return TarBinding::Open(path, mode); });
  }
  bool Close(HANDLE archive) override {
    return Timed([&] { return TarBinding::Close(archive); });
  }
  bool FindFirst(HANDLE archive, const char* pattern, ArchiveEntryRecord* record) override {
    return Timed([&] { return TarBinding::FindFirst(archive, pattern, record); });
  }
  bool FindNext(HANDLE archive, ArchiveEntryRecord* record) override {
    return Timed([&] { return TarBinding::FindNext(archive, record); });
  }
  double seconds = 0;

 protected:
  int CallCommand(HWND owner, const char* commandLine, char* output, DWORD size) override {
    return Timed([&] { return TarBinding::CallCommand(owner, commandLine, output, size); });
  }

 private:
  int depth_ = 0;
};

bool WriteArchive(const std::string& path, int members, std::vector<archivers::ChosenMember>* all) {
  std::string image;
  for (int d = 0; d < kDirectories; ++d) {
    char name[32];
    std::snprintf(name, sizeof name, "d%03d", d);
    tar::Member dir;
    dir.name = name;
    dir.directory = true;
    dir.mode = 0755;
    dir.mtime = 1700000000;
    if (!tar::AppendMember(&image, dir, "")) return false;
    all->push_back({std::string(name) + "/", true, 0});
    for (int i = d; i < members; i += kDirectories) {
      std::snprintf(name, sizeof name, "d%03d/f%06d.txt", d, i);
      tar::Member file;
      file.name = name;
      file.size = 16;
      file.mtime = 1700000000;
      if (!tar::AppendMember(&image, file, "0123456789abcdef")) return false;
      all->push_back({name, false, 16});
    }
  }
  tar::AppendEndMark(&image);
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD wrote = 0;
  const bool ok = WriteFile(f, image.data(), DWORD(image.size()), &wrote, nullptr) && wrote == image.size();
  CloseHandle(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrintCommand(argc, argv);
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  const std::string root = std::string(drive && *drive ? drive : "T") + ":\\archive_marks_bench";
  const int members = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
  CreateDirectoryA(root.c_str(), nullptr);

  // The stand-in library beside the filer, as in an installation.
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string build(exe);
  for (int level = 0; level < 2; ++level) build.resize(sjis::FindLastSeparator(build));
  const std::string program = root + "\\program";
  CreateDirectoryA(program.c_str(), nullptr);
  if (!CopyFileA((build + "\\standins\\TAR32.DLL").c_str(), (program + "\\TAR32.DLL").c_str(), FALSE)) {
    std::printf("no TAR32.DLL in %s\\standins\n", build.c_str());
    return 1;
  }
  sjis::CopyBounded(g_process.programDir, sizeof g_process.programDir, program);
  // A box would wait for a user who is not there: it is printed and declined.
  W_SetMessageBoxFn([](HWND, const char* text, const char* caption, UINT) {
    std::printf("  (box \"%s\": %s)\n", caption ? caption : "", text ? text : "");
    return IDNO;
  });
  Settings settings{};
  ApplySettingsDefaults(SettingsKeyTable(), &settings);
  settings.PackStatDlg = 0x20;  // the library shows no progress
  // The TAR library alone: the others are not beside this program.
  for (uint8_t Settings::*use : {&Settings::UseDll_Lha, &Settings::UseDll_Zip, &Settings::UseDll_IZp,
                                 &Settings::UseDll_Arj, &Settings::UseDll_Cab, &Settings::UseDll_Rar,
                                 &Settings::UseDll_Ish, &Settings::UseDll_Knj})
    settings.*use = 0;
  settings.UseDll_Tar = 1;
  archivers::LoadArchivers(settings);

  const std::string archive = root + "\\many.tar";
  std::vector<archivers::ChosenMember> all;
  std::printf("making an archive of %d files in %d directories...\n", members, kDirectories);
  std::fflush(stdout);
  if (!WriteArchive(archive, members, &all)) {
    std::printf("could not write %s\n", archive.c_str());
    return 1;
  }
  std::vector<archivers::ChosenMember> files;
  for (const archivers::ChosenMember& m : all)
    if (!m.directory) files.push_back(m);

  TimedLibrary library;
  // The filer's own time of one extraction of every file into target.
  const auto filerShare = [&](const std::string& target) {
    library.seconds = 0;
    const double t0 = bench::Now();
    const bool extracted = archivers::ExtractMembers(nullptr, archive.c_str(), files, all, target.c_str(), false, settings);
    const double total = bench::Now() - t0;
    return std::make_pair(extracted, total - library.seconds);
  };
  double listing = 1e30, filer = 1e30, again = 1e30, walk = 1e30;
  size_t listed = 0;
  for (int run = 1; run <= runs; ++run) {
    const auto list = [&] {
      listed = 0;
      listing = std::min(listing, bench::Best(1, [&] {
        library.Enumerate(archive.c_str(), [&](const ArchiveItem&) { return ++listed, true; });
      }));
      bench::Require(listed == all.size(), "the library listed " + std::to_string(listed) + " of " +
                                               std::to_string(all.size()) + " members");
    };
    const std::string target = root + "\\out" + std::to_string(run);
    const auto extract = [&] {
      // Every file marked, as "mark all" in the archive's window gives them.
      CreateDirectoryA(target.c_str(), nullptr);
      const auto first = filerShare(target);
      bench::Require(first.first, "the extraction failed");
      bench::Require(bench::BareTreeWalk(target) == unsigned(all.size()), "the extraction left other entries");
      for (size_t i = 0; i < files.size(); i += files.size() / 50 + 1) {
        std::string path = target + "\\" + files[i].path;
        for (char& c : path)
          if (c == '/') c = '\\';
        HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char bytes[32] = {};
        DWORD got = 0;
        const bool read = f != INVALID_HANDLE_VALUE && ReadFile(f, bytes, sizeof bytes, &got, nullptr);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
        bench::Require(read && std::string(bytes, got) == "0123456789abcdef", path + " does not hold its bytes");
      }
      filer = std::min(filer, first.second);
    };
    bench::InTurn(run, extract, list);
    // Again into the same place: every name is there, the question comes and is declined.
    // The filer reads each directory there once, so a bare walk of them is its baseline.
    bench::InTurn(run, [&] { again = std::min(again, filerShare(target).second); },
                  [&] { walk = std::min(walk, bench::Best(1, [&] { bench::BareTreeWalk(target); })); });
  }
  std::printf("members listed %zu\n", listed);
  std::printf("%-44s library listing %.3f s, filer's own work %.3f s, ratio %.2f (goal <= 1.00)\n",
              "extract all of a large archive:", listing, filer, filer / listing);
  std::printf("%-44s bare walk of the destination %.3f s, filer's own work %.3f s, ratio %.2f\n",
              "again, over the files of the first:", walk, again, again / walk);
  archivers::UnloadArchivers();
  return 0;
}
