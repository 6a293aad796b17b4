/*
 * Runs cab32 command lines. Parse turns the switches, the archive, an optional destination ending
 * in a separator and the member names into a Command, and RunCommand passes it to Extract or
 * Create. Extract decodes stored and MSZIP folders itself, one folder at a time in offset order,
 * and hands the chosen members of other folders to libarchive afterwards. Create collects the
 * files, writes the header records, then streams the data through BlockWriter, and finally patches
 * the cabinet size into the header before committing.
 */
#include "standins/cab32/cab32_command.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "core/dir_path.h"
#include "core/archive_members.h"
#include "core/archiver_words.h"
#include "core/sjis.h"
#include "core/wildcard.h"
#include "standins/archive_io/cab_folder_data.h"
#include "standins/archive_io/file_collector.h"
#include "standins/archive_io/library_archive.h"
#include "standins/archive_io/member_choice.h"
#include "standins/archive_io/zip_names.h"
#include "standins/archive_io/progress_window.h"
#include "framework/w_exact.h"

namespace cab32 {

namespace {

using namespace archive_io;

constexpr UINT kShiftJis = 932;

struct Command {
  bool extract = false, create = false, recurse = false, onlyNewer = false, msZip = false, otherMethod = false,
       selfExtracting = false, progress = true;
  std::string archive, directory;
  std::vector<std::string> names;
};

// Returns false only when no archive word is found; unknown switches are ignored.
bool Parse(const char* line, Command* c) {
  for (const std::string& w : archiver_words::Split(line ? line : "")) {
    // Switches come before the archive; after it a name may start with '-'.
    if (c->archive.empty() && w.size() >= 2 && w[0] == '-') {
      if (w == "-x") c->extract = true;
      if (w == "-a") c->create = true;
      if (w == "-r") c->recurse = true;
      if (w == "-n") c->onlyNewer = true;
      if (w == "-f") c->selfExtracting = true;
      if (w == "-mz") c->msZip = true;
      if (w == "-i") c->progress = false;
      if (w.compare(0, 3, "-ml") == 0 || w.compare(0, 3, "-mq") == 0) c->otherMethod = true;
      continue;  // "-o" changes nothing here
    }
    if (c->archive.empty()) {
      c->archive = w;
    } else if (c->directory.empty() && c->names.empty() && archiver_words::EndsInSeparator(w)) {
      c->directory = w;
    } else {
      c->names.push_back(w);
    }
  }
  return !c->archive.empty();
}

// Converts through UTF-16. When no wide characters come out (empty text or a failed conversion),
// the text is returned as it is.
std::string Convert(const std::string& text, UINT from, UINT to) {
  const int wide = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
  if (wide <= 0) return text;
  std::wstring w(size_t(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), int(text.size()), &w[0], wide);
  const int n = WideCharToMultiByte(to, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(to, 0, w.data(), wide, &out[0], n, nullptr, nullptr);
  return out;
}

FILETIME FileTimeOf(const cab::File& f) {
  FILETIME local{}, utc{};
  DosDateTimeToFileTime(f.dosDate, f.dosTime, &local);
  LocalFileTimeToFileTime(&local, &utc);
  return utc;
}

struct Target {
  const cab::File* file;
  std::string path;  // empty: the member's data is passed over
};

// Writes the wanted files of one folder, reading its blocks once in order.
int ExtractFolder(FileSource& source, const cab::Cabinet& cabinet, size_t folder, std::vector<Target>& targets,
                  Progress& progress, std::string* log) {
  // Sorting by offset within the folder lets one forward pass over the blocks serve every target.
  std::sort(targets.begin(), targets.end(),
            [](const Target& a, const Target& b) { return a.file->folderOffset < b.file->folderOffset; });
  const cab::Folder& f = cabinet.folders[folder];
  FolderBlocks blocks(source, f, cabinet.dataReserve);
  std::string block;
  uint64_t blockStart = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    // Progress counts targets, so done is i out of this folder's target count only.
    if (!progress.Step(ShiftJisName(*t.file), i, targets.size())) return kStoppedByUser;
    ReplacingFile out;
    if (!t.path.empty() && !out.Begin(t.path)) return WriteErrorCode(GetLastError());
    uint64_t need = t.file->folderOffset, left = t.file->size;
    // blockStart only grows, so a target starting before the current block can no longer be
    // reached.
    if (need < blockStart) return kBadData;  // members that overlap are not read back
    while (left > 0) {
      // Skips whole blocks until need falls inside the current one; block starts empty, so the
      // first pass loads the first block. For example, with blocks of 32768 bytes and need 40000,
      // two blocks are read and from is 7232.
      while (need >= blockStart + block.size()) {
        blockStart += block.size();
        if (!blocks.Next(&block)) return blocks.Error() ? blocks.Error() : kBadData;
      }
      const size_t from = size_t(need - blockStart);
      const size_t take = size_t(std::min<uint64_t>(left, block.size() - from));
      // A target with an empty path is still walked through, so the blocks keep step with later
      // offsets, but nothing is written for it.
      if (!t.path.empty() && !out.Write(block.data() + from, take)) return WriteErrorCode(out.Error());
      need += take;
      left -= take;
    }
    if (t.path.empty()) continue;
    const FILETIME time = FileTimeOf(*t.file);
    // Commit gets the member's time, and the log line is added only after the commit succeeds.
    if (const int r = out.Commit(&time)) return r;
    *log += "  extracting: " + ShiftJisName(*t.file) + "\n";
  }
  return 0;
}

bool DecodesItself(const cab::Folder& folder) { return folder.Type() == cab::kNone || folder.Type() == cab::kMsZip; }

// The members of LZX (and Quantum) folders, through libarchive: it reads LZX, and refuses
// Quantum as unsupported.
int ExtractThroughLibrary(const Command& c, const cab::Cabinet& cabinet, const std::vector<std::string>& names,
                          std::string* log) {
  const MemberChoice choice(names);
  LibraryExtraction request;
  request.format = LibraryFormat::kCab;
  request.archive = c.archive;
  request.destination = dirpath::WithSeparator(c.directory);
  request.choice = &choice;
  request.progress = c.progress;
  request.logPrefix = "  extracting: ";
  request.keepsExisting = [&c](const std::string& target, const FILETIME& time) {
    return c.onlyNewer && ExistingIsNotOlder(target, time);
  };
  // libarchive lists the files in the cabinet's order: the names the stand-in read (and the
  // filer chose) are theirs, where the sizes agree.
  request.nameOf = [&cabinet](size_t position, const LibraryMember& m) {
    const bool same = position < cabinet.files.size() && cabinet.files[position].size == m.size;
    return same ? ShiftJisName(cabinet.files[position]) : m.name;
  };
  request.expectedMembers = names.size();
  return ExtractWithLibrary(request, log);
}

int Extract(const Command& c, std::string* log) {
  FileSource source(c.archive.c_str());
  cab::Cabinet cabinet;
  if (!source.IsOpen() || !cab::ReadCabinet(source, &cabinet)) return kBadArchive;
  const std::string base = dirpath::WithSeparator(c.directory);
  int result = 0;
  const archive_io::MemberChoice choice(c.names);
  Progress progress(c.progress);
  std::vector<std::string> viaLibrary;
  for (size_t folder = 0; folder < cabinet.folders.size(); ++folder) {
    std::vector<Target> targets;
    for (const cab::File& file : cabinet.files) {
      if (file.folder != folder) continue;
      const std::string name = ShiftJisName(file);
      if (!choice.Chooses(name)) continue;
      if (!DecodesItself(cabinet.folders[folder])) {
        viaLibrary.push_back(name);
        continue;
      }
      const std::string relative = zip::SafeRelativeName(name);
      if (relative.empty()) {
        // The error is kept but the loop goes on, so the other members are still extracted.
        result = kBadArchive;  // a name that would leave the destination is written nowhere
        continue;
      }
      const std::string path = base + archive_members::DiskPath(relative);
      // Directories are made before any data is read, and a failure here ends the whole command.
      if (!MakeDirectories(base, path, false)) return kCannotMakeDirectory;
      const bool keep = c.onlyNewer && ExistingIsNotOlder(path, FileTimeOf(file));
      // With -n and an existing file that is not older, the target keeps an empty path, so its
      // data is skipped.
      targets.push_back({&file, keep ? std::string() : path});
    }
    if (targets.empty()) continue;
    const int r = ExtractFolder(source, cabinet, folder, targets, progress, log);
    // A full disk or a stop ends the command at once; other folder errors are remembered and the
    // next folder is tried.
    if (r == kDiskFull || r == kStoppedByUser) return r;
    if (r) result = r;
  }
  if (!viaLibrary.empty())
    if (const int r = ExtractThroughLibrary(c, cabinet, viaLibrary, log)) return r;
  return result;
}

// The stored form of a name: Shift-JIS names with other than ASCII go in as flagged UTF-8.
void StoreName(const std::string& name, cab::File* file) {
  bool ascii = true;
  for (char ch : name) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
  file->name = ascii ? name : Convert(name, kShiftJis, CP_UTF8);
  // The flag tells ShiftJisName to convert the name back when the cabinet is read.
  if (!ascii) file->attributes |= cab::kNameIsUtf8;
}

class BlockWriter {
 public:
  BlockWriter(ReplacingFile& out, bool msZip) : out_(out), msZip_(msZip) {}
  bool Add(const char* data, size_t n) {
    while (n > 0) {
      // Fills pending_ up to kMaxBlock and emits a full block at once, so every block but the last
      // holds exactly kMaxBlock bytes.
      const size_t take = std::min(n, size_t(cab::kMaxBlock) - pending_.size());
      pending_.append(data, take);
      data += take;
      n -= take;
      if (pending_.size() == cab::kMaxBlock && !Emit()) return false;
    }
    return true;
  }
  bool Finish() { return pending_.empty() || Emit(); }
  uint32_t count = 0;

