/*
 * Caches, for each target directory, the case-folded names it holds, so a job can tell without
 * asking the file system whether a target name may be taken. A directory is listed once, on its
 * first query, and names the job adds are entered through Added and MadeDirectory. A directory
 * that cannot be listed completely is not cached, and MayExist then reports every name in it as
 * possibly existing.
 */
#include "filer/ops/copy_target_names.h"

#include <windows.h>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/fs/find_data.h"
#include "framework/w_exact.h"

namespace {

// The name as the file system compares it: the exact wide name, upper-cased by the system's table.
std::wstring Folded(const std::string& name) {
  std::wstring wide = WideFromExact(name);
  if (!wide.empty()) CharUpperBuffW(&wide[0], static_cast<DWORD>(wide.size()));
  return wide;
}

std::string NameOf(const std::string& path) {
  const size_t cut = sjis::FindLastSeparator(path);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::set<std::wstring>* TargetNames::Known(const std::string& directory, bool read) {
  const std::wstring key = Folded(directory);
  auto it = directories_.find(key);
  if (it != directories_.end()) return &it->second;
  if (!read) return nullptr;
  std::set<std::wstring> names;
  WIN32_FIND_DATAA data;
  FindHandle find(dirpath::Join(directory, "*").c_str(), &data);
  if (!find.Valid()) return nullptr;  // not known: every name is asked of the file system
  do names.insert(Folded(data.cFileName));
  while (find.Next(&data));
  // A listing that stopped early is not cached, so a partial set never answers for the whole
  // directory.
  if (GetLastError() != ERROR_NO_MORE_FILES) return nullptr;
  return &directories_.emplace(key, std::move(names)).first->second;
}

bool TargetNames::MayExist(const std::string& path) {
  const std::set<std::wstring>* names = Known(dirpath::ParentOf(path), true);
  if (!names) return true;
  const std::wstring name = Folded(NameOf(path));
  // An empty folded name counts as possibly existing.
  return name.empty() || names->count(name) != 0;
}

bool TargetNames::Listed(const std::string& path) {
  const std::set<std::wstring>* names = Known(dirpath::ParentOf(path), true);
  return names && names->count(Folded(NameOf(path))) != 0;
}

void TargetNames::MadeDirectory(const std::string& directory) {
  Added(directory);
  // A directory just made is known to be empty, so an empty set is made for it and later queries
  // need no listing.
  directories_[Folded(directory)];
}

void TargetNames::Added(const std::string& path) {
  // With read false, a directory never listed is left alone; its first query lists it, new name
  // included.
  if (std::set<std::wstring>* names = Known(dirpath::ParentOf(path), false)) names->insert(Folded(NameOf(path)));
}
