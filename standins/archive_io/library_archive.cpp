#include "standins/archive_io/library_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "core/archive_members.h"
#include "core/sjis.h"
#include "core/zip_format.h"
#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/progress_window.h"
#include "standins/archive_io/zip_names.h"
#include "framework/w_exact.h"

namespace archive_io {

namespace {

constexpr size_t kReadBlock = 256 * 1024;
constexpr int kMaxHeaderRetries = 16;
constexpr int kMaxRestarts = 16;

struct ArchiveFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

void SupportFormat(archive* a, LibraryFormat format) {
  switch (format) {
    case LibraryFormat::kRar:
      archive_read_support_format_rar(a);
      archive_read_support_format_rar5(a);
      break;
    case LibraryFormat::kTar:
      archive_read_support_format_tar(a);
      // A compressed file that holds no tar is one member (the raw format takes it).
      archive_read_support_format_raw(a);
      archive_read_support_filter_gzip(a);
      archive_read_support_filter_bzip2(a);
      archive_read_support_filter_xz(a);
      archive_read_support_filter_lzma(a);
      archive_read_support_filter_compress(a);
      archive_read_support_filter_zstd(a);
      archive_read_support_filter_lzip(a);
      break;
    case LibraryFormat::kCab:
      archive_read_support_format_cab(a);
      break;
    case LibraryFormat::kZip:
      archive_read_support_format_zip_seekable(a);
      break;
  }
}

// What a message of the library says: encryption and unknown methods are unsupported, anything
// else is damage.
int CodeOfMessage(archive* a) {
  const char* text = archive_error_string(a);
  const std::string message = text ? text : "";
  for (const char* word : {"Unsupported", "unsupported", "not supported", "ncrypt", "assphrase"})
    if (message.find(word) != std::string::npos) return kUnsupported;
  return archive_errno(a) == ENOMEM ? kNoMemory : kBadData;
}

// Opens the archive's volumes for one pass from start to end; null when it cannot be opened
// (*failure: the code of why).
ArchivePtr OpenArchive(LibraryFormat format, const std::string& path, int* failure) {
  *failure = kBadArchive;
  ArchivePtr a(archive_read_new());
  if (!a) return nullptr;
  SupportFormat(a.get(), format);
  const std::vector<std::string> volumes = ArchiveVolumes(format, path);
  std::vector<const char*> names;
  for (const std::string& v : volumes) names.push_back(v.c_str());
  names.push_back(nullptr);
  if (archive_read_open_filenames(a.get(), names.data(), kReadBlock) != ARCHIVE_OK) {
    if (CodeOfMessage(a.get()) == kUnsupported) *failure = kUnsupported;
    return nullptr;
  }
  *failure = 0;
  return a;
}

bool IsValidIn(UINT codePage, const std::string& bytes) {
  return bytes.empty() ||
         MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0) > 0;
}

std::wstring Widened(UINT codePage, const std::string& bytes) {
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), &w[0], n);
  return w;
}

// A name as libarchive hands it over, in Shift-JIS. Names the archive keeps in Unicode come
// wide (or, where the library cannot widen them, as UTF-8); names kept as bytes come as those
// bytes widened one by one (the library runs in the "C" locale), which *raw receives. Bytes are
// read as UTF-8 when they are valid UTF-8, else as Shift-JIS as they are; only bytes that are
// neither are taken for the Latin-1 characters they widened to.
std::string NameOf(const wchar_t* wide, const char* utf8, bool unicodeFormat, std::string* raw) {
  raw->clear();
  if (!wide) return utf8 ? WideToShiftJis(Widened(CP_UTF8, utf8)) : "";
  const std::wstring w(wide);
  // A format that keeps every name in Unicode (RAR 5) hands over real characters, also where all
  // of them lie below 0x100 ("a¥b" is no pair of Shift-JIS bytes). Pax records may hold raw
  // bytes as well, so their names go through the reading of bytes below.
  if (unicodeFormat) return WideToShiftJis(w);
  bool bytes = true;
  for (wchar_t c : w) bytes = bytes && unsigned(c) <= 0xFF;
  if (!bytes) return WideToShiftJis(w);
  for (wchar_t c : w) *raw += char(c);
  if (IsValidIn(CP_UTF8, *raw)) return WideToShiftJis(Widened(CP_UTF8, *raw));
  if (IsValidIn(932, *raw)) return *raw;
  return WideToShiftJis(w);
}

