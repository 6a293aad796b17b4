#include "filer/fs/found_lookups.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <unordered_map>

#include "core/dir_path.h"
#include "filer/fs/find_data.h"

namespace {

// Paths of one directory below which a listing pays (fewer are looked up alone).
constexpr size_t kListAtLeast = 8;
// A listing gives up once it has read this many entries per wanted one still missing, plus a
// start: it costs a few microseconds an entry against some 50 for a look-up alone.
constexpr size_t kEntriesPerWanted = 12;
constexpr size_t kEntriesAtFirst = 256;

// Lists directory once, filling the entries of the wanted names (name -> indices of paths) it
// meets; returns early when the directory proves too large for the names it still lacks.
void ListDirectory(const std::string& directory, std::unordered_map<std::string, std::vector<size_t>>* wanted,
                   std::vector<FoundFile>* found, std::vector<bool>* exists) {
  WIN32_FIND_DATAA data;
  FindHandle find(dirpath::Join(directory, "*").c_str(), &data);
  if (!find.Valid()) return;
  const LocalTimeConverter times;
  size_t read = 0, missing = wanted->size();
  do {
    // "." and ".." in a path are steps, not the entries a listing shows under those names.
    const auto hit = IsDotsName(data.cFileName)
                         ? wanted->end()
                         : wanted->find(std::string(data.cFileName, strnlen(data.cFileName, sizeof data.cFileName)));
    if (hit != wanted->end()) {
      for (size_t i : hit->second) {
        FillFoundFile(data, times, &(*found)[i]);
        (*exists)[i] = true;
      }
      wanted->erase(hit);
      --missing;
    }
    if (missing == 0 || ++read > kEntriesAtFirst + kEntriesPerWanted * missing) return;
  } while (find.Next(&data));
}

}  // namespace

void LookUpAllFound(const std::vector<std::string>& paths, std::vector<FoundFile>* found, std::vector<bool>* exists) {
  found->assign(paths.size(), FoundFile());
  exists->assign(paths.size(), false);
  // The paths by directory, then by name (the exact bytes a listing shows).
  std::map<std::string, std::unordered_map<std::string, std::vector<size_t>>> byDirectory;
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string trimmed = dirpath::TrimSeparators(paths[i]);
    if (dirpath::IsRoot(trimmed)) continue;
    byDirectory[dirpath::ParentOf(trimmed)][dirpath::LastComponent(trimmed)].push_back(i);
  }
  for (auto& [directory, names] : byDirectory) {
    size_t count = 0;
    for (const auto& name : names) count += name.second.size();
    if (count >= kListAtLeast) ListDirectory(directory, &names, found, exists);
    // What the listing did not show (or was not made for) is looked up alone.
    for (const auto& name : names)
      for (size_t i : name.second) (*exists)[i] = LookUpFound(paths[i].c_str(), &(*found)[i]);
  }
}
