#include "filer/archive/archive_actions.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/archive_command_line.h"
#include "core/archive_members.h"
#include "core/dir_path.h"
#include "core/settings_record.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/archive/archivers.h"
#include "filer/archive/extraction_proof.h"
#include "filer/archive/names_at_destination.h"
#include "filer/archive/overwrite_packed_dialog.h"
#include "filer/ops/delete_engine.h"
#include "framework/w_drive.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"

namespace archivers {

namespace {

constexpr char kNoSpaceTitle[] = "ディスク容量不足";

bool Exists(const std::string& path) { return FileExists(path.c_str()); }

// The option flags of an extraction: the settings' progress choice and "no path stripping".
unsigned ExtractFlags(const Settings& settings) { return settings.PackStatDlg | archive_cmd::kNoPaths; }

// "Yes" to going on although the free space looks too small.
bool GoOnDespiteSpace(HWND owner, const char* text) {
  return W_MessageBox(owner, text, kNoSpaceTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The member paths handed to a library.
std::vector<std::string> PathsOf(const std::vector<ChosenMember>& members) {
  std::vector<std::string> paths;
  paths.reserve(members.size());
  for (const ChosenMember& m : members) paths.push_back(m.path);
  return paths;
}

// The files an extraction of the chosen members writes: each file, and for a directory every
// file member below it.
// For each chosen member, the indexes of the file members of all at or below it (empty for a
// chosen file), looked up by key: an archive of many members must not cost their square.
std::vector<std::vector<size_t>> FilesBelowChosen(const std::vector<ChosenMember>& chosen,
                                                  const std::vector<ChosenMember>& all) {
  std::vector<std::string_view> directories, files;
  std::vector<size_t> fileIndex;
  for (const ChosenMember& c : chosen) directories.push_back(c.directory ? std::string_view(c.path) : std::string_view());
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].directory) continue;
    files.push_back(all[i].path);
    fileIndex.push_back(i);
  }
  std::vector<std::vector<size_t>> below = archive_members::PathsBelow(directories, files);
  for (std::vector<size_t>& list : below)
    for (size_t& i : list) i = fileIndex[i];
  return below;
}

std::vector<std::string> FilesWritten(const std::vector<ChosenMember>& chosen, const std::vector<ChosenMember>& all) {
  const std::vector<std::vector<size_t>> below = FilesBelowChosen(chosen, all);
  std::vector<std::string> files;
  for (size_t c = 0; c < chosen.size(); ++c) {
    if (!chosen[c].directory) {
      files.push_back(archive_members::DiskPath(chosen[c].path));
      continue;
    }
    for (size_t i : below[c]) files.push_back(archive_members::DiskPath(all[i].path));
  }
  return files;
}

// The chosen members whose copy is proven, for a move to delete: proven tells it of a member
// by its disk path. A library may skip a member (a newer file at the destination) or stop
// midway and still report success, so nothing is taken on its word. A directory goes whole
// when every file below it is proven, else only its proven files go.
std::vector<ChosenMember> ProvenMembers(const std::vector<ChosenMember>& chosen, const std::vector<ChosenMember>& all,
                                        const std::function<bool(const std::string&)>& proven) {
  const auto isProven = [&](const ChosenMember& m) { return proven(archive_members::DiskPath(m.path)); };
  const std::vector<std::vector<size_t>> filesBelow = FilesBelowChosen(chosen, all);
  std::vector<ChosenMember> result;
  for (size_t i = 0; i < chosen.size(); ++i) {
    const ChosenMember& c = chosen[i];
    if (!c.directory) {
      if (isProven(c)) result.push_back(c);
      continue;
    }
    std::vector<ChosenMember> below;
    bool whole = true;
    for (size_t m : filesBelow[i]) {
      if (isProven(all[m]))
        below.push_back(all[m]);
      else
        whole = false;
    }
    if (whole)
      result.push_back(c);
    else
      result.insert(result.end(), below.begin(), below.end());
  }
  return result;
}

// The members of an archive as the library lists them; directories end in a separator.
std::vector<ChosenMember> MembersOf(ArchiverBinding* binding, const char* archive) {
  std::vector<ChosenMember> members;
  binding->Enumerate(archive, [&](const ArchiveItem& item) {
    const std::string_view p(item.path);
    const bool directory = !p.empty() && (p.back() == '/' || p.back() == '\\') && sjis::IsCharStart(p, p.size() - 1);
    members.push_back(ChosenMember{item.path, directory, directory ? 0.0 : double(item.originalSize)});
    return true;
  });
  return members;
}

// Deletes what a move has proven copied; nothing when nothing is. *archiveGone tells whether
// that emptied and so removed the archive.
void DeleteProven(HWND owner, const char* archive, const std::vector<ChosenMember>& proven, bool* archiveGone) {
  bool gone = false;
  if (!proven.empty()) DeleteMembers(owner, archive, proven, &gone);
  if (archiveGone) *archiveGone = gone;
}

// The question of the formats that always replace: Yes keeps going with method 6.
int AskAlwaysReplace(HWND owner, bool packing, const std::string& names, const char* formatName) {
  const std::string text = std::string(packing ? "圧縮先に次の同名ファイルがあります。\n" : "解凍先に次の同名ファイルがあります。\n") +
                           names + "\n\n" + formatName + " 形式では上書きされます。";
  return W_MessageBox(owner, text.c_str(), "Tovak - Message!", MB_YESNO | MB_ICONQUESTION) == IDYES
             ? archive_cmd::kAlwaysReplace
             : 0;
}

int AskOverwrite(HWND owner, bool packing, int method, const std::vector<std::string>& found, ArchiverBinding* binding) {
  const int type = binding ? binding->Info().type : kNoType;
  const std::string names = archive_members::NameList(found);
  if (type == kTar || type == kZip) {
    if (found.empty()) return archive_cmd::kAlwaysReplace;
    return AskAlwaysReplace(owner, packing, names, type == kTar ? "TAR/TGZ" : "ZIP");
  }
  if (type == kLha && !found.empty()) return AskOverwritePacked(owner, names.c_str(), method);
  return method;
}

// Every file below a directory, relative to base (directories themselves are not named).
void FilesBelow(const std::string& base, const std::string& relative, std::vector<std::string>* out) {
  WIN32_FIND_DATAA found;
  const std::string pattern = dirpath::Join(dirpath::Join(base, relative), "*");
  HANDLE h = ExactFindFirstFile(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string child = dirpath::Join(relative, name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      FilesBelow(base, child, out);
    else
      out->push_back(child);
  } while (ExactFindNextFile(h, &found));
  FindClose(h);
}

}  // namespace

ArchiverBinding* PrepareArchive(HWND owner, const char* archive) {
  ArchiverBinding* binding = BindingFor(ArchiveTypeOfFile(archive));
  if (!binding) {
    char text[512];
    sjis::FormatBounded(text, sizeof text, "書庫ファイル %s は\n圧縮ファイルでないか、データが破壊されています", archive);
    W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  if (!binding->CheckBusy() || !binding->CheckVersion(true)) return nullptr;
  if (!binding->CheckArchive(archive, 1)) {
    char text[512];
    sjis::FormatBounded(text, sizeof text, "書庫ファイル %s は\n圧縮ファイルでないか、データが破壊されています", archive);
    W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  return binding;
}

int AskOverwriteOnExtract(HWND owner, int method, const std::vector<std::string>& files, const char* target,
                          ArchiverBinding* binding) {
  return AskOverwrite(owner, false, method, NamesAtDestination(target, files), binding);
}

int AskOverwriteInArchive(HWND owner, int method, const std::vector<std::string>& files, const char* archive,
                          ArchiverBinding* binding) {
  std::set<std::string> members;
  if (binding && Exists(archive)) {
    binding->Enumerate(archive, [&](const ArchiveItem& item) {
      members.insert(archive_members::Key(archive_members::DiskPath(item.path)));
      return true;
    });
  }
  std::vector<std::string> found;
  for (const std::string& f : files)
    if (members.count(archive_members::Key(archive_members::DiskPath(f)))) found.push_back(f);
  return AskOverwrite(owner, true, method, found, binding);
}

bool ExtractMembers(HWND owner, const char* archive, const std::vector<ChosenMember>& chosen,
                    const std::vector<ChosenMember>& all, const char* target, bool move, const Settings& settings,
                    bool* archiveGone) {
  if (archiveGone) *archiveGone = false;
  if (chosen.empty()) return false;
  ArchiverBinding* binding = PrepareArchive(owner, archive);
  if (!binding) return false;
  double needed = 0;
  for (const ChosenMember& m : chosen) needed += m.size;
  const double free = FreeSpace(target);
  if (free >= 0 && free < needed && !GoOnDespiteSpace(owner, "解凍先の空き容量が足りません\n\n処理を続けますか？")) return false;
  const int method = AskOverwriteOnExtract(owner, archive_cmd::kReplaceWhenNewer, FilesWritten(chosen, all), target, binding);
  if (method == 0 || method == archive_cmd::kKeepExisting) return false;
  if (!binding->Extract(archive, target, PathsOf(chosen), method, ExtractFlags(settings), "")) return false;
  if (!move) return true;
  // A member goes only when the library says it wrote it and the file at the target holds the
  // member's bytes. What lies below a chosen directory is taken from the archive itself: the
  // listing shows only the members that match the window's wildcard.
  const std::string account = binding->LastOutput();
  const ReferenceCopies reference(owner, binding, archive, PathsOf(chosen), settings);
  const auto proven = [&](const std::string& diskPath) {
    return archive_members::OutputNames(account, diskPath) && reference.Matches(dirpath::Join(target, diskPath), diskPath);
  };
  DeleteProven(owner, archive, ProvenMembers(chosen, MembersOf(binding, archive), proven), archiveGone);
  return true;
}

bool DeleteMembers(HWND owner, const char* archive, const std::vector<ChosenMember>& chosen, bool* archiveGone) {
  *archiveGone = false;
  if (chosen.empty()) return false;
  ArchiverBinding* binding = PrepareArchive(owner, archive);
  if (!binding) return false;
  const bool ok = binding->Delete(archive, PathsOf(chosen));
  *archiveGone = !Exists(archive);
  return ok;
}

bool ExtractAll(HWND owner, const char* archive, const char* target, const Settings& settings) {
  ArchiverBinding* binding = BindingFor(ArchiveTypeOfFile(archive));
  if (!binding || !binding->CheckArchive(archive, 1)) {
    char text[512];
    sjis::FormatBounded(text, sizeof text, "書庫ﾌｧｲﾙ %s は\n 圧縮ﾌｧｲﾙ でないか、ﾃﾞｰﾀ が破壊されています", archive);
    W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!binding->Usable() || !binding->CheckVersion(false)) {
    W_MessageBox(owner, "解凍用の DLL が他で動作中か不適切です", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  double total = 0;
  std::vector<std::string> files;
  for (const ChosenMember& m : MembersOf(binding, archive)) {
    if (m.directory) continue;
    total += m.size;
    files.push_back(archive_members::DiskPath(m.path));
  }
  const double free = FreeSpace(target);
  if (free >= 0 && free < total) {
    char text[512];
    sjis::FormatBounded(text, sizeof text,
                        "解凍先の空き容量が足りません\n\n全解凍サイズ：  %.0lf Byte\n空き容量　　：  %.0lf Byte\n\n処理を続けますか？",
                        total, free);
    if (!GoOnDespiteSpace(owner, text)) return false;
  }
  const int method = AskOverwriteOnExtract(owner, archive_cmd::kReplaceWhenNewer, files, target, binding);
  if (method == 0) return false;
  return binding->Extract(archive, target, {}, method, ExtractFlags(settings), "");
}

bool PackFiles(HWND owner, const PackRequest& request, const std::vector<std::string>& files, const Settings& settings) {
  ArchiverBinding* binding = BindingFor(request.type);
  if (!binding || files.empty()) return false;
  if (!binding->CheckBusy() || !binding->CheckVersion(true)) return false;
  // The names the pack would write: files, and every file below a directory.
  std::vector<std::string> written;
  for (const std::string& f : files) {
    if (IsDirectoryPath(dirpath::Join(request.baseDirectory, f).c_str()))
      FilesBelow(request.baseDirectory, f, &written);
    else
      written.push_back(f);
  }
  const int method = AskOverwriteInArchive(owner, archive_cmd::kReplaceWhenNewer, written, request.archive.c_str(), binding);
  if (method == 0) return false;
  return binding->Pack(request.archive.c_str(), request.baseDirectory.c_str(), files, method, request.level,
                       request.flags | settings.PackStatDlg, request.extra.c_str());
}

bool CopyMembersToArchive(HWND owner, const char* source, const std::vector<ChosenMember>& chosen,
                          const char* targetArchive, bool move, const Settings& settings, bool* archiveGone) {
  if (archiveGone) *archiveGone = false;
  if (chosen.empty()) return false;
  ArchiverBinding* from = PrepareArchive(owner, source);
  if (!from) return false;
  ArchiverBinding* to = PrepareArchive(owner, targetArchive);
  if (!to) return false;
  const std::string temp = MakeTemporaryDirectory(settings);
  if (temp.empty()) return false;
  bool ok = from->Extract(source, temp.c_str(), PathsOf(chosen), archive_cmd::kAlwaysReplace, ExtractFlags(settings), "");
  if (ok) {
    std::vector<std::string> paths;
    for (const ChosenMember& m : chosen) paths.push_back(archive_members::DiskPath(m.path));
    PackRequest request;
    request.archive = targetArchive;
    request.baseDirectory = temp;
    request.type = to->Info().type;
    request.flags = move ? unsigned(archive_cmd::kMoveIntoArchive) : 0u;
    ok = PackFiles(owner, request, archive_members::WithoutNested(paths), settings);
  }
  if (ok && move) {
    // A member goes only when the target archive holds its bytes (the packing moved the
    // temporary copies away: both sides are taken out afresh).
    std::vector<std::string> packed;
    for (const ChosenMember& m : chosen) packed.push_back(archive_members::DiskPath(m.path));
    const ReferenceCopies inSource(owner, from, source, PathsOf(chosen), settings);
    const ReferenceCopies inTarget(owner, to, targetArchive, packed, settings);
    const auto proven = [&](const std::string& diskPath) {
      return inTarget.Matches(inSource.PathOf(diskPath), diskPath);
    };
    DeleteProven(owner, source, ProvenMembers(chosen, MembersOf(from, source), proven), archiveGone);
  }
  RemoveTree(owner, temp.c_str(), true, false, false);
  return ok;
}

// ZIP packs through the library its binding owns beside the unpacking one.
bool AnyPackingLibrary() {
  for (int type : {kLha, kZip, kTar, kCab}) {
    ArchiverBinding* b = BindingFor(type);
    if (b && (!b->Companion() || b->Companion()->IsUsable())) return true;
  }
  return false;
}

std::string MakeTemporaryDirectory(const Settings& settings) {
  std::string base;
  if (settings.TempDir[0] && IsDirectoryPath(settings.TempDir)) {
    base = settings.TempDir;
  } else if (g_process.tempDir[0] && IsDirectoryPath(g_process.tempDir)) {
    base = g_process.tempDir;
  } else {
    char system[MAX_PATH];
    const DWORD n = GetTempPathA(sizeof system, system);
    if (n == 0 || n >= sizeof system) return std::string();
    base = system;
  }
  const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
  for (DWORD i = 0; i < 1000; ++i) {
    char name[32];
    sjis::FormatBounded(name, sizeof name, "tov%05lx", static_cast<unsigned long>((seed + i) & 0xFFFFF));
    const std::string path = dirpath::Join(base, name);
    if (ExactCreateDirectory(path.c_str(), nullptr)) return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
  }
  return std::string();
}

}  // namespace archivers
