// Which of the files an extraction writes stand at its destination already, for the overwrite
// question.
#pragma once
#include <string>
#include <vector>

namespace archivers {

// The files (paths relative to target, '\' between components) that exist below target, in
// the order given. Each directory is known from one listing of its parent and its files from
// its own listing: a directory that is not there costs no call of its own and none for the
// files in it, so an extraction costs one listing per directory that is there, however many
// members it has.
std::vector<std::string> NamesAtDestination(const char* target, const std::vector<std::string>& files);

}  // namespace archivers
