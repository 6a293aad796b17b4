/*
 * Starts other programs for the filer. RunCommandLine makes the run directory current, builds the
 * line and optionally confirms it, expands it with ExpandDos and, when starting fails, retries
 * with the registry's App Paths entry for the first word. ViewOrEdit converts the names to the
 * code page and then tries, in turn, the association list of AutoExt.ini (held in g_associations
 * and read on first use), running the file itself, the program Windows associates with it, and the
 * settings' viewer or editor. A name that cannot be held in the code page is refused with a box,
 * and that refusal counts as handled.
 */
#include "filer/app/launch.h"

#include <shellapi.h>

#include <vector>

#include "core/association_file.h"
#include "core/dir_path.h"
#include "core/launch_rules.h"
#include "core/settings_record.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/ops/copy_name_dialog.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"
#include "filer/fs/name_refusal.h"

namespace launch {

namespace {

// A key under HKEY_LOCAL_MACHINE; AppPath appends the program's name to get each key it opens.
constexpr char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
// Request flag bit that makes ViewOrEdit run the file as a command line instead of opening it.
constexpr unsigned kRunFile = 0x8;
constexpr size_t kLineSize = 1024;

// The high bit of GetVersion is clear on the NT family, and its low byte is the major version.
// This is therefore true for NT-family systems of major version 4 or later, and the result is
// passed to ExpandDos.
bool IsNtFamily() { return (GetVersion() & 0x80000000u) == 0 && LOBYTE(LOWORD(GetVersion())) >= 4; }

void ErrorBox(HWND owner, const std::string& text) { W_MessageBox(owner, text.c_str(), "Error!", MB_OK | MB_ICONEXCLAMATION); }

// Another program takes names in the code page: a name it cannot hold goes as its short form,
// or the file is refused with a box.
bool ToCodePage(HWND owner, std::string* path) {
  // CodePagePath may replace *path with the short form. When it fails, the name is shown in the
  // refusal box and the caller gives up.
  if (CodePagePath(*path, path)) return true;
  RefuseInexactName(owner, *path);
  return false;
}

// The program registered for word under App Paths (also as word.EXE and word.COM when it has no
// extension); empty when there is none.
std::string AppPath(const std::string& word) {
  // Only the first element is set here; names[1] and names[2] stay empty unless word has no
  // extension, and empty names are skipped below. For example "notepad" tries notepad, notepad.EXE
  // and notepad.COM, while "notepad.exe" tries only itself.
  std::string names[3] = {word};
  if (!HasExtension(word)) {
    names[1] = word + ".EXE";
    names[2] = word + ".COM";
  }
  for (const std::string& name : names) {
    if (name.empty()) continue;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kAppPaths) + name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      continue;
    std::string path;
    for (DWORD i = 0;; ++i) {
      char valueName[256];
      DWORD nameSize = sizeof valueName, type = 0;
      BYTE data[1024];
      // One byte is held back so that the value can be terminated below even when the registry
      // stores it without a terminating zero.
      DWORD dataSize = sizeof data - 1;
      if (RegEnumValueA(key, i, valueName, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
      // A value with an empty name is the key's default value, which is taken as the program's
      // path; all other values are passed over.
      if (nameSize == 0) {
        data[dataSize] = 0;
        path = reinterpret_cast<const char*>(data);
        break;
      }
    }
    RegCloseKey(key);
    // An empty default value counts as not found, and the next name is tried.
    if (!path.empty()) return path;
  }
  return std::string();
}

// The command line changed or confirmed by the user; false for Cancel.
bool Confirm(HWND owner, const std::string& directory, std::string* line) {
  char text[kLineSize];
  // The dialog edits the line in place in this buffer of kLineSize bytes.
  sjis::CopyBounded(text, sizeof text, *line);
  const std::string label = "実行ﾃﾞｨﾚｸﾄﾘ : " + directory;
  if (!AskFileNameDialog(owner, "ｺﾏﾝﾄﾞ 実行", label.c_str(), text, sizeof text)) return false;
  *line = text;
  return true;
}

// The kind of a program file: from the system, else from its header.
ExeKind KindOf(const std::string& program) {
  char found[MAX_PATH] = {};
  std::string path = program;
  // A bare name is looked up along the search path, with .exe as the default extension, so the
  // kind comes from the file that would start. A name with a separator is used as given.
  if (sjis::FindLastSeparator(program) == std::string::npos && SearchPathA(nullptr, program.c_str(), ".exe", sizeof found, found, nullptr))
    path = found;
  DWORD type = 0;
  // When the system cannot tell the kind, the file's own header decides.
  if (GetBinaryTypeA(path.c_str(), &type)) {
    if (type == SCS_32BIT_BINARY || type == SCS_64BIT_BINARY) return ExeKind::kWin32;
    if (type == SCS_WOW_BINARY) return ExeKind::kWin16;
    if (type == SCS_DOS_BINARY) return ExeKind::kDos;
  }
  HANDLE f = ExactCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return ExeKind::kUnknown;
  char head[64] = {};
  DWORD n = 0;
  ReadFile(f, head, sizeof head, &n, nullptr);
  // The first 64 bytes are read. NewHeaderOffset gives where a second header's signature lies, and
  // 0 means there is none, so only the first bytes decide.
  const unsigned offset = NewHeaderOffset(std::string_view(head, n));
  char sig[2] = {};
  DWORD m = 0;
  // A failed seek leaves sig empty, so KindFromHeader judges by the first header alone.
  if (offset && SetFilePointer(f, LONG(offset), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER)
    ReadFile(f, sig, sizeof sig, &m, nullptr);
  CloseHandle(f);
  return KindFromHeader(std::string_view(head, n), std::string_view(sig, m));
}

constexpr unsigned kNameAsGiven = 0x2;  // association flag: the file's name is passed as given

// Starts program with its options and the file: the full path for 32-bit programs, the short
// form for DOS and 16-bit ones, the name as given with asGiven.
bool StartWithFile(const std::string& program, const std::string& options, const std::string& file,
                   const std::string& directory, bool asGiven) {
  std::string passed = file;
  // With asGiven the program is not examined, and the file's name goes unchanged, as for a 32-bit
  // program.
  const ExeKind kind = asGiven ? ExeKind::kWin32 : KindOf(program);
  if (kind == ExeKind::kDos || kind == ExeKind::kWin16) {
    char shortPath[MAX_PATH];
    // DOS and 16-bit programs get the short form; if it cannot be made, the name goes unchanged.
    if (ShortPathName(file.c_str(), shortPath, sizeof shortPath)) passed = shortPath;
  }
  return StartProcess(ViewerCommandLine(program, options, passed).c_str(), directory.empty() ? nullptr : directory.c_str());
}

bool RunDefault(HWND owner, const ViewRequest& r, const Settings& s) {
  const std::string program = r.edit ? s.EditorFile : s.ViewerFile;
  const std::string options = r.edit ? s.EditorOpti : s.ViewerOpti;
  if (StartWithFile(program, options, r.file, r.directory, false)) return true;
  // Reached only when the settings' viewer or editor did not start, so this is the last way tried.
  W_MessageBox(owner, "ビュワーが起動できません", "Error!!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

namespace {

struct AssociationList {
  std::vector<association_file::Group> groups;
  bool loaded = false;
};
AssociationList g_associations;

}  // namespace

void ReloadAssociations(HWND owner) {
  std::vector<association_file::Group>& groups = g_associations.groups;
  // Marked loaded before reading, so a missing or unreadable file is not read again on each use.
  g_associations.loaded = true;
  groups.clear();
  char path[MAX_PATH * 2];
  ConfigFile("AutoExt.ini", path, sizeof path);
  std::string bytes;
  // A file that cannot be read leaves the list empty without a message.
  if (!ReadWholeFile(path, &bytes)) return;
  if (!association_file::Parse(bytes, &groups)) {
    // Also warns that continuing will replace the previous file, because a later SaveAssociations
    // writes over it.
    W_MessageBox(owner,
                 "環境ファイル \"Tovak.ext\" のバージョンが古い可能性があり、読み込めません。\nこのまま続けると以前の環境ファイルが消去されます。\n"
                 "バックアップをとる場合には、すぐに Tovak を終了して下さい。",
                 "Tovak ｴﾗｰ", MB_OK | MB_ICONEXCLAMATION);
  }
}

const std::vector<association_file::Group>& Associations(HWND owner) {
  // After the first read, the held list is returned even if the file changes, until
  // ReloadAssociations runs.
  if (!g_associations.loaded) ReloadAssociations(owner);
  return g_associations.groups;
}

bool SaveAssociations(const std::vector<association_file::Group>& groups) {
  // The held list takes the new groups before writing, so it keeps them even when the write fails.
  g_associations.groups = groups;
  g_associations.loaded = true;
  char path[MAX_PATH * 2];
  ConfigFile("AutoExt.ini", path, sizeof path);
  return ReplaceFileContent(path, association_file::Format(groups));
}

namespace {

// The group's viewer or editor for the file; false when there is none or it did not start.
bool RunAssociated(HWND owner, const ViewRequest& r) {
  const std::vector<association_file::Group>& groups = Associations(owner);
  // With no matching group, false lets ViewOrEdit go on to the next way of opening.
  const association_file::Group* group = association_file::GroupFor(groups, r.file);
  if (!group) return false;
  const int index = r.edit ? group->editor : group->viewer;
  // A negative index means the group has no viewer or editor.
  if (index < 0) return false;
  return StartAssociatedProgram(owner, group->programs[static_cast<size_t>(index)], r.file, r.directory);
}

}  // namespace

bool StartAssociatedProgram(HWND owner, const association_file::Program& p, const std::string& asked,
                            const std::string& directory) {
  // The program's own working directory wins; the caller's directory is used only when the program
  // has none.
  std::string file = asked, where = p.directory.empty() ? directory : p.directory;
  // A refused name was already reported, so true stops the caller from trying other programs.
  if (!ToCodePage(owner, &file) || !ToCodePage(owner, &where)) return true;
  if (!IsDirectoryPath(where.c_str())) {
    ErrorBox(owner, "ﾃﾞｨﾚｸﾄﾘが不正です\n  " + where);
    return false;
  }
  return StartWithFile(p.program, p.parameters, file, where, (p.flags & kNameAsGiven) != 0);
}

std::string WindowsProgramFor(const std::string& file, const std::string& where) {
  // A name without an extension gets a '.' so that it is not taken for a program.
  std::string asked, directory;
  if (!CodePagePath(file, &asked) || !CodePagePath(where, &directory)) return std::string();
  // For example "README" is looked up as "README.".
  if (!HasExtension(asked)) asked += '.';
  char program[MAX_PATH] = {};
  // FindExecutableA returns a value above 32 on success, and program then holds the path.
  if (reinterpret_cast<INT_PTR>(FindExecutableA(asked.c_str(), directory.c_str(), program)) > 32) return program;
  return std::string();
}

bool OpenWithWindowsProgram(HWND owner, const std::string& asked, const std::string& where) {
  std::string file = asked, directory = where;
  if (!ToCodePage(owner, &file) || !ToCodePage(owner, &directory)) return true;
  const size_t dot = sjis::FindLast(file, '.');
  // The extension is compared without regard to case, so ".reg" asks too. The default button is
  // No.
  if (dot != std::string::npos && sjis::EqualNoCase(std::string_view(file).substr(dot), ".REG") &&
      W_MessageBox(owner, "レジストリの更新（REGファイルの実行）をしてもよろしいですか？", "拡張子対応自動実行注意",
                   MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
    return true;
  // ShellExecuteA follows the same rule of success above 32.
  return reinterpret_cast<INT_PTR>(ShellExecuteA(owner, "open", file.c_str(), nullptr, directory.c_str(), SW_SHOW)) > 32;
}

namespace {

// Whether a program is named with a directory ("C:\\x.exe", "..\\x.exe"), so that where it
// runs from does not decide which program starts.
bool HasDirectoryPart(std::string_view program) {
  // A drive letter counts as well, so "C:x.exe" is treated as named with a directory.
  return sjis::FindLastSeparator(program) != std::string_view::npos || dirpath::DriveLetter(program) != 0;
}

}  // namespace

bool RunCommandLine(HWND owner, const std::string& program, const std::string& parameters, const RunPlace& place,
                    bool confirm) {
  std::string word, rest;
  SplitFirstWord(program, &word, &rest);
  // The notice appears only when told is set, a directory is given, and the first word of the
  // program has no directory part.
  if (place.told && !place.directory.empty() && !HasDirectoryPart(word)) {
    const std::string text = "下のディレクトリで実行します\n\n" + place.directory;
    W_MessageBox(owner, text.c_str(), "Information!", MB_OK | MB_ICONINFORMATION);
  }
  return RunCommandLine(owner, program, parameters, place.directory, confirm);
}

bool RunCommandLine(HWND owner, const std::string& program, const std::string& parameters,
                    const std::string& directory, bool confirm) {
  char current[MAX_PATH] = {};
  // With an empty directory the current one is used, and it is set again so that the same check
  // applies.
  ExactGetCurrentDirectory(sizeof current, current);
  const std::string dir = directory.empty() ? std::string(current) : directory;
  // The run directory stays current after this call; it is not restored.
  if (!ExactSetCurrentDirectory(dir.c_str())) {
    ErrorBox(owner, "実行時ディレクトリーの指定が不適切です\nディレクトリー：\"" + dir + "\"");
    return false;
  }
  std::string line = CommandLine(program, parameters);
  if (confirm && !Confirm(owner, dir, &line)) return false;
  // Expansion comes after confirmation, so the user sees and edits the line before ExpandDos
  // changes it.
  line = ExpandDos(line, IsNtFamily());
  if (StartProcess(line.c_str(), dir.c_str())) return true;
  std::string word, rest;
  SplitFirstWord(line, &word, &rest);
  const std::string registered = AppPath(word);
  // The retry uses the registered path with the rest of the line as its parameters, and runs with
  // no working directory.
  if (!registered.empty() && StartProcess(CommandLine(registered, rest).c_str(), nullptr)) return true;
  ErrorBox(owner, "ｺﾏﾝﾄﾞを実行できませんでした\n  " + line);
  return false;
}

bool ViewOrEdit(HWND owner, const ViewRequest& asked, const Settings& s) {
  ViewRequest r = asked;
  // A refused name counts as handled because its box was already shown. A directory is converted
  // only when one is given.
  if (!ToCodePage(owner, &r.file) || (!r.directory.empty() && !ToCodePage(owner, &r.directory))) return true;
  // A missing file to be edited is created only when its directory exists. EditBlankMeth 1 creates
  // it at once, 2 asks first, and any other value leaves it missing.
  if (r.edit && !FileExists(r.file.c_str()) && IsDirectoryPath(r.directory.c_str())) {
    bool create = s.EditBlankMeth == 1;
    if (s.EditBlankMeth == 2) {
      const std::string text = "ファイルは存在しません\n\n" + r.file + "\n\n新規作成しますか？";
      create = W_MessageBox(owner, text.c_str(), "ファイル編集", MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
    }
    if (create) {
      // CREATE_NEW fails if the file has appeared in the meantime. That failure is not reported,
      // and the program then opens whatever is there.
      HANDLE f = ExactCreateFile(r.file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
  }
  // forceDefault skips the association list, running the file and the Windows association.
  if (!r.forceDefault && RunAssociated(owner, r)) return true;
  if (!r.forceDefault) {
    // Running the file always lets the user confirm or change the line first.
    if (r.flags & kRunFile) return RunCommandLine(owner, r.file, "", r.directory, true);
    // The Windows association is tried only when FindExecutableA knows a program. If opening with
    // it fails, the default viewer or editor is used.
    if (!WindowsProgramFor(r.file, r.directory).empty() && OpenWithWindowsProgram(owner, r.file, r.directory))
      return true;
  }
  return RunDefault(owner, r, s);
}

}  // namespace launch
