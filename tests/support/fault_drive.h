// The drive of the test run whose file system fails on command (tests/faultfs): a read or write
// that fails at an offset, a flush, fsync, rename or unlink that fails, a listing that breaks
// off, a file that vanishes before its open, a slow medium. Faults are armed per path pattern
// for the life of a FaultRules object.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/availability.h"

namespace test_support {

// Whether the run has the fault drive; *reason says why not. Under CI=true its absence is a
// failure of the test, elsewhere the test skips (REQUIRE_FAULT_DRIVE).
bool FaultDriveReady(std::string* reason);

// A fresh empty folder <fault drive>:\<name> (ASCII names: the patterns name it).
std::string FaultDriveDir(const std::string& name);

// The same path on the second letter of the fault drive, which the system takes for a network
// drive ("F:\a" -> "G:\a"); empty when the run has none.
std::string OnFaultNetworkDrive(const std::string& path);

// The pattern of a path on the fault drive as the file system sees it ("F:\a\b" -> "/a/b"),
// with `tail` appended (e.g. "\\*" for everything in a folder).
std::string FaultPattern(const std::string& path, const std::string& tail = "");

// Arms the rules, one a line ("read /a/b 65536 EIO", "write /dst/* 65536 ENOSPC",
// "flush PATTERN", "fsync PATTERN", "list PATTERN N", "vanish PATTERN", "rename PATTERN",
// "unlink PATTERN", "delay PATTERN BYTES_PER_SECOND"), and clears them when it ends.
class FaultRules {
 public:
  explicit FaultRules(const std::vector<std::string>& rules);
  ~FaultRules();
  FaultRules(const FaultRules&) = delete;
  FaultRules& operator=(const FaultRules&) = delete;
  bool Armed() const { return armed_; }

 private:
  bool armed_ = false;
};

}  // namespace test_support

// Skips the test when the run has no fault drive, saying why; fails it instead under CI=true.
#define REQUIRE_FAULT_DRIVE()                                                     \
  do {                                                                            \
    std::string fault_drive_reason_;                                              \
    const bool fault_drive_ready_ = test_support::FaultDriveReady(&fault_drive_reason_); \
    SKIP_OR_FAIL_UNLESS_AVAILABLE(fault_drive_ready_, fault_drive_reason_);       \
  } while (0)
