/*
 * Keeps the registered lookup in one pointer, finds bindings through it, and counts a file usable
 * only when its binding exists, is usable and accepts it.
 */
#include "filer/archive/archive_listing.h"

namespace {
ArchiveBindingLookup g_lookup = nullptr;
}

ArchiveBindingLookup SetArchiveBindingLookup(ArchiveBindingLookup lookup) {
  ArchiveBindingLookup previous = g_lookup;
  g_lookup = lookup;
  return previous;
}

ArchiveBinding* FindArchiveBinding(const char* path) { return g_lookup ? g_lookup(path) : nullptr; }

bool IsUsableArchive(const char* path) {
  ArchiveBinding* binding = FindArchiveBinding(path);
  return binding && binding->Usable() && binding->AcceptsFile(path);
}
