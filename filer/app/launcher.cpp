#include "filer/app/launcher.h"

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/app/launch.h"
#include "filer/app/popup_menu.h"
#include "filer/app/settings_io.h"
#include "framework/w_file.h"
#include "framework/w_msgbox.h"

namespace {

constexpr unsigned kConfirm = 0x1;  // the entry asks before running

// "$P" in the parameters stands for the current path.
std::string Expand(const std::string& parameters, const std::string& currentDir) {
  std::string out;
  for (size_t i = 0; i < parameters.size(); i += sjis::CharLen(parameters, i)) {
    if (parameters.compare(i, 2, "$P") == 0 || parameters.compare(i, 2, "$p") == 0) {
      out += currentDir;
      ++i;
      continue;
    }
    out.append(parameters, i, sjis::CharLen(parameters, i));
  }
  return out;
}

// Adds the entries to the menu with identifiers from *next; the entry of each identifier goes
// to byId.
void AddItems(HMENU menu, const std::vector<launcher_file::Entry>& entries, int* next,
              std::vector<const launcher_file::Entry*>* byId) {
  for (const launcher_file::Entry& e : entries) {
    std::string text = e.name;
    if (e.key != '*' && e.key != ' ' && e.key) text += std::string(" (&") + e.key + ")";
    if (e.group) {
      HMENU sub = CreatePopupMenu();
      AddItems(sub, e.children, next, byId);
      AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else if (*next <= kLastPopupMenuId) {
      AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(*next), text.c_str());
      byId->push_back(&e);
      ++*next;
    }
  }
}

}  // namespace

Launcher::Launcher(std::string configDir)
    : launchPath_(dirpath::Join(configDir, "Launch.ini")), numberedPath_(dirpath::Join(configDir, "NumLaunc.ini")) {}

void Launcher::Reload(HWND owner) {
  loaded_ = true;
  entries_.clear();
  std::string bytes;
  bool valid = false;
  if (ReadWholeFile(launchPath_.c_str(), &bytes)) {
    valid = launcher_file::ParseLauncher(bytes, &entries_) == launcher_file::Parse::kOk;
    if (!valid) {
      const int answer = W_MessageBox(
          owner,
          "環境ファイル \"Tovak.prg\" のバージョンが古い可能性があり、読み込めません。\nこのまま続けると以前の環境ファイルが消去されます。\n"
          "バックアップをとる場合には、すぐに Tovak を終了して下さい。\n\n今すぐ環境ファイルを更新しますか？",
          "Tovak ｴﾗｰ", MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
      if (answer == IDYES && !ReplaceEntries(entries_)) settings_io::ReportUnsaved(owner);
    }
  }
  if (!valid) {
    if (W_MessageBox(owner, "既存のﾗﾝﾁｬｰ環境ﾌｧｲﾙが無いもしくは無効なので、ﾃﾞﾌｫﾙﾄ設定します", "Tovak:Setup",
                     MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
      if (!ReplaceEntries(launcher_file::DefaultLauncher())) settings_io::ReportUnsaved(owner);
    }
  }
  numbered_.assign(9, launcher_file::Entry());
  if (ReadWholeFile(numberedPath_.c_str(), &bytes) &&
      launcher_file::ParseNumbered(bytes, &numbered_) != launcher_file::Parse::kOk) {
    numbered_.assign(9, launcher_file::Entry());
    W_MessageBox(owner,
                 "環境ファイル \"Tovak.npg\" のバージョンが古い可能性があり、読み込めません。\nこのまま続けると以前の環境ファイルが消去されます。\n"
                 "バックアップをとる場合には、すぐに Tovak を終了して下さい。",
                 "Message!", MB_OK | MB_ICONEXCLAMATION);
  }
}

const std::vector<launcher_file::Entry>& Launcher::Entries(HWND owner) {
  if (!loaded_) Reload(owner);
  return entries_;
}

std::vector<launcher_file::Entry>& Launcher::Numbered(HWND owner) {
  if (!loaded_) Reload(owner);
  return numbered_;
}

bool Launcher::ReplaceEntries(const std::vector<launcher_file::Entry>& entries) {
  entries_ = entries;
  loaded_ = true;
  return ReplaceFileContent(launchPath_.c_str(), launcher_file::FormatLauncher(entries_));
}

bool Launcher::SaveNumbered() const { return ReplaceFileContent(numberedPath_.c_str(), launcher_file::FormatNumbered(numbered_)); }

bool Launcher::Run(HWND owner, const launcher_file::Entry& e, const launch::RunPlace& place) {
  if (e.program.empty()) return false;
  return launch::RunCommandLine(owner, e.program, Expand(e.parameters, place.directory),
                                e.directory.empty() ? place : launch::RunPlace{e.directory}, (e.flags & kConfirm) != 0);
}

void Launcher::ShowMenu(HWND owner, POINT at, const launch::RunPlace& place) {
  // A copy: a reload posted by another instance can run while the menu is up.
  const std::vector<launcher_file::Entry> entries = Entries(owner);
  if (entries.empty()) {
    W_MessageBox(owner, "プログラムが登録されていません", "Message!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  HMENU menu = CreatePopupMenu();
  int next = kFirstPopupMenuId;
  std::vector<const launcher_file::Entry*> byId;
  AddItems(menu, entries, &next, &byId);
  const int chosen = ShowPopupMenu(menu, at);
  DestroyMenu(menu);
  if (chosen >= kFirstPopupMenuId && chosen - kFirstPopupMenuId < static_cast<int>(byId.size()))
    Run(owner, *byId[chosen - kFirstPopupMenuId], place);
}

void Launcher::RunNumbered(HWND owner, int n, const launch::RunPlace& place) {
  if (!loaded_) Reload(owner);
  if (n >= 1 && n <= static_cast<int>(numbered_.size())) Run(owner, numbered_[n - 1], place);
}
