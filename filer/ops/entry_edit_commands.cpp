#include "filer/ops/entry_edit_commands.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/entry_edit_rules.h"
#include "core/sjis.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/dir_prompt.h"
#include "filer/ops/entry_edit_dialogs.h"
#include "framework/w_drive.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"

namespace {

constexpr int kRename = 0xB480, kUpper = 0xB481, kLower = 0xB482, kTimeStamps = 0xB485, kAttributes = 0xB501,
              kMakeDirectory = 0xB606, kVolumeLabel = 0xB608;
constexpr DWORD kAttributeMask = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE;
constexpr char kInsideArchive[] = "書庫直視中は実行できません";

void Inform(HWND owner, const char* text, const char* caption = "Message!") {
  W_MessageBox(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}
void Warn(HWND owner, const char* text, const char* caption = nullptr) {
  W_MessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

bool IsWindows9x() { return (GetVersion() & 0x80000000u) != 0; }

// The entries a command works on (marked, or the cursor entry), the parent entry left out.
std::vector<FileEntry*> Targets(FileListControl* list) {
  std::vector<FileEntry*> targets;
  if (list->Count() == 0) return targets;
  const bool marked = list->Marks().markedCount != 0;
  for (FileEntry& e : list->Navigator().Listing().Entries()) {
    if (e.IsParent() || e.real == 0) continue;
    if (marked ? e.markSeq != 0 : &e == list->CursorEntry()) targets.push_back(&e);
  }
  return targets;
}

std::string FullPathOf(FileListControl* list, const FileEntry& e) {
  std::string full = list->FullPathOf(e);
  if (!dirpath::IsAbsolute(full)) full = dirpath::Join(list->CurrentDirectory(), full);
  return full;
}

// Moves from to to. Where the move leaves a change of letter case alone undone (Windows 9x, and
// some file systems elsewhere), two more moves through a free temporary name in the same
// directory make it take effect.
bool MoveName(const std::string& from, const std::string& to) {
  if (!MoveFileA(from.c_str(), to.c_str())) return false;
  if (!IsWindows9x() && StoredFileName(to.c_str()) == dirpath::LastComponent(to)) return true;
  char temp[MAX_PATH * 2];
  if (!MakeTempName(temp, sizeof temp, dirpath::ParentOf(to).c_str(), true)) return false;
  return MoveFileA(to.c_str(), temp) && MoveFileA(temp, to.c_str());
}

void ReportRenameFailure(HWND owner, const std::string& from, const std::string& to) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, "%s\n\n%s\n→ %s", "ファイル名が変更できません", from.c_str(), to.c_str());
  W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

// Renames one entry to newName in its own directory; in a list the entry keeps its place with
// the new path.
bool RenameOne(FileListControl* list, FileEntry& e, const std::string& newName) {
  const std::string from = FullPathOf(list, e);
  const std::string to = dirpath::Join(dirpath::ParentOf(from), newName);
  if (!SetCurrentDirectoryA(dirpath::ParentOf(from).c_str())) {
    Warn(list->hwnd, "ファイル名が変更できません");
    return false;
  }
  if (!MoveName(from, to)) {
    ReportRenameFailure(list->hwnd, from, to);
    return false;
  }
  if (list->Mode() == ListingMode::ListFile) {
    const std::string old(e.Name());
    const size_t sep = sjis::FindLastSeparator(old);
    const std::string renamed = sep == std::string::npos ? newName : old.substr(0, sep + 1) + newName;
    e.SetName(renamed);
    // The list file still names the old file: the change waits to be saved with the list.
    list->Navigator().ListEdits().Rename(old, renamed);
  }
  return true;
}

bool GoOnWithTheRest(HWND owner) {
  return W_MessageBox(owner, "残りのファイル処理を続行します\n（CALCEL すると全て中断します）", "ファイル名変更",
                      MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void AfterChange(FileListControl* list) {
  if (list->Mode() == ListingMode::ListFile) {
    InvalidateRect(list->hwnd, nullptr, TRUE);  // the list keeps its entries; only their names changed
  } else {
    list->Reread();
  }
}

void Rename(FileListControl* list, int id) {
  const std::vector<FileEntry*> targets = Targets(list);
  for (size_t i = 0; i < targets.size(); ++i) {
    FileEntry& e = *targets[i];
    std::string name(e.NamePart());
    bool done = false;
    if (id == kRename) {
      if (AskNewName(list->hwnd, FullPathOf(list, e), list->CurrentSettings().Ren_woExt != 0, &name) && !name.empty())
        done = name == e.NamePart() || RenameOne(list, e, name);
    } else {
      name = id == kUpper ? entry_edit::UpperName(name) : entry_edit::LowerName(name);
      done = name == e.NamePart() || RenameOne(list, e, name);
    }
    if (!done && i + 1 < targets.size() && !GoOnWithTheRest(list->hwnd)) break;
  }
  AfterChange(list);
}

void SetAttributes(FileListControl* list) {
  const std::vector<FileEntry*> targets = Targets(list);
  if (targets.empty()) return;
  DWORD attributes = targets.front()->attributes & kAttributeMask;
  const std::string shown = list->Marks().markedCount != 0 ? "ﾏｰｸ ﾌｧｲﾙ" : FullPathOf(list, *targets.front());
  if (!AskAttributes(list->hwnd, shown.c_str(), &attributes)) return;
  for (const FileEntry* e : targets) {
    const DWORD value = attributes & kAttributeMask;
    SetFileAttributesA(FullPathOf(list, *e).c_str(), value ? value : FILE_ATTRIBUTE_NORMAL);
  }
  list->Reread();
}

SYSTEMTIME LocalOf(const FILETIME& utc) {
  FILETIME local;
  SYSTEMTIME t = {};
  if (FileTimeToLocalFileTime(&utc, &local)) FileTimeToSystemTime(&local, &t);
  return t;
}

bool FileTimeOf(const SYSTEMTIME& local, FILETIME* utc) {
  FILETIME localTime;
  return SystemTimeToFileTime(&local, &localTime) && LocalFileTimeToFileTime(&localTime, utc);
}

void SetTimeStamps(FileListControl* list) {
  const std::vector<FileEntry*> targets = Targets(list);
  if (targets.empty()) return;
  for (const FileEntry* e : targets) {
    if (e->IsDirectory()) {
      Inform(list->hwnd, "ﾃﾞｨﾚｸﾄﾘのﾀｲﾑｽﾀﾝﾌﾟは変更できません");
      return;
    }
  }
  TimeStampAnswer answer;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExA(FullPathOf(list, *targets.front()).c_str(), GetFileExInfoStandard, &data)) {
    answer.times[0] = LocalOf(data.ftLastWriteTime);
    answer.times[1] = LocalOf(data.ftCreationTime);
    answer.times[2] = LocalOf(data.ftLastAccessTime);
  }
  if (!AskTimeStamps(list->hwnd, &answer)) return;
  FILETIME times[3];
  for (int row = 0; row < 3; ++row)
    if (answer.set[row] && !FileTimeOf(answer.times[row], &times[row])) answer.set[row] = false;
  for (const FileEntry* e : targets) {
    HANDLE f = CreateFileA(FullPathOf(list, *e).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) continue;
    SetFileTime(f, answer.set[1] ? &times[1] : nullptr, answer.set[2] ? &times[2] : nullptr,
                answer.set[0] ? &times[0] : nullptr);
    CloseHandle(f);
  }
  list->Reread();
}

void MakeDirectory(FileListControl* list) {
  if (list->Mode() != ListingMode::Directory) {
    Inform(list->hwnd, "通常ファイル表示時以外は実行できません");
    return;
  }
  char name[FileEntry::kNameSize] = {};
  if (!AskFileNameDialog(list->hwnd, "ディレクトリ作成", "ディレクトリ名", name, sizeof name) || !name[0]) return;
  const std::string path = CompleteDirectory(name, list->CurrentDirectory());
  if (path.empty()) return;
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    char text[512];
    sjis::FormatBounded(text, sizeof text, "ディレクトリは既に存在します\n\n%s", path.c_str());
    Inform(list->hwnd, text, "Information!");
    return;
  }
  if (MakeDirectories(path.c_str(), list->hwnd)) list->Navigator().History().Record(path);
  list->Reread();
}

void ChangeVolumeLabel(FileListControl* list) {
  const std::string root = dirpath::RootWithSeparator(list->CurrentDirectory());
  if (root.empty()) return;
  char label[64] = {};
  GetVolumeLabelText(root.c_str(), label, sizeof label);
  if (!AskFileNameDialog(list->hwnd, "ボリュームラベル 変更", "ボリュームラベル", label, sizeof label)) return;
  if (!SetVolumeLabelText(root.c_str(), label))
    Warn(list->hwnd, "ﾎﾞﾘｭｰﾑﾗﾍﾞﾙ が変更できませんでした\nﾄﾞﾗｲﾌﾞの管理権限が無い可能性があります", "Error!");
  list->Reread();
}

// The name each command is refused with in file-operation-prohibited mode.
const char* OperationName(int id) {
  switch (id) {
    case kTimeStamps: return "タイムスタンプ変更";
    case kAttributes: return "ファイル属性変更";
    case kMakeDirectory: return "ディレクトリ作成";
    case kVolumeLabel: return "ボリュームラベルの変更";
    default: return "ファイル名の変更";
  }
}

}  // namespace

void RunEntryEditCommand(FileListControl* list, int id) {
  if (!list) return;
  const bool needsEntry = id != kMakeDirectory && id != kVolumeLabel;
  if (needsEntry && Targets(list).empty()) return;
  if (!list->OperationAllowed(OperationName(id))) return;
  // Members of a shown archive are renamed and changed through its library only.
  if (needsEntry && list->Mode() == ListingMode::Archive) {
    Inform(list->hwnd, kInsideArchive);
    return;
  }
  switch (id) {
    case kRename:
    case kUpper:
    case kLower: Rename(list, id); break;
    case kAttributes: SetAttributes(list); break;
    case kTimeStamps: SetTimeStamps(list); break;
    case kMakeDirectory: MakeDirectory(list); break;
    case kVolumeLabel: ChangeVolumeLabel(list); break;
  }
}
