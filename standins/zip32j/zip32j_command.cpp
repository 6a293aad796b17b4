/*
 * Packs files from disk into a ZIP archive, or turns an existing archive into a self-extracting
 * program. RunCommand parses the line into a Command and sends it either to MakeSelfExtracting or
 * to Pack. Pack collects the files and drops names already taken. It then writes through one
 * ArchiveWriter into a ReplacingFile: first the old archive's members that no new file replaces,
 * byte for byte, then each new item, then the central directory from Finish. Moved sources are
 * deleted only once Commit has succeeded.
 */
#include "standins/zip32j/zip32j_command.h"

#include <windows.h>

#include <set>
#include <vector>

#include "core/archive_members.h"
#include "core/archiver_words.h"
#include "core/sjis.h"
#include "standins/archive_io/file_collector.h"
#include "standins/archive_io/progress_window.h"
#include "standins/archive_io/zip_member_data.h"
#include "standins/archive_io/zip_names.h"
#include "standins/zip32j/self_extracting.h"
#include "framework/w_exact.h"

namespace zip32j {

namespace {

using namespace archive_io;

// Used when the command line carries no digit switch.
constexpr int kDefaultLevel = 6;
constexpr uint32_t kDirectoryAttribute = 0x10;

struct Command {
  bool recurse = false, move = false, junkPaths = false, shortNames = false, encrypt = false, sfx = false,
       progress = true;
  int level = kDefaultLevel;
  std::string archive, baseDirectory;
  std::vector<std::string> files;
};

bool Parse(const char* line, Command* c) {
  for (const std::string& w : archiver_words::Split(line ? line : "")) {
    // Switches come before the archive; after it a name may start with '-' ("-summary.txt").
    if (c->archive.empty() && w.size() >= 2 && w[0] == '-') {
      if (w == "--sfx") c->sfx = true;
      // Other double-dash words are skipped whole, so their letters never act as single-letter
      // switches.
      if (w[1] == '-') continue;
      // Single-letter switches may be grouped ("-rj9").
      for (size_t i = 1; i < w.size(); ++i) {
        switch (w[i]) {
          case 'r': c->recurse = true; break;
          case 'm': c->move = true; break;
          case 'j': c->junkPaths = true; break;
          case 'k': c->shortNames = true; break;
          case 'e': c->encrypt = true; break;
          case 'q': c->progress = false; break;
          default:
            // A digit sets the level and the last one wins: "-5r9" packs at level 9.
            if (w[i] >= '0' && w[i] <= '9') c->level = w[i] - '0';
            break;
        }
      }
      continue;
    }
    if (c->archive.empty()) {
      c->archive = w;
    } else if (c->baseDirectory.empty() && c->files.empty() && archiver_words::EndsInSeparator(w)) {
      c->baseDirectory = w;
    } else {
      c->files.push_back(archiver_words::ZipListName(w));
    }
  }
  return !c->archive.empty();
}

// The name a found item is stored under.
std::string StoredName(const FoundItem& item, bool junkPaths) {
  // Stored names use '/', so keeping the part after the last one drops the folders: "docs/a.txt"
  // becomes "a.txt".
  return junkPaths ? LastPart(item.name, '/') : item.name;
}

void PutLe32(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

zip::Entry EntryFor(const FoundItem& item, const std::string& name) {
  zip::Entry e;
  e.name = name;
  e.externalAttributes = item.data.dwFileAttributes & 0xFF;
  FILETIME local;
  FileTimeToLocalFileTime(&item.data.ftLastWriteTime, &local);
  FileTimeToDosDateTime(&local, &e.dosDate, &e.dosTime);
  // Below the offset there is no extended timestamp; above it, every 10,000,000 ticks add one
  // second, so offset plus 30,000,000 gives unixTime 3.
  const uint64_t t = (uint64_t(item.data.ftLastWriteTime.dwHighDateTime) << 32) | item.data.ftLastWriteTime.dwLowDateTime;
  if (t >= 116444736000000000ULL) {
    e.hasUnixTime = true;
    e.unixTime = uint32_t((t - 116444736000000000ULL) / 10000000ULL);
  }
  return e;
}

// Writes one archive into the ReplacingFile it borrows: members land in the order Copy and Add are
// called, their central headers gather in central_, and Finish must come after all of them and
// before the caller commits.
class ArchiveWriter {
 public:
  explicit ArchiveWriter(ReplacingFile& out) : out_(out) {}

  // A member of the old archive, copied as it is (local header, data and descriptor).
  int Copy(FileSource& old, const zip::Entry& e) {
    uint64_t dataOffset = 0;
    if (!zip::DataOffset(old, e, &dataOffset)) return kBadArchive;
    // Members that start, or would start, at or past zip::kMax32 are refused as unsupported.
    if (e.localHeaderOffset >= zip::kMax32 || out_.Position() >= zip::kMax32) return kUnsupported;
    uint64_t end = dataOffset + e.compressedSize;
    if (e.flags & 0x0008) {  // a data descriptor follows, with or without its signature
      unsigned char sig[4];
      // The descriptor is 16 bytes with its signature and 12 without, so end lands just past it
      // either way.
      end += old.ReadAt(end, sig, 4) && sig[0] == 'P' && sig[1] == 'K' && sig[2] == 7 && sig[3] == 8 ? 16 : 12;
    }
    if (e.size >= zip::kMax32 || e.compressedSize >= zip::kMax32) return kUnsupported;
    zip::Entry moved = e;
    // Only the offset changes: the bytes are copied unchanged from the local header on, so the
    // central header must point at their new place.
    moved.localHeaderOffset = out_.Position();
    if (e.utf8) moved.flags |= zip::kFlagUtf8;  // the name read from the Unicode path field
    std::vector<char> buffer(256 * 1024);
    for (uint64_t at = e.localHeaderOffset; at < end;) {
      const size_t n = end - at < buffer.size() ? size_t(end - at) : buffer.size();
      if (!old.ReadAt(at, buffer.data(), n)) return kCannotRead;
      if (!out_.Write(buffer.data(), n)) return WriteErrorCode(out_.Error());
      at += n;
    }
    central_ += zip::CentralHeader(moved);
    ++count_;
    return 0;
  }

  // A file or directory from disk.
  int Add(const FoundItem& item, const std::string& name, int level) {
    zip::Entry e = EntryFor(item, name);
    // The local header goes out first with CRC and sizes not yet known; they are patched in once
    // compression has run.
    e.localHeaderOffset = out_.Position();
    if (e.localHeaderOffset >= zip::kMax32) return kUnsupported;
    const bool directory = (item.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Directories, and any file at level 0, are stored; everything else is deflated.
    e.method = directory || level == 0 ? zip::kStored : zip::kDeflated;
    e.versionNeeded = e.method == zip::kDeflated ? 20 : 10;
    if (!out_.Write(zip::LocalHeader(e))) return WriteErrorCode(out_.Error());
    if (!directory) {
      HANDLE file = ExactCreateFile(item.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
      if (file == INVALID_HANDLE_VALUE) return kCannotRead;
      const int r = CompressFile(file, level, out_, &e);
      CloseHandle(file);
      if (r) return r;
      unsigned char sums[12];
      PutLe32(sums, e.crc);
      PutLe32(sums + 4, e.compressedSize);
      PutLe32(sums + 8, e.size);
      // The 12 bytes hold CRC, compressed size and size, little-endian, in that order, written
      // over the local header at kLocalCrcOffset.
      if (!out_.PatchAt(e.localHeaderOffset + zip::kLocalCrcOffset, sums, sizeof sums))
        return WriteErrorCode(out_.Error());
    }
    central_ += zip::CentralHeader(e);
    ++count_;
    return 0;
  }

  int Finish() {
    // The central directory starts where the last member ended; the end records take this offset,
    // the member count and the directory's size.
    const uint64_t at = out_.Position();
    if (!out_.Write(central_) || !out_.Write(zip::EndRecords(count_, at, central_.size())))
      return WriteErrorCode(out_.Error());
    return 0;
  }

 private:
  ReplacingFile& out_;
  std::string central_;
  uint64_t count_ = 0;
};

// Files added with "-m" go once the archive is complete; directories after their contents,
// and only when emptied. A file that was not added (a second file of a name already taken)
// stays where it is.
void RemoveMoved(const std::vector<FoundItem>& items, const std::vector<const FoundItem*>& added) {
  const std::set<const FoundItem*> stored(added.begin(), added.end());
  // Last to first, so a directory is tried after the items listed behind it; a removal that fails
  // is passed over.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      ExactRemoveDirectory(items[i].path.c_str());
    } else if (stored.count(&items[i])) {
      // Read-only is cleared first, since deleting a read-only file fails.
      ExactSetFileAttributes(items[i].path.c_str(), FILE_ATTRIBUTE_NORMAL);
      ExactDeleteFile(items[i].path.c_str());
    }
  }
}

int Pack(const Command& c, std::string* log) {
  if (c.encrypt) return kUnsupported;
  CollectOptions options;
  options.baseDirectory = c.baseDirectory;
  options.recurse = c.recurse;
  options.shortNames = c.shortNames;
  options.archive = c.archive;
  FileCollector collector(options);
  for (const std::string& f : c.files) collector.Add(f);
  std::vector<std::string> names;
  std::vector<const FoundItem*> added;
  for (const FoundItem& item : collector.items) {
    const std::string name = StoredName(item, c.junkPaths);
    if (c.junkPaths && item.IsDirectory()) continue;
    bool duplicate = false;
    // Names compare ignoring case, so the first item wins: with -j, "a/x.txt" and "b/X.TXT" both
    // store as x.txt and only the first is added.
    for (const std::string& n : names) duplicate = duplicate || sjis::EqualNoCase(n, name);
    if (duplicate) continue;
    names.push_back(name);
    added.push_back(&item);
  }
  // With nothing to add, the command returns before the archive is opened for writing.
  if (added.empty()) return kNothingToDo;

  ReplacingFile out;
  if (!out.Begin(c.archive)) return WriteErrorCode(GetLastError());
  ArchiveWriter writer(out);
  // Members of an existing archive stay, but for those the new files replace.
  if (ExactGetFileAttributes(c.archive.c_str()) != INVALID_FILE_ATTRIBUTES) {
    FileSource old(c.archive.c_str());
    std::vector<zip::Entry> entries;
    // An existing file that is not a readable ZIP stops the command rather than being overwritten.
    if (!old.IsOpen() || !zip::ReadDirectory(old, &entries)) return kBadArchive;
    for (const zip::Entry& e : entries) {
      bool replaced = false;
      for (const std::string& n : names) replaced = replaced || sjis::EqualNoCase(ShiftJisName(e), n);
      if (replaced) continue;
      if (const int r = writer.Copy(old, e)) return r;
    }
  }
  Progress progress(c.progress);
  for (size_t i = 0; i < added.size(); ++i) {
    if (!progress.Step(names[i], i, added.size())) return kStoppedByUser;  // the archive stays as it was
    if (const int r = writer.Add(*added[i], names[i], c.level)) return r;
    *log += "  adding: " + names[i] + "\n";
  }
  if (const int r = writer.Finish()) return r;
  if (const int r = out.Commit(nullptr)) return r;
  if (c.move) RemoveMoved(collector.items, added);
  return 0;
}

}  // namespace

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!Parse(commandLine, &c)) return kBadCommand;
  // With --sfx the files and the level are ignored: only the named archive is converted.
  if (c.sfx) return MakeSelfExtracting(c.archive, log);
  if (!c.baseDirectory.empty() && !archiver_words::EndsInSeparator(c.baseDirectory)) c.baseDirectory += '\\';
  return Pack(c, log);
}

}  // namespace zip32j
