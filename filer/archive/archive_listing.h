// What a listing needs from the archiver layer. The archiver layer registers a lookup that
// finds the binding for a file by its extension; until it does, no file is an archive and
// every archive read fails without a message.
#pragma once
#include <functional>

#include "core/file_entry.h"

class ArchiveBinding {
 public:
  virtual ~ArchiveBinding() = default;
  // Loaded, usable and not busy.
  virtual bool Usable() = 0;
  // Whether the file really is an archive of this format (true where the library cannot check).
  virtual bool AcceptsFile(const char* path) = 0;
  // Calls `member` for each member record in archive order; false when the archive cannot be
  // opened. `member` returns false to stop.
  virtual bool Enumerate(const char* path, const std::function<bool(const ArchiveItem&)>& member) = 0;
};

using ArchiveBindingLookup = ArchiveBinding* (*)(const char* path);
// Installs the lookup (null: no archiver); returns the previous one.
ArchiveBindingLookup SetArchiveBindingLookup(ArchiveBindingLookup lookup);
// The binding for a file, or null.
ArchiveBinding* FindArchiveBinding(const char* path);
// A binding exists for the file, is usable and accepts it.
bool IsUsableArchive(const char* path);
