// The result bits of copying one entry.
#pragma once

enum CopyResult : unsigned {
  kCopyDone = 0x001,                 // copied, moved, or a directory that exists or was made
  kCopySkippedExisting = 0x020,      // the target exists and was not replaced
  kCopyNameBlocksDirectory = 0x040,  // a file stands where the directory goes, or it cannot be made
  kCopyNoSpace = 0x080,              // the target volume lacks space for this file
  kCopySourceOpenFailed = 0x100,
  kCopyTargetOpenFailed = 0x200,     // creating, opening, moving onto or replacing the target failed
  kCopySameDirectory = 0x400,        // source and target are the same file
  kCopyAbort = 0x800,                // stop the whole operation
  // With Done: the target was kept and nothing was copied, so a move must keep the source.
  kCopySourceKept = 0x1000,
  kCopyLinkSkipped = 0x2000,   // a link: neither entered nor copied (a move leaves it)
  kCopyPlacedByJob = 0x4000,   // the target is a file this move has put there: not replaced
};
