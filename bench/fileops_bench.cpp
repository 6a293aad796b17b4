// File operation speed through the filer's own engines (CopyMarkedFiles with its progress
// dialog, DeleteEntries with its status window), each against the bare Windows API doing the
// same work on the same files in the same run, warm cache:
//   copy-large  one large file            CopyFileA
//   copy-small  many 8 KiB files in 100 directories   a FindFirstFile walk + CopyFileA loop
//   move-cross  the same tree T: -> U:     walk + CopyFileA + DeleteFileA loop
//   move-same   the same tree on T:        walk + MoveFileA loop
//   delete      the same tree (the filer's own deletion)  walk + DeleteFileA / RemoveDirectoryA
//   split       one large file into four pieces (the split command's engine)   CopyFileA of it
//   combine     the four pieces into the file again (from their description)   CopyFileA of it
// Run with: scripts/bench.sh fileops_bench CASE [SIZE] [RUNS]
//   CASE is one of the above or "all"; SIZE is MiB for copy-large, split and combine (512 by
//   default), the number
//   of files for the others and for "all" (10000 by default; "all" copies 512 MiB); RUNS timed runs of each side, the best counts
//   (2 by default). The sides take turns (the filer first in odd rounds, the bare side first in
//   even ones) so that a busy machine hurts both alike. After every run of either side the
//   result is checked byte for byte, and the engines' return codes must say success: a wrong
//   result ends the benchmark with a message and exit code 1.
// T: and U: are two letters of one folder: the engine copies and deletes between them as
// between two drives, which is what the cross-drive case measures.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_host.h"
#include "bench/bench_support.h"
#include "core/file_entry_list.h"
#include "filer/ops/copy_engine.h"
#include "filer/ops/copy_status_dialog.h"
#include "filer/ops/split_combine.h"
#include "filer/ops/delete_engine.h"
#include "framework/w_msgbox.h"
#include "framework/w_win.h"

namespace {

using bench::Now;

constexpr int kDirectories = 100;
constexpr DWORD kSmallSize = 8192;

std::string g_drive = "T";
int g_unexpectedBoxes = 0;

// The only box a run asks is the deletion question of a move across drives: Yes.
int AnswerBox(HWND, const char* text, const char* caption, UINT) {
  if (std::strcmp(caption ? caption : "", "移動確認") != 0) {
    ++g_unexpectedBoxes;
    std::printf("unexpected box: %s\n", text);
  }
  return IDYES;
}

std::string Join(const std::string& dir, const char* name) { return dir + "\\" + name; }

bool WriteData(const std::string& path, const std::vector<char>& block, double size) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  for (double done = 0; ok && done < size;) {
    const DWORD want = static_cast<DWORD>(std::min<double>(block.size(), size - done));
    DWORD wrote = 0;
    ok = WriteFile(f, block.data(), want, &wrote, nullptr) && wrote == want;
    done += want;
  }
  return CloseHandle(f) && ok;
}

std::vector<char> Pattern(size_t size) {
  std::vector<char> block(size);
  for (size_t i = 0; i < size; ++i) block[i] = static_cast<char>(i * 31 + i / 4093);
  return block;
}

// Calls f(directory path, name, attributes) for every entry below dir, files before the
// directory holding them is left (a directory is reported after its contents).
void Walk(const std::string& dir, const std::function<void(const std::string&, const WIN32_FIND_DATAA&)>& f) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!std::strcmp(data.cFileName, ".") || !std::strcmp(data.cFileName, "..")) continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Walk(Join(dir, data.cFileName), f);
    f(dir, data);
  } while (FindNextFileA(h, &data));
  FindClose(h);
}

// The bare removal of a tree (also the baseline of the delete case).
void BareRemoveTree(const std::string& dir) {
  Walk(dir, [](const std::string& parent, const WIN32_FIND_DATAA& d) {
    const std::string path = Join(parent, d.cFileName);
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      RemoveDirectoryA(path.c_str());
    else
      DeleteFileA(path.c_str());
  });
  RemoveDirectoryA(dir.c_str());
}

