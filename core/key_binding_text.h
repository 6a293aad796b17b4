// The line the key dialogs show for a key: its name, a tab and the label of its command (or
// the identifier in hexadecimal when the table has no label for it, as a loaded file may bind
// identifiers the table does not list).
#pragma once
#include <cstddef>

#include "core/command_table.h"
#include "core/key_layout.h"

void FormatKeyBinding(char* dst, size_t size, const CommandTable& table, const KeyBlock& block,
                      int plane, int keyIndex, CommandId id);
