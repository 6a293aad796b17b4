/*
 * Builds configuration file paths. Join adds a backslash only when dir does not already end in a
 * separator character, ConfigFile nests two Joins, and InstanceStatusName formats the instance in
 * hexadecimal.
 */
#include "core/config_paths.h"

#include <cstdio>

#include "core/sjis.h"

namespace config_paths {

std::string Join(std::string_view dir, std::string_view name) {
  std::string path(dir);
  size_t separator = sjis::FindLastSeparator(dir);
  bool endsWithSeparator = !dir.empty() && separator == dir.size() - 1;
  if (!dir.empty() && !endsWithSeparator) path += '\\';
  path += name;
  return path;
}

std::string ConfigFile(std::string_view programDir, std::string_view name) {
  return Join(Join(programDir, "config"), name);
}

std::string InstanceStatusName(unsigned instance) {
  char name[32];
  // For example, instance 26 gives "tov_01a.pos", and values above 0xfff use more than three
  // digits.
  snprintf(name, sizeof name, "tov_%03x.pos", instance);
  return name;
}

}  // namespace config_paths
