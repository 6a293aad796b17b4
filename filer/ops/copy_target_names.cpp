#include "filer/ops/copy_target_names.h"

#include <windows.h>

#include <vector>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/fs/find_data.h"

namespace {

// The name as the file system compares it: wide, upper-cased by the system's table.
std::wstring Folded(const std::string& name) {
  if (name.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::vector<wchar_t> wide(static_cast<size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), length);
  CharUpperBuffW(wide.data(), static_cast<DWORD>(length));
  return std::wstring(wide.data(), wide.size());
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
  if (GetLastError() != ERROR_NO_MORE_FILES) return nullptr;
  return &directories_.emplace(key, std::move(names)).first->second;
}

bool TargetNames::MayExist(const std::string& path) {
  const std::set<std::wstring>* names = Known(dirpath::ParentOf(path), true);
  if (!names) return true;
  const std::wstring name = Folded(NameOf(path));
  return name.empty() || names->count(name) != 0;
}

bool TargetNames::Listed(const std::string& path) {
  const std::set<std::wstring>* names = Known(dirpath::ParentOf(path), true);
  return names && names->count(Folded(NameOf(path))) != 0;
}

void TargetNames::MadeDirectory(const std::string& directory) {
  Added(directory);
  directories_[Folded(directory)];
}

void TargetNames::Added(const std::string& path) {
  if (std::set<std::wstring>* names = Known(dirpath::ParentOf(path), false)) names->insert(Folded(NameOf(path)));
}
