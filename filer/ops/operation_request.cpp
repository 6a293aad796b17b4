/*
 * Helpers shared by the file operations, each working only from an OperationRequest. Some show a
 * refusal box and report it: while the operation lock is on, in an archive view, or on an archive
 * directory that no member stands for. The others test whether a command has targets, turn the
 * chosen entries into full-path records for copies and list files, and build the target line of a
 * prompt.
 */
#include "filer/ops/operation_request.h"

#include "core/path_parts.h"
#include "core/sjis.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

bool OperationAllowed(HWND owner, bool locked, const char* operation) {
  if (!locked) return true;
  char text[512];
  sjis::FormatBounded(text, sizeof text,
                      "ファイル処理禁止モードでは %s はできません\n解除するにはファイルメニューで「ファイル処理禁止モード」を切り替えて下さい",
                      operation);
  W_MessageBox(owner, text, "Information!", MB_OK | MB_ICONINFORMATION);
  return false;
}

const char kMadeUpDirectoryRefusal[] = "カッコで囲われたディレクトリは圧縮ファイル内に実在しないため、操作できません";

bool RefuseMadeUpDirectory(const OperationRequest& request) {
  // Marks, a real member, or any mode other than Archive pass this test. Only an unmarked cursor
  // entry whose real flag is 0 is refused.
  if (request.mode != ListingMode::Archive || request.marked || !request.cursor || request.cursor->real != 0)
    return false;
  W_MessageBox(request.owner, kMadeUpDirectoryRefusal, nullptr, MB_OK | MB_ICONINFORMATION);
  return true;
}

const char kArchiveViewRefusal[] = "書庫直視中は実行できません";

bool RefusedInArchiveView(const OperationRequest& request) {
  if (request.mode != ListingMode::Archive) return false;
  W_MessageBox(request.owner, kArchiveViewRefusal, "Message!", MB_OK | MB_ICONINFORMATION);
  return true;
}

bool HasTargets(const OperationRequest& request) {
  if (request.count == 0) return false;
  if (request.marked) return true;
  // The made-up-directory check runs last, so its box appears only when the cursor would otherwise
  // be a valid target.
  return request.cursor && !request.cursor->IsParent() && !RefuseMadeUpDirectory(request);
}

FileEntryList ChosenByFullPath(const OperationRequest& request) {
  FileEntryList out;
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    // paths is matched to chosen by position. An index past its end reads as an empty path.
    const std::string& path = i < request.paths.size() ? request.paths[i] : std::string();
    ++i;
    FileEntry copy = e;
    if (!e.IsParent()) {
      char full[FileEntry::kNameSize];
      const bool joined = request.mode == ListingMode::Archive
                              ? path_parts::JoinPath(full, sizeof full, request.directory, e.Name())
                              : path.size() < sizeof full && sjis::CopyBounded(full, sizeof full, path) == path.size();
      // The parent entry passes through unchanged. Other entries are dropped when their full path
      // could not be formed within kNameSize.
      if (!joined) continue;
      copy.SetName(full);
      char shortPath[MAX_PATH];
      DWORD n = ExactGetShortPathName(full, shortPath, sizeof shortPath);
      // A result of 0 means failure, and one at or above the buffer size means the path did not
      // fit. In both cases the short name stays as the listing gave it.
      if (n > 0 && n < sizeof shortPath) {
        const std::string_view s = shortPath;
        const size_t sep = sjis::FindLastSeparator(s);
        sjis::CopyBounded(copy.shortName, sizeof copy.shortName, sep == std::string_view::npos ? s : s.substr(sep + 1));
      }
    }
    out.Append(copy);
  }
  return out;
}

std::string TargetText(const OperationRequest& request) {
  const FileEntry* cursor = request.cursor ? &*request.cursor : nullptr;
  char text[FileEntry::kNameSize + 64];
  sjis::FormatBounded(text, sizeof text, "対象ﾌｧｲﾙ： %s",
                      request.marked ? "ﾏｰｸ ﾌｧｲﾙ" : (cursor ? cursor->name : ""));
  return text;
}
