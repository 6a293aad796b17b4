// Copying the data of one file in growing chunks, and the space a file takes on a volume.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "filer/ops/copy_result.h"
#include "filer/ops/copy_ui.h"

// The first chunk of a file; each further chunk doubles, up to kCopyChunkMax, while the rounds
// stay quick, and halves again when one is slow. Small files cost one small buffer, large ones
// move in blocks the system copies at full speed, and on a slow medium the chunks stay short
// enough for the progress and the stop button. 256 KiB copied a large file as fast as 1 MiB
// did (scripts/bench.sh fileops_bench copy-large).
constexpr DWORD kCopyChunkSize = 16384;
constexpr DWORD kCopyChunkMax = 262144;

// The chunk after one whose round (read, write and the progress shown) took the milliseconds
// given: twice as large while rounds are quick, half as large (down to the first size) after a
// slow one, so that on a slow disk or network the bar moves and the stop button is looked at
// about every 50 to 100 ms, and a fast one moves large blocks.
DWORD NextCopyChunk(DWORD chunk, DWORD took);

// What a job learns of the volumes it writes to, asked once per job and root or target
// directory: the cluster rounding, whether written data must be flushed, and the free space,
// which is asked again when a file might not fit what the last answer left (less what the job
// has written since), or when that answer is a second old.
class TargetVolumes {
 public:
  double ClusterRounded(const char* directory, double size);
  bool NeedsFlush(const char* path);
  // FreeSpace of the directory for a file of size bytes; -1 when it cannot be determined.
  double FreeFor(const char* directory, double size);
  // size bytes have been put on the volume of path.
  void Wrote(const char* path, double size);
  // Whether two paths lie on one volume, decided by the volume's serial number, not by how the
  // drive is spelt ("c:\" and "C:\", two letters of one volume); false when either volume
  // cannot be asked (copying and deleting is right on any volume).
  bool SameVolume(std::string_view a, std::string_view b);

 private:
  struct Root {
    std::string root;
    double cluster = 0;  // 0: sizes are not rounded
    bool flush = false;
    double written = 0;
    bool serialKnown = false;
    DWORD serial = 0;
  };
  struct Free {
    double bytes = -1;
    double writtenThen = 0;
    DWORD askedAt = 0;
  };
  Root& RootOf(const char* path);
  std::vector<Root> roots_;
  std::map<std::string, Free> free_;
};

// What the copy engine already knows of a file it copies.
struct CopyFileFacts {
  DWORD sourceAttributes;
  TargetVolumes* volumes;
  // The caller sets the target's attributes itself: CopyFileData makes the file with the
  // archive bit alone and leaves it so.
  bool callerSetsAttributes;
  // When set: the complete file takes this name (never replacing a file) before it is closed,
  // so that only a whole copy ever bears it; a name that cannot be taken leaves the file under
  // target and the result without Done.
  const char* finalName = nullptr;
};

// Copies source to a target that does not exist yet (a source directory makes the directory).
// Boxes are owned by owner; shownTarget names the target in them (null: target itself).
// Returns Done, or the failure bits (Abort for a cancelled, short or damaged copy; the
// partial target is left for the caller to remove).
// With facts, the source's attributes are not read again and the volume is asked through
// facts->volumes; an existing target is found by creating the file.
unsigned CopyFileData(HWND owner, const char* source, const char* target, CopyProgress& progress,
                      const char* shownTarget = nullptr, const CopyFileFacts* facts = nullptr);

// The size rounded up to whole clusters on FAT and NTFS volumes; the size itself elsewhere or
// when the volume cannot be queried.
double ClusterRoundedSize(const char* directory, double size);

// Free bytes and capacity of the volume of a directory; false when unknown.
bool VolumeUsage(const char* directory, double* freeBytes, double* capacity);

// The size of a file in bytes, or -1.
double FileSizeOf(const char* path);
