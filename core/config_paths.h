// Names of the filer's configuration files below the program directory.
#pragma once
#include <string>
#include <string_view>

namespace config_paths {

// dir and name joined with exactly one '\' (dir may or may not end with a separator; a
// trail byte 0x5C of a double-byte character is not one).
std::string Join(std::string_view dir, std::string_view name);

// programDir\config\name
std::string ConfigFile(std::string_view programDir, std::string_view name);

// "tov_%03x.pos": the status file of an instance, kept in the configuration directory.
std::string InstanceStatusName(unsigned instance);

}  // namespace config_paths