 private:
  // MSZIP compression is given the previous block's uncompressed bytes, which is why previous_
  // keeps them; the header records the uncompressed size.
  bool Emit() {
    std::string packed;
    if (msZip_ && !MsZipBlock(pending_, previous_, &packed)) return false;
    const std::string& data = msZip_ ? packed : pending_;
    if (!out_.Write(cab::DataBlockHeader(data, uint16_t(pending_.size()))) || !out_.Write(data))
      return false;
    ++count;
    previous_.swap(pending_);
    pending_.clear();
    return true;
  }
  ReplacingFile& out_;
  bool msZip_;
  std::string pending_, previous_;
};

int Create(const Command& c, std::string* log) {
  // Other methods (-ml, -mq) and self-extracting cabinets are refused.
  if (c.otherMethod || c.selfExtracting) return kUnsupported;
  CollectOptions options;
  options.recurse = c.recurse;
  options.separator = '\\';
  options.archive = c.archive;
  FileCollector collector(options);
  for (const std::string& n : c.names) collector.Add(n);
  std::vector<const FoundItem*> items;
  std::vector<cab::File> files;
  uint64_t total = 0;
  for (const FoundItem& item : collector.items) {
    if (item.IsDirectory()) continue;  // cabinets hold files only, their paths in their names
    cab::File f;
    // Only the low size word is taken; a file with a nonzero high word is refused below.
    f.size = item.data.nFileSizeLow;
    // Each file's offset in the single folder is the sum of the sizes before it.
    f.folderOffset = uint32_t(total);
    f.attributes = uint16_t(item.data.dwFileAttributes & 0x27);
    FILETIME local;
    FileTimeToLocalFileTime(&item.data.ftLastWriteTime, &local);
    FileTimeToDosDateTime(&local, &f.dosDate, &f.dosTime);
    StoreName(item.name, &f);
    total += f.size;
    // The checks run after total has grown, so the file that crosses a limit is the one refused.
    if (item.data.nFileSizeHigh || total > 0x7FFFFFFF || files.size() >= 0xFFFF) return kUnsupported;
    files.push_back(f);
    items.push_back(&item);
  }
  if (files.empty()) return kNothingToDo;
  const uint16_t compression = c.msZip ? cab::kMsZip : cab::kNone;
  // Rounded up: a total of three blocks' worth plus one byte gives four blocks.
  const uint32_t blocks = uint32_t((total + cab::kMaxBlock - 1) / cab::kMaxBlock);
  if (blocks > 0xFFFF) return kUnsupported;
  ReplacingFile out;
  // The header records go first with the block count worked out in advance; the cabinet's total
  // size is patched in at the end.
  if (!out.Begin(c.archive) || !out.Write(cab::HeaderRecords(0, compression, uint16_t(blocks), files)))
    return WriteErrorCode(out.Error() ? out.Error() : GetLastError());
  BlockWriter writer(out, c.msZip);
  std::vector<char> buffer(256 * 1024);
  Progress progress(c.progress);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!progress.Step(items[i]->name, i, items.size())) return kStoppedByUser;  // nothing is written
    HANDLE h = ExactCreateFile(items[i]->path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return kCannotRead;
    uint64_t read = 0;
    DWORD n = 0;
    bool ok = true;
    while (ok && ReadFile(h, buffer.data(), DWORD(buffer.size()), &n, nullptr) && n > 0) {
      read += n;
      // Reading more than the size counted at collection ends the copy, because the header already
      // holds that size.
      ok = read <= files[i].size && writer.Add(buffer.data(), n);
    }
    CloseHandle(h);
    if (!ok || read != files[i].size) return out.Error() ? WriteErrorCode(out.Error()) : kCannotRead;
    *log += "  adding: " + items[i]->name + "\n";
  }
  // The number of blocks written must equal the count already written into the header.
  if (!writer.Finish() || writer.count != blocks) return out.Error() ? WriteErrorCode(out.Error()) : kBadCommand;
  unsigned char size[4];
  const uint64_t cabinetSize = out.Position();
  // The cabinet's size is patched in little-endian byte order at offset 8 of the header.
  for (int k = 0; k < 4; ++k) size[k] = (unsigned char)(cabinetSize >> (8 * k));
  if (!out.PatchAt(8, size, sizeof size)) return WriteErrorCode(out.Error());
  return out.Commit(nullptr);
}

}  // namespace

std::string ShiftJisName(const cab::File& file) {
  // Names flagged as UTF-8 are converted to Shift-JIS; others are taken as stored.
  return file.attributes & cab::kNameIsUtf8 ? Utf8ToShiftJis(file.name) : file.name;
}

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!Parse(commandLine, &c)) return kBadCommand;
  // -f is refused before either command runs.
  if (c.selfExtracting) return kUnsupported;
  if (c.extract) return Extract(c, log);
  if (c.create) return Create(c, log);
  // A command with neither -x nor -a is rejected.
  return kBadCommand;
}

}  // namespace cab32