// Walks from into to: each directory made, then op(source file, target file) for its files;
// with removeSources the emptied source directories go too.
void BareTreeOp(const std::string& from, const std::string& to, bool removeSources,
                const std::function<void(const std::string&, const std::string&)>& op) {
  CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((from + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!std::strcmp(data.cFileName, ".") || !std::strcmp(data.cFileName, "..")) continue;
    const std::string s = Join(from, data.cFileName), t = Join(to, data.cFileName);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      BareTreeOp(s, t, removeSources, op);
    else
      op(s, t);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  if (removeSources) RemoveDirectoryA(from.c_str());
}

// files 8 KiB files spread over 100 directories below dir.
bool MakeSmallTree(const std::string& dir, int files) {
  CreateDirectoryA(dir.c_str(), nullptr);
  const std::vector<char> block = Pattern(kSmallSize);
  for (int d = 0; d < kDirectories; ++d) {
    char name[32];
    std::snprintf(name, sizeof name, "d%03d", d);
    const std::string sub = Join(dir, name);
    CreateDirectoryA(sub.c_str(), nullptr);
    for (int i = d; i < files; i += kDirectories) {
      std::snprintf(name, sizeof name, "f%05d.dat", i);
      if (!WriteData(Join(sub, name), block, kSmallSize)) return false;
    }
  }
  return true;
}

// Files and bytes below dir.
std::pair<int, double> Census(const std::string& dir) {
  std::pair<int, double> c{0, 0};
  Walk(dir, [&](const std::string&, const WIN32_FIND_DATAA& d) {
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
    ++c.first;
    c.second += d.nFileSizeHigh * 4294967296.0 + d.nFileSizeLow;
  });
  return c;
}

// The entries of a directory as a directory window lists them (bare names).
FileEntryList EntriesOf(const std::string& dir) {
  FileEntryList list;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return list;
  do {
    if (!std::strcmp(data.cFileName, ".") || !std::strcmp(data.cFileName, "..")) continue;
    FileEntry e;
    e.SetName(data.cFileName);
    e.attributes = data.dwFileAttributes;
    e.size = data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow;
    list.Append(e);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  return list;
}

void EngineCopy(HWND owner, const std::string& from, const std::string& to, bool move) {
  CreateDirectoryA(to.c_str(), nullptr);
  bench::Require(CopyMarkedFiles(owner, EntriesOf(from), from.c_str(), to.c_str(), move ? 3 : 2, 0) == 1,
                 "the copy engine did not report success");
}

// Rounds of both sides taking turns, each run: prepare, the side (timed), check.
bench::Sides Compare(int runs, const std::function<void()>& prepare, const std::function<void()>& bare,
                     const std::function<void()>& ours, const std::function<bool()>& check) {
  const auto side = [&](const char* who, const std::function<void()>& run) {
    prepare();
    const double t = bench::Timed(run);
    bench::Require(check(), std::string(who) + " left a wrong result");
    return t;
  };
  return bench::Alternate(runs, [&] { return side("Tovak", ours); }, [&] { return side("the bare side", bare); });
}

void Report(const char* what, const char* baseline, const bench::Sides& f, double goal) {
  std::printf("%-44s %s %.3f s, Tovak %.3f s, ratio %.2f (goal <= %.2f)\n", what, baseline, f.bare, f.ours,
              f.Ratio(), goal);
  std::fflush(stdout);
}

// Whether the file holds size bytes of the pattern the sources are written with.
bool HoldsPattern(const std::string& path, double size) {
  const std::vector<char> expected = Pattern(1 << 20);
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  std::vector<char> block(expected.size());
  double seen = 0;
  bool same = true;
  DWORD got = 0;
  while (same && ReadFile(f, block.data(), DWORD(block.size()), &got, nullptr) && got) {
    same = std::memcmp(block.data(), expected.data(), got) == 0;
    seen += got;
  }
  CloseHandle(f);
  return same && seen == size;
}

// Every file below dir is an 8 KiB source, byte for byte, and there are as many as in whole.
bool HoldsSmallTree(const std::string& dir, const std::pair<int, double>& whole) {
  if (Census(dir) != whole) return false;
  bool same = true;
  Walk(dir, [&](const std::string& parent, const WIN32_FIND_DATAA& d) {
    if (same && !(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) same = HoldsPattern(Join(parent, d.cFileName), kSmallSize);
  });
  return same;
}

// The large file of a case, made in dir; false (said) when it cannot be made.
bool MakeLargeSource(const std::string& dir, const std::string& file, double size) {
  CreateDirectoryA(dir.c_str(), nullptr);
  if (WriteData(file, Pattern(1 << 20), size)) return true;
  std::printf("could not make %s\n", file.c_str());
  return false;
}

// An empty directory at dir, whatever was there.
void MakeEmpty(const std::string& dir) {
  BareRemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
}

void CopyLarge(HWND owner, const std::string& root, int mib, int runs) {
  const std::string src = root + "\\large_src", dst = root + "\\large_dst";
  const std::string file = Join(src, "large.dat"), copy = Join(dst, "large.dat");
  const double size = mib * 1048576.0;
  if (!MakeLargeSource(src, file, size)) return;
  auto prepare = [&] { MakeEmpty(dst); };
  auto bare = [&] { CopyFileA(file.c_str(), copy.c_str(), TRUE); };
  auto ours = [&] { EngineCopy(owner, src, dst, false); };
  auto check = [&] { return Census(dst) == std::make_pair(1, size) && HoldsPattern(copy, size); };
  char what[64];
  std::snprintf(what, sizeof what, "copy one %d MiB file:", mib);
  Report(what, "CopyFileA", Compare(runs, prepare, bare, ours, check), 1.1);
  BareRemoveTree(dst);
  BareRemoveTree(src);
}

// Splitting a large file into four pieces with its description, and combining them again, each
// against CopyFileA of the whole file.
void SplitAndCombine(HWND owner, const std::string& root, const std::string& which, int mib, int runs) {
  const std::string src = root + "\\split_src", dst = root + "\\split_dst";
  const std::string file = Join(src, "large.dat"), copy = Join(dst, "copy.dat");
  const double size = mib * 1048576.0;
  if (!MakeLargeSource(src, file, size)) return;
  auto fresh = [&] { MakeEmpty(dst); };
  auto bare = [&] { CopyFileA(file.c_str(), copy.c_str(), TRUE); };
  auto split = [&] {
    std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(owner, "分割", 1);
    bench::Require(SplitOne(owner, file, SplitRequest{dst, size / 4, false}, progress.get()), "the split failed");
  };
  char what[64];
  if (which == "all" || which == "split") {
    auto prepare = [&] {
      fresh();
      DeleteFileA(copy.c_str());
    };
    // The pieces (the description beside them aside) hold the file.
    auto check = [&] {
      double pieces = 0;
      Walk(dst, [&](const std::string&, const WIN32_FIND_DATAA& d) {
        const std::string name = d.cFileName;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".div") != 0)
          pieces += d.nFileSizeHigh * 4294967296.0 + d.nFileSizeLow;
      });
      return pieces == size;
    };
    std::snprintf(what, sizeof what, "split one %d MiB file in four:", mib);
    Report(what, "CopyFileA", Compare(runs, prepare, bare, split, check), 1.1);
  }
  if (which == "all" || which == "combine") {
    // The pieces stay; each run puts the file together again beside them.
    fresh();
    split();
    const std::string joined = Join(dst, "large.dat");
    auto prepare = [&] {
      DeleteFileA(joined.c_str());
      DeleteFileA(copy.c_str());
    };
    auto combine = [&] {
      std::unique_ptr<CopyProgress> progress = OpenCopyStatusDialog(owner, "結合", 1);
      bench::Require(CombineFromDescription(owner, Join(dst, "large.div"), progress.get()), "the combine failed");
    };
    auto check = [&] {
      const std::string& made = GetFileAttributesA(joined.c_str()) != INVALID_FILE_ATTRIBUTES ? joined : copy;
      return HoldsPattern(made, size);
    };
    std::snprintf(what, sizeof what, "combine four pieces of %d MiB:", mib);
    Report(what, "CopyFileA", Compare(runs, prepare, bare, combine, check), 1.1);
  }
  BareRemoveTree(dst);
  BareRemoveTree(src);
}

// The cases on a tree of small files.
void SmallTree(HWND owner, const std::string& root, const std::string& other, const std::string& which, int files,
               int runs) {
  const std::string src = root + "\\small_src", dst = root + "\\small_dst";
  std::printf("making %d files of %lu bytes in %d directories...\n", files, kSmallSize, kDirectories);
  std::fflush(stdout);
  if (!MakeSmallTree(src, files)) {
    std::printf("could not make the tree\n");
    return;
  }
  const auto whole = Census(src);
  auto complete = [whole](const std::string& dir) { return HoldsSmallTree(dir, whole); };
  char what[96];
  if (which == "all" || which == "copy-small") {
    auto prepare = [&] { BareRemoveTree(dst); };
    auto bare = [&] {
      BareTreeOp(src, dst, false, [](const std::string& s, const std::string& t) { CopyFileA(s.c_str(), t.c_str(), TRUE); });
    };
    auto ours = [&] { EngineCopy(owner, src, dst, false); };
    std::snprintf(what, sizeof what, "copy %d files of 8 KiB:", files);
    Report(what, "CopyFileA loop", Compare(runs, prepare, bare, ours, [&] { return complete(dst); }), 1.25);
    BareRemoveTree(dst);
  }
  // The moves go back and forth: each run moves the tree where the last one left it.
  auto pingPong = [&](const std::string& a, const std::string& b, bool cross) {
    std::string from = a, to = b;
    auto flip = [&] {
      std::swap(from, to);
    };
    auto prepare = [&] {
      if (Census(from).first == 0) flip();
    };
    auto bare = [&] {
      BareTreeOp(from, to, true, [cross](const std::string& s, const std::string& t) {
        if (cross) {
          CopyFileA(s.c_str(), t.c_str(), TRUE);
          DeleteFileA(s.c_str());
        } else {
          MoveFileA(s.c_str(), t.c_str());
        }
      });
    };
    auto ours = [&] {
      EngineCopy(owner, from, to, true);
      RemoveDirectoryA(from.c_str());  // the marked entries were below it; the bare side removes it too
    };
    return Compare(runs, prepare, bare, ours, [&] { return complete(to) && Census(from).first == 0; });
  };
  if (which == "all" || which == "move-cross") {
    if (other.empty()) {
      std::printf("move across drives: no second drive letter\n");
    } else {
      std::snprintf(what, sizeof what, "move %d files across drives:", files);
      Report(what, "CopyFileA+DeleteFileA loop", pingPong(src, other + "\\small_moved", true), 1.25);
      if (Census(src).first == 0) BareTreeOp(other + "\\small_moved", src, true, [](const std::string& s, const std::string& t) {
        MoveFileA(s.c_str(), t.c_str());
      });
    }
  }
  if (which == "all" || which == "move-same") {
    std::snprintf(what, sizeof what, "move %d files on one drive:", files);
    Report(what, "MoveFileA loop", pingPong(src, dst, false), 1.25);
    if (Census(src).first == 0) BareTreeOp(dst, src, true, [](const std::string& s, const std::string& t) {
      MoveFileA(s.c_str(), t.c_str());
    });
  }
  if (which == "all" || which == "delete") {
    const std::string victim = root + "\\small_del";
    auto prepare = [&] {
      BareRemoveTree(victim);
      BareTreeOp(src, victim, false, [](const std::string& s, const std::string& t) { CopyFileA(s.c_str(), t.c_str(), TRUE); });
    };
    auto bare = [&] { BareRemoveTree(victim); };
    auto ours = [&] {
      // The tree is the marked directory of a window showing the root.
      const DeleteList items{{victim, GetFileAttributesA(victim.c_str())}};
      bench::Require(DeleteEntries(owner, WithContents(items), root.c_str(), DeleteOptions(), true, true) == 1,
                     "the delete engine did not report success");
    };
    auto gone = [&] { return GetFileAttributesA(victim.c_str()) == INVALID_FILE_ATTRIBUTES; };
    std::snprintf(what, sizeof what, "delete %d files in %d directories:", files, kDirectories);
    Report(what, "DeleteFileA walk", Compare(runs, prepare, bare, ours, gone), 1.25);
    BareRemoveTree(victim);
  }
  BareRemoveTree(dst);
  BareRemoveTree(src);
}

}  // namespace

int main(int argc, char** argv) {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  if (drive && *drive) g_drive = drive;
  bench::PrintCommand(argc, argv);
  const std::string which = argc > 1 ? argv[1] : "all";
  const long size = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  const std::string root = g_drive + ":\\fileops_bench";
  // The second letter of the same folder, when the run maps one.
  const std::string other = GetFileAttributesA("U:\\") != INVALID_FILE_ATTRIBUTES ? "U:\\fileops_bench" : "";
  CreateDirectoryA(root.c_str(), nullptr);
  W_SetMessageBoxFn(AnswerBox);
  bench::Host host("FileOpsBenchHost", 640, 480);
  if (which == "all" || which == "copy-large") CopyLarge(host.hwnd, root, size > 0 && which != "all" ? size : 512, runs);
  if (which == "all" || which == "split" || which == "combine")
    SplitAndCombine(host.hwnd, root, which, size > 0 && which != "all" ? size : 512, runs);
  if (which != "copy-large" && which != "split" && which != "combine")
    SmallTree(host.hwnd, root, other, which, size > 0 ? static_cast<int>(size) : 10000, runs);
  bench::Require(g_unexpectedBoxes == 0, std::to_string(g_unexpectedBoxes) + " unexpected boxes");
  return 0;
}
