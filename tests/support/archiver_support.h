// A program directory on the scratch drive with the stand-in libraries beside the tests, and
// settings with their defaults, for the archiver binding tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/settings_record.h"

namespace archiver_test {

// The stand-in libraries built beside the test programs.
constexpr const char* kStandInLibraries[] = {"TAR32.DLL", "UNZIP32.DLL", "ZIP32J.DLL", "CAB32.DLL"};
std::string StandInLibrary(const char* file);

// A fresh program directory holding the stand-ins; g_process.programDir names it.
std::string MakeProgramDir(const std::string& name);

// Settings with every default (every library chosen).
Settings DefaultSettings();

// Sets or clears (value null) an environment variable for the life of the object; the value
// it had before comes back after.
class EnvSwitch {
 public:
  EnvSwitch(const char* name, const char* value);
  ~EnvSwitch();

 private:
  const char* name_;
  bool had_ = false;      // the variable was set before
  std::string previous_;  // and had this value, which comes back after
};

// Members of a tar archive with their data; names ending in '/' are directories.
using TarMembers = std::vector<std::pair<std::string, std::string>>;
// Writes a tar archive of the members; false when it cannot be written.
bool WriteTar(const std::string& path, const TarMembers& members);
// The members of a tar archive; empty when it cannot be read.
TarMembers ReadTar(const std::string& path);
// The member names of a tar archive.
std::vector<std::string> TarNames(const std::string& path);

// A program directory with the stand-ins, a scratch folder of the test's own (work) in group,
// default settings with the libraries' progress hidden, and the TAR library loaded (the ZIP
// libraries are off in these settings).
class ArchiverFixture : public ::testing::Test {
 protected:
  explicit ArchiverFixture(const char* group) : group_(group) {}
  void SetUp() override;
  void TearDown() override;
  std::string work;
  Settings settings;

 private:
  const char* group_;
};

}  // namespace archiver_test
