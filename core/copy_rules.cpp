/*
 * Holds the copy engine's pure rules. MakeNumberedName splits a path at its last real separator,
 * asks names::MakeUniqueName for a free name that is tested against the full path through the
 * caller's exists callback, and rejoins it. ErrorLog collects lines built by LogLine and the line
 * helpers that wrap it.
 */
#include "core/copy_rules.h"

#include <algorithm>

#include "core/names.h"
#include "core/sjis.h"

namespace copy_rules {

bool MakeNumberedName(char* out, size_t size, std::string_view path, const PathExistsFn& exists) {
  const size_t cut = sjis::FindLastSeparator(path);
  const std::string_view dir = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
  const std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  std::string joined;
  char chosen[1024];
  // Each candidate is prefixed with the source directory, so the callback tests full paths; joined
  // is reused for the result afterwards.
  auto existsInDir = [&](std::string_view candidate) {
    joined.assign(dir);
    joined.append(candidate);
    return exists(joined);
  };
  if (!names::MakeUniqueName(chosen, sizeof chosen, name, existsInDir, true)) return false;
  joined.assign(dir);
  joined.append(chosen);
  // The result must fit together with its terminator; a size of 10 takes at most 9 characters.
  if (joined.size() + 1 > size) return false;
  sjis::CopyBounded(out, size, joined);
  return true;
}

bool IsNewer(uint64_t source, uint64_t target, bool same2Sec) {
  if (source <= target) return false;
  // With Same2Sec, a source 2 s later (20000000) is not newer but 2.001 s later is; without it,
  // any later time is newer.
  return source - target >= (same2Sec ? kSame2SecTolerance : 0);
}

int NormaliseMethod(int method, bool hasCandidate) {
  if (method < kKeepExisting || method > kNumberExisting) return kKeepExisting;
  if (!hasCandidate && (method == kNumberNew || method == kNumberExisting)) return kKeepExisting;
  return method;
}

void ErrorLog::Append(std::string_view line) {
  // E.g. with capacity 512 and length 500, a 20-byte line needs 524 > 512, so the capacity becomes
  // 512 + 20 + 512 = 1044. The reserve keeps room for the zero written after the text.
  if (length_ + line.size() + kReserve > text_.size()) text_.resize(text_.size() + line.size() + kGrowthSlack);
  std::copy(line.begin(), line.end(), text_.begin() + static_cast<std::ptrdiff_t>(length_));
  length_ += line.size();
  text_[length_] = '\0';
}

std::string LogLine(std::string_view what, std::string_view path) {
  std::string line = "エラー：";
  line.append(what);
  line += "\r\n    ";
  line.append(path);
  line += "\r\n";
  return line;
}

std::string OpenFailureLine(bool target, std::string_view verb, std::string_view path) {
  std::string what(verb);
  what += target ? "先のファイルを開けませんでした" : "元のファイルを開けませんでした";
  return LogLine(what, path);
}

std::string UnreadableDirectoryLine(std::string_view verb, std::string_view path) {
  std::string what(verb);
  what += "元のディレクトリを読めませんでした";
  return LogLine(what, path);
}

std::string LinkSkippedLine(std::string_view verb, std::string_view path) {
  std::string what = "リンクは";
  what.append(verb);
  what += "できません";
  return LogLine(what, path);
}

std::string PlacedByThisMoveLine(std::string_view path) {
  return LogLine("同じ名前のファイルをこの移動で既に置いたので移動できません", path);
}

}  // namespace copy_rules
