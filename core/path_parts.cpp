#include "core/path_parts.h"

#include <string>

#include "core/sjis.h"

namespace path_parts {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Position after the next separator at or after `from` (a character start), or the end.
size_t AfterNextSeparator(std::string_view s, size_t from) {
  for (size_t p = from; p < s.size(); p += sjis::CharLen(s, p))
    if (IsSeparator(s[p])) return p + 1;
  return s.size();
}

// Length without trailing separators that are not trail bytes (the root keeps its own).
size_t TrimmedLength(std::string_view s) {
  size_t root = RootLength(s);
  size_t end = s.size();
  while (end > root) {
    size_t last = sjis::FindLastSeparator(s.substr(0, end));
    if (last == std::string_view::npos || last + 1 != end) break;
    end = last;
  }
  return end;
}

}  // namespace

size_t RootLength(std::string_view path) {
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':')
    return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t afterServer = AfterNextSeparator(path, 2);
    return AfterNextSeparator(path, afterServer);
  }
  return 0;
}

RootKind ClassifyRoot(std::string_view path) {
  size_t root = RootLength(path);
  if (root == 0 || TrimmedLength(path) > root) return RootKind::None;
  if (path[0] != '\\' && path[0] != '/') return RootKind::DriveRoot;
  // A network root needs both a server and a share name.
  size_t afterServer = AfterNextSeparator(path, 2);
  bool hasServer = afterServer > 3 && afterServer <= path.size() && IsSeparator(path[afterServer - 1]);
  std::string_view share = path.substr(afterServer, root - afterServer);
  while (!share.empty() && IsSeparator(share.back())) share.remove_suffix(1);
  return hasServer && !share.empty() ? RootKind::NetworkRoot : RootKind::None;
}

std::vector<size_t> AncestorLengths(std::string_view path) {
  std::vector<size_t> lengths;
  size_t root = RootLength(path);
  size_t end = TrimmedLength(path);
  while (end > root) {
    lengths.push_back(end);
    size_t sep = sjis::FindLastSeparator(path.substr(0, end));
    if (sep == std::string_view::npos || sep < root) break;
    end = sep;
    // Doubled separators inside the path name no directory of their own.
    while (end > root && IsSeparator(path[end - 1]) && sjis::IsCharStart(path, end - 1)) --end;
  }
  return lengths;
}

bool JoinPath(char* out, size_t size, std::string_view directory, std::string_view name) {
  std::string joined(directory);
  size_t last = sjis::FindLastSeparator(joined);
  bool endsWithSeparator = last != std::string::npos && last + 1 == joined.size();
  if (!joined.empty() && !endsWithSeparator) joined += '\\';
  joined.append(name);
  if (size == 0) return false;
  if (joined.size() >= size) {
    out[0] = '\0';
    return false;
  }
  sjis::CopyBounded(out, size, joined);
  return true;
}

}  // namespace path_parts
