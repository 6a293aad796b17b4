/*
 * Saves the shown list as a .TFL list file, checks for unsaved list edits before the screen is
 * refreshed, and appends chosen entries to an existing list file. Writing goes through
 * FormatListFile and ReplaceFileContent, and reading through ReadWholeFile and ParseListFile.
 * OperationOutcome::listSaved tells the caller the edits were dealt with.
 */
#include "filer/ops/list_file_commands.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/dir_path.h"
#include "core/list_file.h"
#include "core/sjis.h"
#include "filer/ops/copy_name_dialog.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"

namespace {

constexpr char kCaption[] = "リストファイル保存";

// Formats one string argument into a 1024-byte buffer; longer results are cut by the bounded
// formatter.
std::string Format(const char* format, const std::string& a) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, format, a.c_str());
  return text;
}

// The test ignores case, so "list.tfl" keeps its name and "list" becomes "list.TFL".
bool HasTflExtension(const std::string& name) {
  return name.size() >= 4 && sjis::EqualNoCase(std::string_view(name).substr(name.size() - 4), ".TFL");
}

// The name to save under, asked until it is a full path that is free or may be replaced;
// empty for Cancel.
std::string AskName(const OperationRequest& request) {
  const Settings& s = request.settings;
  // The start folder is the exclusive save folder when that setting is on and names one, else the
  // list file's own folder in list mode, else the current directory. The start name there is
  // TovList.TFL.
  const std::string folder = s.TflSaveExcl && s.TflExclDir[0] ? std::string(s.TflExclDir)
                             : request.mode == ListingMode::ListFile ? dirpath::ParentOf(request.path)
                                                                    : request.directory;
  char name[FileEntry::kNameSize];
  sjis::CopyBounded(name, sizeof name, dirpath::Join(folder, "TovList.TFL"));
  for (;;) {
    // Cancel or an emptied field ends with an empty path. A relative name, or a refused overwrite,
    // asks again with the name as typed.
    if (!AskFileNameDialog(request.owner, kCaption, "ファイル名", name, sizeof name) || !name[0]) return std::string();
    std::string path = name;
    if (!HasTflExtension(path)) path += ".TFL";
    if (!dirpath::IsAbsolute(path)) {
      W_MessageBox(request.owner, "ファイル名はフルパスで入力して下さい", kCaption, MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    if (FileExists(path.c_str()) &&
        W_MessageBox(request.owner, Format("ファイルは既に存在します。\n上書きしますか？\n\n%s", path).c_str(), "上書確認",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
      continue;
    return path;
  }
}

// What saving writes: for a list read from its file, every line of that file with the
// entries' changes applied (lines hidden by the wildcard or naming missing files stay);
// otherwise the listed entries.
struct ListToSave {
  std::string base;
  std::vector<std::string> lines;
};

// The file is read again so lines outside the shown entries survive. If it cannot be read or
// parsed, the listed entries are saved instead, with request.listBase as the base.
ListToSave LinesToSave(const OperationRequest& request) {
  std::string bytes;
  ListFileContent content;
  if (request.mode == ListingMode::ListFile && request.listReadFromFile &&
      ReadWholeFile(request.path.c_str(), &bytes) && ParseListFile(bytes, &content))
    return ListToSave{content.base, request.listEdits.ApplyTo(content.written)};
  ListToSave save{request.listBase, {}};
  if (!request.listing) return save;
  for (const FileEntry& e : request.listing->Entries()) {
    if (e.IsParent()) continue;
    // In directory mode each entry is saved as a full path; in other modes its name stands as
    // shown.
    save.lines.push_back(request.mode == ListingMode::Directory ? dirpath::Join(request.directory, e.Name())
                                                                : std::string(e.Name()));
  }
  return save;
}

}  // namespace

// A given name is written without questions. With none in list mode, Yes saves over the shown
// list, No asks for a new name and Cancel ends. A false return means nothing was written.
bool SaveListFile(const OperationRequest& request, const char* name, OperationOutcome* outcome) {
  if (RefusedInArchiveView(request)) return false;
  std::string path = name ? std::string(name) : std::string();
  if (path.empty() && request.mode == ListingMode::ListFile) {
    const std::string& shown = request.path;
    const int answer = W_MessageBox(request.owner, Format("リストファイルに上書き保存しますか？\n（いいえ：別名で保存）\n\n%s", shown).c_str(),
                                    kCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) path = shown;
  }
  if (path.empty()) path = AskName(request);
  if (path.empty()) return false;
  const ListToSave save = LinesToSave(request);
  if (!ReplaceFileContent(path.c_str(), FormatListFile(save.base, save.lines))) {
    W_MessageBox(request.owner, Format("新規ファイル %s はオープンできません", path).c_str(), "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Set only after a successful write.
  outcome->listSaved = true;
  return true;
}

// Returns true when the caller may refresh: there are no edits, the list was saved, or the answer
// was No, which drops the edits by marking them dealt with. Cancel or a failed save returns false.
bool CheckModifiedList(const OperationRequest& request, OperationOutcome* outcome) {
  if (request.mode != ListingMode::ListFile || request.listEdits.Empty()) return true;
  const std::string& shown = request.path;
  std::string text = "リストファイル(TFL)の内容が変更されています。\n画面を更新する前に今の状態を上書き保存しますか？\n\n" + shown;
  const std::string& wildcard = request.wildcard;
  if (wildcard != "*.*") text += "\n\nワイルドカード【" + wildcard + "】";
  switch (W_MessageBox(request.owner, text.c_str(), "リストファイル確認", MB_YESNOCANCEL | MB_ICONINFORMATION)) {
    case IDYES: return SaveListFile(request, shown.c_str(), outcome);
    case IDNO:
      outcome->listSaved = true;
      return true;
    default: return false;
  }
}

bool AddToListFile(const OperationRequest& request, const char* listFile) {
  const std::optional<FileEntry>& cursor = request.cursor;
  // The confirmation names the marked files when marks are set, else the cursor entry's name,
  // which is empty without a cursor.
  const std::string targets = request.marked ? std::string("マークファイル")
                                             : std::string(cursor ? cursor->Name() : std::string_view());
  const std::string question = "ファイルをリストに加えます\n\nリストファイル\n    " + std::string(listFile) + "\n\n対象ファイル\n   " + targets;
  if (W_MessageBox(request.owner, question.c_str(), "リストモード", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return false;
  std::string bytes;
  ListFileContent content;
  if (!ReadWholeFile(listFile, &bytes) || !ParseListFile(bytes, &content)) {
    W_MessageBox(request.owner, Format("リストファイル %s のオープンに失敗しました", listFile).c_str(), "Error!",
                 MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Lines are compared by the file they name (a relative one below the list's base), and the
  // list is written back with its lines whole, however long.
  const std::string base = content.base.empty() ? dirpath::ParentOf(listFile) : content.base;
  std::vector<std::string> lines = content.written;
  std::vector<std::string> named;
  for (const std::string& line : lines) named.push_back(dirpath::Join(base, line));
  size_t i = 0;
  for (const FileEntry& e : request.chosen.Entries()) {
    const std::string path = i < request.paths.size() ? request.paths[i] : std::string();
    ++i;
    if (e.IsParent() || path.empty()) continue;
    bool present = false;
    // With base C:\w, the line sub\x.txt counts as C:\w\sub\x.txt, so choosing that file adds
    // nothing. Because each new path is added to named, a second pick of the same path is skipped
    // too.
    for (const std::string& listed : named) present = present || sjis::EqualNoCase(listed, path);
    if (present) continue;
    // New lines are full paths, appended after the existing ones.
    lines.push_back(path);
    named.push_back(path);
  }
  if (!ReplaceFileContent(listFile, FormatListFile(content.base, lines))) {
    W_MessageBox(request.owner, Format("リストファイル %s のオープンに失敗しました", listFile).c_str(), "Error!",
                 MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  W_MessageBox(request.owner, Format("リストファイルの更新終了\n\n    %s", listFile).c_str(), "リストモード",
               MB_OK | MB_ICONINFORMATION);
  return true;
}
