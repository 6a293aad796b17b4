/*
 * Checks how MainCommandWhileBusy answers for main-window command identifiers while the list is
 * busy. Each listed identifier maps to Run, Defer or Refuse: here eleven Run, three Defer and nine
 * Refuse.
 */
#include "core/busy_commands.h"

#include <gtest/gtest.h>

namespace {

using busy_commands::MainCommandWhileBusy;
using busy_commands::WhileBusy;

TEST(BusyCommands, OnlyBookkeepingRunsAndReloadsWaitWhileTheListWorks) {
  struct Case {
    int id;
    WhileBusy expected;
  };
  const Case cases[] = {
      {0xB130, WhileBusy::Run},    {0xB132, WhileBusy::Run},    {0xB133, WhileBusy::Run},
      {0xB140, WhileBusy::Run},    {0xB113, WhileBusy::Run},    {0xB117, WhileBusy::Run},
      {0xB111, WhileBusy::Run},    {0xB001, WhileBusy::Run},    {0xB607, WhileBusy::Run},
      {0xB100, WhileBusy::Run},    {0xB101, WhileBusy::Run},
      {0xB110, WhileBusy::Defer},  {0xB126, WhileBusy::Defer},  {0xB12C, WhileBusy::Defer},
      {0xB406, WhileBusy::Refuse}, {0xB405, WhileBusy::Refuse}, {0xB480, WhileBusy::Refuse},
      {0xB750, WhileBusy::Refuse}, {0xB621, WhileBusy::Refuse}, {0xB651, WhileBusy::Refuse},
      {0xBC01, WhileBusy::Refuse}, {0xB900, WhileBusy::Refuse}, {0xBB00, WhileBusy::Refuse},
  };
  // The identifier is streamed in hex on failure, so a mismatch names its case in the same
  // spelling as the table.
  for (const Case& c : cases) EXPECT_EQ(c.expected, MainCommandWhileBusy(c.id)) << std::hex << c.id;
}

}  // namespace
