/*
 * Writes a key's binding line into dst[size]: the key name with its plane prefix, a tab, and then
 * the command's label or its identifier as four hex digits.
 */
#include "core/key_binding_text.h"

#include "core/sjis.h"

void FormatKeyBinding(char* dst, size_t size, const CommandTable& table, const KeyBlock& block,
                      int plane, int keyIndex, CommandId id) {
  char name[64];
  FormatKeyName(name, sizeof name, block, plane, keyIndex);
  if (const char* label = table.Label(id)) {
    sjis::FormatBounded(dst, size, "%s\t%s", name, label);
  } else {
    sjis::FormatBounded(dst, size, "%s\t0x%04X", name, static_cast<unsigned>(id));
  }
}
