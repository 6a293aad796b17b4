// The rules of the copy engine that need no file system: numbered free names for a copy, the
// newer-than test of the overwrite policy, the method a dialog without a candidate falls back
// to, and the growing error log with its line formats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace copy_rules {

// Overwrite methods; the codes are those of the settings file.
enum OverwriteMethod : int {
  kKeepExisting = 4,
  kIfNewer = 5,
  kAlways = 6,
  kRenameNew = 7,
  kNumberNew = 8,
  kRenameExisting = 9,
  kNumberExisting = 10,
};

// Whether a full path is taken.
using PathExistsFn = std::function<bool(std::string_view path)>;

// The first free numbered form of the path's file name in its directory: the base loses a
// trailing "(digits)" (also "()"), then base, base(1) … base(32766) with the extension. False
// when all are taken or the result does not fit in out[size].
bool MakeNumberedName(char* out, size_t size, std::string_view path, const PathExistsFn& exists);

// Tolerance of the newer-than test with Same2Sec, in 100 ns units (2.001 s).
constexpr uint64_t kSame2SecTolerance = 20010000;

// Whether a source written at `source` is newer than a target written at `target` (100 ns
// units): later by at least the tolerance; equal times are never newer.
bool IsNewer(uint64_t source, uint64_t target, bool same2Sec);

// Methods 8 and 10 need a numbered candidate; without one they become 4. Codes outside 4-10
// also become 4.
int NormaliseMethod(int method, bool hasCandidate);

// The error log of a job: a text buffer that starts at 512 bytes and, when a line does not fit
// (length + line + 4 > capacity), grows to capacity + line length + 512.
class ErrorLog {
 public:
  static constexpr size_t kInitialCapacity = 512;
  static constexpr size_t kGrowthSlack = 512;
  static constexpr size_t kReserve = 4;

  void Append(std::string_view line);
  std::string_view Text() const { return std::string_view(text_.data(), length_); }
  bool Empty() const { return length_ == 0; }
  size_t Capacity() const { return text_.size(); }

 private:
  std::vector<char> text_ = std::vector<char>(kInitialCapacity);
  size_t length_ = 0;
};

// One line of the error log: "エラー：<what>\r\n    <path>\r\n".
std::string LogLine(std::string_view what, std::string_view path);

// "エラー：<verb>元のファイルを開けませんでした\r\n    <path>\r\n" (source) or the same with
// "先" (target).
std::string OpenFailureLine(bool target, std::string_view verb, std::string_view path);

// A source directory whose listing failed: "<verb>元のディレクトリを読めませんでした".
std::string UnreadableDirectoryLine(std::string_view verb, std::string_view path);

// A link that was skipped: "リンクは<verb>できません".
std::string LinkSkippedLine(std::string_view verb, std::string_view path);

// A source a move did not move because its target is a file this move has already put there.
std::string PlacedByThisMoveLine(std::string_view path);

}  // namespace copy_rules