FILETIME FileTimeOf(archive_entry* e) {
  FILETIME ft{};
  if (!archive_entry_mtime_is_set(e)) return ft;
  const int64_t seconds = archive_entry_mtime(e);
  const int64_t t = seconds * 10000000LL + archive_entry_mtime_nsec(e) / 100 + 116444736000000000LL;
  if (t <= 0) return ft;
  ft.dwLowDateTime = DWORD(uint64_t(t));
  ft.dwHighDateTime = DWORD(uint64_t(t) >> 32);
  return ft;
}

// The single file a compressed file holds: the file's name without its compression suffix.
std::string SingleFileName(const std::string& path) {
  const size_t sep = sjis::FindLastSeparator(path);
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  const size_t dot = sjis::FindLast(name, '.');
  if (dot != std::string::npos && dot > 0) {
    const std::string suffix = name.substr(dot);
    for (const char* s : {".gz", ".z", ".bz2", ".xz", ".lzma", ".zst"})
      if (sjis::EqualNoCase(suffix, s)) return name.substr(0, dot);
  }
  return name;
}

// One pass over an archive, member by member.
class Pass {
 public:
  Pass(LibraryFormat format, const std::string& path) : path_(path), a_(OpenArchive(format, path, &openFailure_)) {}

  // 0 with *m filled, -1 at the end, or a result code.
  int Next(LibraryMember* m) {
    if (!a_) return openFailure_;
    int r = ARCHIVE_RETRY;
    for (int tries = 0; r == ARCHIVE_RETRY && tries < kMaxHeaderRetries; ++tries)
      r = archive_read_next_header(a_.get(), &entry_);
    if (r == ARCHIVE_EOF) return -1;
    fatal_ = fatal_ || r == ARCHIVE_FATAL;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
      const int code = CodeOfFailure();
      return index_ == 0 && code == kBadData ? kBadArchive : code;
    }
    if (archive_format(a_.get()) == ARCHIVE_FORMAT_RAW) {
      // Raw data taken for a member only when it came out of a compression.
      if (archive_filter_count(a_.get()) < 2 || index_ > 0) return index_ == 0 ? kBadArchive : -1;
    }
    ++index_;
    Describe(m);
    return 0;
  }

  // The current member's data into out, never more than its declared size; 0 or a code.
  int CopyData(const LibraryMember& m, OutputFile& out, uint32_t* crc) {
    const uint64_t limit = archive_entry_size_is_set(entry_) ? m.size : UINT64_MAX;
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    uint64_t written = 0;
    for (;;) {
      const int r = archive_read_data_block(a_.get(), &block, &size, &offset);
      if (r == ARCHIVE_EOF) break;
      fatal_ = fatal_ || r == ARCHIVE_FATAL;
      if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return CodeOfFailure();
      if (offset < 0 || uint64_t(offset) < written || uint64_t(offset) > limit || size > limit - uint64_t(offset))
        return kBadData;  // out of order, or beyond the declared size
      // A hole of a sparse member is zeros.
      if (!WriteZeros(out, uint64_t(offset) - written, crc) || (size && !out.Write(block, size)))
        return WriteErrorCode(out.Error());
      if (crc) *crc = uint32_t(::crc32(*crc, static_cast<const Bytef*>(block), uInt(size)));
      written = uint64_t(offset) + size;
    }
    if (limit != UINT64_MAX && written < limit) {
      if (archive_entry_sparse_count(entry_) == 0) return kBadData;  // less than declared
      if (!WriteZeros(out, limit - written, crc)) return WriteErrorCode(out.Error());
    }
    return 0;
  }

  void Skip() { archive_read_data_skip(a_.get()); }

  // The code of the library's last failure: encryption and unknown methods are refused as
  // unsupported, anything else is damage.
  int CodeOfFailure() const {
    if (entry_ && archive_entry_is_encrypted(entry_)) return kUnsupported;
    return CodeOfMessage(a_.get());
  }

  // After a fatal failure the library reads nothing more of the archive.
  bool Fatal() const { return fatal_; }

 private:
  void Describe(LibraryMember* m) {
    *m = LibraryMember();
    const int format = archive_format(a_.get());
    const bool unicode = format == ARCHIVE_FORMAT_RAR_V5;
    m->name = NameOf(archive_entry_pathname_w(entry_), archive_entry_pathname_utf8(entry_), unicode, &m->rawName);
    if (archive_format(a_.get()) == ARCHIVE_FORMAT_RAW) m->name = SingleFileName(path_);
    // "tar czf x.tgz ." names every member below "./": the archive's own folder, not a level.
    while (m->name.compare(0, 2, "./") == 0) m->name.erase(0, 2);
    m->size = archive_entry_size_is_set(entry_) ? uint64_t(archive_entry_size(entry_)) : 0;
    m->time = FileTimeOf(entry_);
    const auto type = archive_entry_filetype(entry_);
    m->directory = type == AE_IFDIR;
    m->symlink = type == AE_IFLNK;
    std::string rawLink;
    if (archive_entry_hardlink_w(entry_) || archive_entry_hardlink_utf8(entry_))
      m->hardlinkTo = NameOf(archive_entry_hardlink_w(entry_), archive_entry_hardlink_utf8(entry_), unicode, &rawLink);
    m->encrypted = archive_entry_is_encrypted(entry_) != 0;
  }

  // A hole of a sparse member; its zeros go into the CRC only when one is kept.
  static bool WriteZeros(OutputFile& out, uint64_t count, uint32_t* crc) {
    static const char zeros[64 * 1024] = {};
    if (!out.Hole(count)) return false;
    for (; crc && count > 0;) {
      const size_t n = count < sizeof zeros ? size_t(count) : sizeof zeros;
      *crc = uint32_t(::crc32(*crc, reinterpret_cast<const Bytef*>(zeros), uInt(n)));
      count -= n;
    }
    return true;
  }

  std::string path_;
  int openFailure_ = 0;
  ArchivePtr a_;
  archive_entry* entry_ = nullptr;
  size_t index_ = 0;
  bool fatal_ = false;
};

