// What the filer process knows about itself: its directories, its instance number and the
// Windows it runs on. Filled once by the main window's start-up; read everywhere.
#pragma once
#include <cstddef>
#include <string>

struct Settings;

constexpr size_t kPathBufferSize = 304;

struct ProcessState {
  char programDir[kPathBufferSize];
  char tempDir[kPathBufferSize];
  char configDir[kPathBufferSize];
  char fppDir[kPathBufferSize];
  int instanceNumber;
  int windowsVersion;   // major * 100 + minor
  bool windows9x;       // the 9x family (top bit of GetVersion)
  int oemCharHeight;    // metrics of OEM_FIXED_FONT for layout
  int oemCharWidth;
  Settings* settings;   // owned by the main window
};

extern ProcessState g_process;

// Clears every field (start-up step 1).
void ResetProcessState();

// The settings in force: the main window's, or the defaults where there is none (a dialog run
// on its own).
Settings SettingsInForce();

// The temporary directory in force: TempDir when it names an existing directory, else
// programDir\TovTemp (empty while the program directory is unknown).
std::string EffectiveTempDirectory(const Settings& settings);

// programDir\name into out[size], bounded.
void ProgramFile(const char* name, char* out, size_t size);
// configDir\name into out[size], bounded.
void ConfigFile(const char* name, char* out, size_t size);
