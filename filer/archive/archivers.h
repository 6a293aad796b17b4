// The set of archiver bindings: loading them by the settings, finding the one for a format or
// a file, and what the rest of the filer asks of them as a whole.
#pragma once
#include <windows.h>

#include "core/archiver_versions.h"
#include "filer/archive/archiver_binding.h"

struct ClassifyOptions;
struct Settings;
class W_Unkanj;

namespace archivers {

// Unloads every binding, then loads each whose library the settings choose, and the kanji
// conversion library when UseDll_Knj is on; libraries of a refused version are named in one
// "DLL Load Error!" box. Also installs the list's lookup.
void LoadArchivers(const Settings& settings);
// After the settings changed: the libraries are loaded again when the choices differ from those
// of the last load; the extension lists are taken in any case.
void FollowSettings(const Settings& settings);
// Unloads every binding and the kanji conversion library (exit).
void UnloadArchivers();

// The kanji conversion library of the filer (usable only when loaded and version-checked).
W_Unkanj& KanjiLibrary();

// The binding of a type code when it is usable, else null.
ArchiverBinding* BindingFor(int type);
// Puts another binding in the place of the loaded one of its type, for tests of what a
// library the stand-ins do not provide would do; null takes it out again. Not owned.
void SetBindingOverride(int type, ArchiverBinding* binding);

// The binding of a library by its file name (loaded or not), else null.
ArchiverBinding* BindingByFile(const char* libraryFile);

// The type of a file: an executable only by the LHA self-extractor's mark; other files by
// asking the usable bindings in the order LHA, ZIP, TAR, CAB, RAR, ARJ.
int ArchiveTypeOf(const char* path, bool isExecutable);
// The same, taking a name ending in ".exe" (any case) for an executable.
int ArchiveTypeOfFile(const char* path);

// The versions for the version box (libraries not loaded: not in use).
LibraryVersions CurrentVersions();

// Whether the setting command (0xBC40-0xBC48) has a loaded library.
bool SettingCommandAvailable(int id);
// Opens the setting dialog of that library.
void RunSettingCommand(int id);

// Marks the archive formats whose libraries are loaded for the classification of entries.
void MarkLoadedFormats(ClassifyOptions* classes);

}  // namespace archivers