// Where a member goes below base; empty for the destination itself ("./"), kBadArchive for a
// name that would leave it.
int RelativeTarget(const LibraryMember& m, bool withPaths, std::string* relative) {
  std::string name = sjis::Replaced(m.name, '\\', '/');
  while (name.size() >= 2 && name[0] == '.' && name[1] == '/') name.erase(0, 2);
  if (name.empty() || name == ".") {
    relative->clear();
    return 0;
  }
  *relative = zip::SafeRelativeName(name);
  if (relative->empty()) return kBadArchive;
  if (!withPaths) {
    const size_t sep = sjis::FindLast(*relative, '/');
    if (sep != std::string::npos) relative->erase(0, sep + 1);
  }
  return 0;
}

class Extraction {
 public:
  Extraction(const LibraryExtraction& request, std::string* log)
      : request_(request),
        log_(log),
        pass_(std::make_unique<Pass>(request.format, request.archive)),
        progress_(request.progress) {}

  int Run() {
    int result = 0, restarts = 0;
    size_t resumeAt = 0, chosen = 0;
    LibraryMember m;
    for (size_t position = 0;; ++position) {
      const int next = pass_->Next(&m);
      if (next == -1) break;
      if (next) return result ? result : next;
      if (position < resumeAt) continue;  // done before the pass was started again
      if (request_.nameOf) m.name = request_.nameOf(position, m);
      if (!request_.choice->Chooses(m.name)) continue;
      ++chosen;
      if (!progress_.Step(m.name, position, 0)) return kStoppedByUser;
      const int r = One(m, position);
      if (r == kDiskFull || r == kCannotMakeDirectory || r == kWriteProtected || r == kNoMemory) return r;
      if (r) result = r;
      if (pass_->Fatal()) {
        // The library reads nothing more in this pass: a fresh one goes on after the member,
        // unless stepping over it fails too (a solid archive decodes what it steps over).
        result = result ? result : kBadData;
        if (++restarts > kMaxRestarts) return result;
        pass_ = std::make_unique<Pass>(request_.format, request_.archive);
        resumeAt = position + 1;
        position = size_t(-1);
      }
    }
    if (chosen < request_.expectedMembers) return result ? result : kBadData;
    return result;
  }

 private:
  int One(const LibraryMember& m, size_t position) {
    std::string relative;
    if (const int r = RelativeTarget(m, request_.withPaths, &relative)) return r;
    if (relative.empty() || (m.directory && !request_.withPaths)) return 0;
    const std::string target = request_.destination + archive_members::DiskPath(relative);
    if (!MakeDirectories(request_.destination, target, m.directory)) return kCannotMakeDirectory;
    if (m.directory || m.symlink) return 0;
    if (m.encrypted) return kUnsupported;
    if (request_.keepsExisting && request_.keepsExisting(target, m.time)) return 0;
    if (IsReadOnlyFile(target)) return kWriteProtected;
    ReplacingFile out;
    if (!out.Begin(target)) return WriteErrorCode(GetLastError());
    if (!m.hardlinkTo.empty() && m.size == 0) {
      if (const int r = CopyLinked(m, out)) return r;
    } else {
      uint32_t crc = 0, expected = 0;
      if (const int r = pass_->CopyData(m, out, request_.crcOf ? &crc : nullptr)) return r;
      // Where the library checks no CRC, the stand-in checks the one its own reading found.
      if (request_.crcOf && request_.crcOf(position, m, &expected) && crc != expected) return kBadData;
    }
    const FILETIME* time = m.time.dwLowDateTime || m.time.dwHighDateTime ? &m.time : nullptr;
    if (const int r = out.Commit(time)) return r;
    written_[m.name] = target;
    *log_ += request_.logPrefix + relative + "\n";
    return 0;
  }

