#include "core/busy_commands.h"

#include <cstddef>

namespace busy_commands {

namespace {

struct Range {
  int first, last;
};

// The caption, settings and history saves and reloads (sent by running commands), the list's
// notifications, the instance query, and the refresh requests (the list keeps them for later).
constexpr Range kRunning[] = {
    {0xB001, 0xB001}, {0xB100, 0xB101}, {0xB111, 0xB121}, {0xB128, 0xB128}, {0xB130, 0xB140}, {0xB607, 0xB607},
};
// Environment, key map and plug-in reloads posted by other instances.
constexpr Range kDeferred[] = {{0xB110, 0xB110}, {0xB126, 0xB126}, {0xB12C, 0xB12C}};

template <size_t N>
bool In(const Range (&ranges)[N], int id) {
  for (const Range& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

}  // namespace

WhileBusy MainCommandWhileBusy(int id) {
  if (In(kRunning, id)) return WhileBusy::Run;
  if (In(kDeferred, id)) return WhileBusy::Defer;
  return WhileBusy::Refuse;
}

}  // namespace busy_commands
