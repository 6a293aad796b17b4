// A program directory on the scratch drive with the stand-in TAR32.DLL beside the tests, and
// settings with their defaults, for the archiver binding tests.
#pragma once
#include <string>

#include "core/settings_record.h"

namespace archiver_test {

// The stand-in library built beside the test programs.
std::string StandInLibrary();

// A fresh program directory holding the stand-in; g_process.programDir names it.
std::string MakeProgramDir(const std::string& name);

// Settings with every default (every library chosen).
Settings DefaultSettings();

// Sets or clears (value null) an environment variable for the life of the object.
class EnvSwitch {
 public:
  EnvSwitch(const char* name, const char* value);
  ~EnvSwitch();

 private:
  const char* name_;
};

}  // namespace archiver_test