  // A hard link's data: that of the member it names, already written in this pass.
  int CopyLinked(const LibraryMember& m, OutputFile& out) {
    const auto found = written_.find(m.hardlinkTo);
    if (found == written_.end()) return kBadData;
    FileSource source(found->second.c_str());
    if (!source.IsOpen()) return kCannotRead;
    std::vector<char> buffer(kReadBlock);
    for (uint64_t at = 0; at < source.Size();) {
      const size_t n = size_t(source.Size() - at < buffer.size() ? source.Size() - at : buffer.size());
      if (!source.ReadAt(at, buffer.data(), n)) return kCannotRead;
      if (!out.Write(buffer.data(), n)) return WriteErrorCode(out.Error());
      at += n;
    }
    return 0;
  }

  const LibraryExtraction& request_;
  std::string* log_;
  std::unique_ptr<Pass> pass_;
  Progress progress_;
  std::map<std::string, std::string> written_;  // member name → the file it became
};

bool Exists(const std::string& path) { return ExactGetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::string NameAsStored(const LibraryMember& listed, const std::string& ownName) {
  if (listed.rawName.empty()) return listed.name;
  // Bytes read as UTF-8 (see NameOf) are taken so, with their separators as stored.
  const bool nonAscii = std::any_of(listed.rawName.begin(), listed.rawName.end(), [](char c) { return c & 0x80; });
  if (nonAscii && IsValidIn(CP_UTF8, listed.rawName))
    return IsValidIn(CP_UTF8, ownName) ? WideToShiftJis(Widened(CP_UTF8, ownName)) : listed.name;
  std::string slashed = ownName;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  return slashed == listed.rawName ? ownName : listed.name;
}

std::vector<std::string> ArchiveVolumes(LibraryFormat format, const std::string& path) {
  std::vector<std::string> volumes{path};
  if (format != LibraryFormat::kRar) return volumes;
  const size_t dot = sjis::FindLast(path, '.');
  if (dot == std::string::npos || !sjis::EqualNoCase(path.substr(dot), ".rar")) return volumes;
  // "name.partN.rar": the numbers after N, with as many digits.
  const std::string stem = path.substr(0, dot);
  size_t digits = 0;
  while (digits < stem.size() && isdigit(static_cast<unsigned char>(stem[stem.size() - 1 - digits]))) ++digits;
  const size_t partAt = stem.size() - digits;
  if (digits > 0 && partAt >= 5 && sjis::EqualNoCase(stem.substr(partAt - 5, 5), ".part")) {
    for (unsigned long n = std::stoul(stem.substr(partAt)) + 1;; ++n) {
      std::string number = std::to_string(n);
      if (number.size() < digits) number.insert(0, digits - number.size(), '0');
      const std::string next = stem.substr(0, partAt) + number + ".rar";
      if (!Exists(next)) break;
      volumes.push_back(next);
    }
    return volumes;
  }
  // The older naming: "name.rar", "name.r00", "name.r01", ...
  for (int n = 0; n < 1000; ++n) {
    char suffix[8];
    snprintf(suffix, sizeof suffix, n < 100 ? ".r%02d" : ".s%02d", n % 100);
    const std::string next = stem + suffix;
    if (!Exists(next)) break;
    volumes.push_back(next);
  }
  return volumes;
}

int ProbeWithLibrary(LibraryFormat format, const std::string& path, bool* empty) {
  Pass pass(format, path);
  LibraryMember m;
  const int next = pass.Next(&m);
  if (empty) *empty = next == -1;
  return next == -1 ? 0 : next;  // an archive without members is still one
}

int ListWithLibrary(LibraryFormat format, const std::string& path, std::vector<LibraryMember>* members) {
  members->clear();
  Pass pass(format, path);
  LibraryMember m;
  for (;;) {
    const int next = pass.Next(&m);
    if (next == -1) return 0;
    if (next) return next;
    members->push_back(m);
    pass.Skip();
  }
}

int ExtractWithLibrary(const LibraryExtraction& request, std::string* log) {
  Extraction extraction(request, log);
  return extraction.Run();
}

}  // namespace archive_io
