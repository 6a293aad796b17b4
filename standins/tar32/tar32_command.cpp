#include "standins/tar32/tar32_command.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/dir_path.h"
#include "core/archiver_words.h"
#include "core/sjis.h"
#include "core/tar_archive.h"
#include "standins/archive_io/archive_files.h"
#include "standins/archive_io/byte_stream.h"
#include "standins/archive_io/gzip_data.h"
#include "standins/archive_io/member_choice.h"
#include "standins/archive_io/progress_window.h"

namespace tar32 {

namespace {

// 100-nanosecond steps from 1601-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpoch = 116444736000000000ULL;

struct Command {
  std::string verb, archive, outputDir;
  std::vector<std::string> files;
  bool storePaths = true;
  bool compress = false;
  int level = 0;  // gzip level 1-9, 0 for zlib's default
  bool progress = true;
};

bool ParseCommand(const char* line, Command* c) {
  const std::vector<std::string> words = archiver_words::Split(line ? line : "");
  if (words.empty()) return false;
  c->verb = words[0];
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    // After the archive only the destination's "-o" is a switch: a name may start with '-'.
    const bool switchesEnded = !c->archive.empty() && (w != "-o" || !c->outputDir.empty() || !c->files.empty());
    if (switchesEnded) {
      c->files.push_back(w);
    } else if ((w == "-f" || w == "-o") && i + 1 < words.size()) {
      (w == "-f" ? c->archive : c->outputDir) = words[++i];
    } else if (w == "--use-directory=0") {
      c->storePaths = false;
    } else if (w.compare(0, 2, "-z") == 0) {
      c->compress = true;
      if (w.size() == 3 && w[2] >= '1' && w[2] <= '9') c->level = w[2] - '0';
    } else if (w == "--display-dialog=0") {
      c->progress = false;
    } else if (!w.empty() && w[0] == '-') {
      // switches the stand-in has no use for
    } else {
      c->files.push_back(w);
    }
  }
  return !c->archive.empty();
}


bool IsDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

// Writes bytes into a fresh file beside path and puts it in path's place only once it is
// complete and closed, so that a failure leaves whatever path held. 0, kDiskFull or kCannotWrite.
int WriteReplacing(const std::string& path, std::string_view bytes, uint64_t mtime) {
  const size_t sep = sjis::FindLastSeparator(path);
  const std::string dir = sep == std::string::npos ? "." : path.substr(0, sep + 1);
  char temp[MAX_PATH];
  if (dir.size() >= MAX_PATH - 14 || !GetTempFileNameA(dir.c_str(), "tar", 0, temp))
    return IsDiskFull(GetLastError()) ? kDiskFull : kCannotWrite;
  HANDLE h = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD error = h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  for (size_t done = 0; error == ERROR_SUCCESS && done < bytes.size();) {
    const DWORD want = DWORD(bytes.size() - done < (1u << 20) ? bytes.size() - done : (1u << 20));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, want, &written, nullptr))
      error = GetLastError();
    else if (written == 0)
      error = ERROR_DISK_FULL;  // nothing more goes in
    done += written;
  }
  if (error == ERROR_SUCCESS && mtime) {
    const uint64_t t = mtime * 10000000ULL + kUnixEpoch;
    FILETIME ft{DWORD(t), DWORD(t >> 32)};
    SetFileTime(h, nullptr, nullptr, &ft);
  }
  if (h != INVALID_HANDLE_VALUE && !CloseHandle(h) && error == ERROR_SUCCESS) error = GetLastError();
  if (error == ERROR_SUCCESS && !MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING)) error = GetLastError();
  if (error == ERROR_SUCCESS) return 0;
  DeleteFileA(temp);
  return IsDiskFull(error) ? kDiskFull : kCannotWrite;
}

// A member is wanted when no names are given, or it is one of them or lies below one.
// Where a member goes below base, its directories made: 0 with *target set, kSkip for a name
// that would leave the destination (written nowhere), or a code that ends the extraction.
constexpr int kSkip = -1;
int PrepareTarget(const tar::Member& m, const std::string& base, std::string* target) {
  if (!tar::IsSafeMemberName(m.name)) return kSkip;
  *target = base + sjis::Replaced(m.name, '/', '\\');
  if (!archive_io::MakeDirectories(base, *target, m.directory)) return kCannotMakeDirectory;
  if (m.directory) return 0;
  if (archive_io::IsReadOnlyFile(*target)) return kWriteProtected;
  return 0;
}

// At a zero block after index headers: the end mark holds when only zeros follow, or, after
// members, when a second zero block does (tar ignores whatever comes after that).
bool EndMarkHolds(archive_io::ByteStream& in, uint64_t index) {
  if (index == 0) return in.RestIsZero();
  char next[tar::kBlockSize];
  if (!in.Read(next, sizeof next)) return !in.Damaged();
  return std::all_of(next, next + sizeof next, [](char b) { return b == 0; });
}

std::string BaseOf(const Command& c) {
  return dirpath::WithSeparator(c.outputDir.empty() ? "." : c.outputDir);
}

// The archive taken whole into memory: for what the stream cannot read (a gzip file that
// holds no tar, compressions the stand-in does not read, damage), each answered by its code.
int ExtractImage(const Command& c, std::string* log) {
  std::string image;
  tar::Listing listing;
  if (const int read = ReadArchive(c.archive.c_str(), &image, &listing)) return read;
  const std::string base = BaseOf(c);
  int result = 0;
  const archive_io::MemberChoice choice(c.files);
  archive_io::Progress progress(c.progress);
  for (size_t i = 0; i < listing.members.size(); ++i) {
    const tar::Member& m = listing.members[i];
    if (!choice.Chooses(m.name)) continue;
    if (!progress.Step(m.name, i, listing.members.size())) return archive_io::kStoppedByUser;
    std::string target;
    const int prepared = PrepareTarget(m, base, &target);
    if (prepared == kSkip) result = kBadArchive;
    if (prepared) {
      if (prepared != kSkip) return prepared;
      continue;
    }
    if (m.directory) continue;
    if (const int written = WriteReplacing(target, tar::MemberData(image, m), m.mtime)) return written;
    *log += "x " + m.name + "\n";
  }
  return result;
}

// One member's data from the stream into a temporary file that replaces target when whole.
int WriteStreamed(archive_io::ByteStream& in, const std::string& target, const tar::Member& m) {
  archive_io::ReplacingFile out;
  if (!out.Begin(target)) return archive_io::WriteErrorCode(GetLastError());
  std::vector<char> buffer(256 * 1024);
  for (uint64_t left = m.size; left > 0;) {
    const size_t n = left < buffer.size() ? size_t(left) : buffer.size();
    if (!in.Read(buffer.data(), n)) return kBadArchive;
    if (!out.Write(buffer.data(), n)) return archive_io::WriteErrorCode(out.Error());
    left -= n;
  }
  const uint64_t t = m.mtime * 10000000ULL + kUnixEpoch;
  const FILETIME time{DWORD(t), DWORD(t >> 32)};
  return out.Commit(m.mtime ? &time : nullptr);
}

std::string SingleMemberName(std::string_view path);
uint64_t FileUnixTime(const char* path);

// A gzip file that holds no tar holds one file, named after the archive. It is read as a
// stream, never held whole: a few MB may unpack to gigabytes.
int ExtractSingleGzip(const Command& c, std::string* log) {
  const std::string name = SingleMemberName(c.archive);
  if (!archive_io::MemberChoice(c.files).Chooses(name)) return 0;
  archive_io::ByteStream in;
  if (!in.Open(c.archive.c_str()) || !in.Compressed()) return kBadArchive;
  const std::string base = BaseOf(c), target = base + name;
  if (!archive_io::MakeDirectories(base, target, false)) return kCannotMakeDirectory;
  if (archive_io::IsReadOnlyFile(target)) return kWriteProtected;
  archive_io::ReplacingFile out;
  if (!out.Begin(target)) return archive_io::WriteErrorCode(GetLastError());
  std::vector<char> buffer(256 * 1024);
  for (size_t n; (n = in.ReadSome(buffer.data(), buffer.size())) > 0;)
    if (!out.Write(buffer.data(), n)) return archive_io::WriteErrorCode(out.Error());
  if (in.Damaged()) return kBadArchive;
  const uint64_t mtime = FileUnixTime(c.archive.c_str()), t = mtime * 10000000ULL + kUnixEpoch;
  const FILETIME time{DWORD(t), DWORD(t >> 32)};
  if (const int r = out.Commit(mtime ? &time : nullptr)) return r;
  *log += "x " + name + "\n";
  return 0;
}

// Reads the archive once from start to end, writing each wanted member as it passes.
int Extract(const Command& c, std::string* log) {
  archive_io::ByteStream in;
  if (!in.Open(c.archive.c_str())) return kBadArchive;
  const std::string base = BaseOf(c);
  int result = 0;
  const archive_io::MemberChoice choice(c.files);
  archive_io::Progress progress(c.progress);
  char block[tar::kBlockSize];
  for (uint64_t index = 0;; ++index) {
    if (!in.Read(block, sizeof block)) {
      if (index == 0) return in.Compressed() ? ExtractSingleGzip(c, log) : ExtractImage(c, log);
      return in.Damaged() ? kBadArchive : result;  // an archive may end without its end mark
    }
    tar::Member m;
    uint64_t size = 0;
    const tar::HeaderKind kind = tar::ParseHeader(std::string_view(block, sizeof block), &m, &size);
    if (kind == tar::HeaderKind::kEnd) return EndMarkHolds(in, index) ? result : kBadArchive;
    if (kind == tar::HeaderKind::kDamaged && index == 0)
      return in.Compressed() ? ExtractSingleGzip(c, log) : ExtractImage(c, log);
    if (kind == tar::HeaderKind::kDamaged) return kBadArchive;
    const uint64_t span = tar::PaddedSize(size);
    if (kind == tar::HeaderKind::kSkipped || !choice.Chooses(m.name)) {
      if (!in.Skip(span)) return kBadArchive;
      continue;
    }
    if (!progress.Step(m.name, index, 0)) return archive_io::kStoppedByUser;
    std::string target;
    const int prepared = PrepareTarget(m, base, &target);
    if (prepared && prepared != kSkip) return prepared;
    if (prepared == kSkip || m.directory) {
      if (prepared == kSkip) result = kBadArchive;
      if (!in.Skip(span)) return kBadArchive;
      continue;
    }
    if (const int written = WriteStreamed(in, target, m)) return written;
    if (!in.Skip(span - m.size)) return kBadArchive;
    *log += "x " + m.name + "\n";
  }
}

uint64_t UnixTime(const FILETIME& ft) {
  const uint64_t t = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return t > kUnixEpoch ? (t - kUnixEpoch) / 10000000ULL : 0;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return n > 0 && n < sizeof full ? std::string(full, n) : path;
}

// Where a pack writes the archive: a temporary file beside it that replaces it only when
// complete, through gzip when asked. Nothing of the archive's size is held in memory.
class TarOutput {
 public:
  int Begin(const Command& c) {
    if (!file_.Begin(c.archive)) return archive_io::WriteErrorCode(GetLastError());
    if (c.compress) gzip_ = std::make_unique<archive_io::GzipWriter>(&file_, c.level);
    return 0;
  }
  bool Write(const void* data, size_t size) { return gzip_ ? gzip_->Write(data, size) : file_.Write(data, size); }
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
  bool Zeros(size_t size) { return Write(std::string(size, '\0')); }
  int Error() const { return file_.Error() ? archive_io::WriteErrorCode(file_.Error()) : kBadCommand; }
  int Commit() {
    if (gzip_ && !gzip_->Finish()) return Error();
    return file_.Commit(nullptr);
  }

 private:
  archive_io::ReplacingFile file_;
  std::unique_ptr<archive_io::GzipWriter> gzip_;
};

// Copies the members of an existing plain archive, up to its end mark, to the output.
int CopyExistingMembers(const std::string& archive, TarOutput* out) {
  HANDLE h = CreateFileA(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return kBadArchive;
  LARGE_INTEGER fileSize{};
  GetFileSizeEx(h, &fileSize);
  const uint64_t size = uint64_t(fileSize.QuadPart);
  std::vector<char> buffer(256 * 1024);
  auto readAt = [&](uint64_t offset, char* into, DWORD want) {
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    DWORD got = 0;
    return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && ReadFile(h, into, want, &got, nullptr) && got == want;
  };
  // A compressed archive is not appended to: it would come out uncompressed.
  char block[tar::kBlockSize];
  const DWORD head = DWORD(size < sizeof block ? size : sizeof block);
  int result = readAt(0, block, head) ? 0 : kBadArchive;
  if (!result && archive_io::CompressionOf(std::string_view(block, head)) != archive_io::Compression::kNone)
    result = kCompressionUnsupported;
  // The end of the last member: headers are read one by one, data is stepped over; only zeros
  // may follow the end mark.
  uint64_t end = 0;
  while (!result && end < size) {
    if (size - end < sizeof block || !readAt(end, block, sizeof block)) {
      result = kBadArchive;
      break;
    }
    tar::Member m;
    uint64_t dataSize = 0;
    const tar::HeaderKind kind = tar::ParseHeader(std::string_view(block, sizeof block), &m, &dataSize);
    if (kind == tar::HeaderKind::kEnd) {
      for (uint64_t at = end; !result && at < size;) {
        const DWORD want = DWORD(size - at < buffer.size() ? size - at : buffer.size());
        if (!readAt(at, buffer.data(), want) ||
            std::any_of(buffer.begin(), buffer.begin() + want, [](char b) { return b != 0; }))
          result = kBadArchive;
        at += want;
      }
      break;
    }
    if (kind == tar::HeaderKind::kDamaged) {
      result = kBadArchive;
      break;
    }
    end += sizeof block + tar::PaddedSize(dataSize);
    if (end > size) result = kBadArchive;
  }
  for (uint64_t done = 0; result == 0 && done < end;) {
    const DWORD want = DWORD(end - done < buffer.size() ? end - done : buffer.size());
    if (!readAt(done, buffer.data(), want))
      result = kBadArchive;
    else if (!out->Write(buffer.data(), want))
      result = out->Error();
    done += want;
  }
  CloseHandle(h);
  return result;
}

class Packer {
 public:
  Packer(const Command& c, TarOutput* out, std::string* log)
      : c_(c), out_(out), log_(log), archiveFull_(FullPath(c.archive)), progress_(c.progress) {}

  // Adds what a file argument names (wildcards allowed); directories with their contents.
  int AddArgument(const std::string& arg) {
    const size_t sep = sjis::FindLastSeparator(arg);
    const std::string dir = sep == std::string::npos ? "" : arg.substr(0, sep + 1);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(arg.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return kCannotWrite;
    int result = 0;
    do {
      if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
      result = AddFound(dir + fd.cFileName, fd);
    } while (result == 0 && FindNextFileA(h, &fd));
    FindClose(h);
    return result;
  }

 private:
  int AddFound(const std::string& path, const WIN32_FIND_DATAA& fd) {
    if (sjis::EqualNoCase(FullPath(path), archiveFull_)) return 0;  // never the archive itself
    // A junction or link leads out of what was chosen: it is neither followed nor stored.
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return 0;
    tar::Member m;
    m.name = StoredName(path);
    m.mtime = UnixTime(fd.ftLastWriteTime);
    m.directory = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (m.directory) {
      if (c_.storePaths) {
        const std::string header = tar::HeaderBlock(m, 0);
        if (header.empty()) return kBadCommand;
        if (!out_->Write(header)) return out_->Error();
      }
      return AddArgument(path + "\\*");
    }
    if (!progress_.Step(m.name, ++added_, 0)) return archive_io::kStoppedByUser;  // nothing is written
    if (const int result = AddFile(path, m)) return result;
    *log_ += "a " + m.name + "\n";
    return 0;
  }

  // The member's header and the file's data as it is read, padded to whole blocks.
  int AddFile(const std::string& path, const tar::Member& m) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return kCannotWrite;
    LARGE_INTEGER fileSize{};
    int result = GetFileSizeEx(h, &fileSize) ? 0 : kCannotWrite;
    const uint64_t size = uint64_t(fileSize.QuadPart);
    const std::string header = result ? std::string() : tar::HeaderBlock(m, size);
    if (!result && header.empty()) result = kBadCommand;
    if (!result && !out_->Write(header)) result = out_->Error();
    buffer_.resize(256 * 1024);
    for (uint64_t left = size; !result && left > 0;) {
      const DWORD want = DWORD(left < buffer_.size() ? left : buffer_.size());
      DWORD got = 0;
      // A file that shrinks meanwhile would leave the header's size unfilled.
      if (!ReadFile(h, buffer_.data(), want, &got, nullptr) || got != want)
        result = kCannotWrite;
      else if (!out_->Write(buffer_.data(), got))
        result = out_->Error();
      left -= got;
    }
    CloseHandle(h);
    if (!result && !out_->Zeros(size_t(tar::PaddedSize(size) - size))) result = out_->Error();
    return result;
  }

  // The path as stored: without drive and leading separators, '/' between the parts.
  std::string StoredName(const std::string& path) const {
    std::string_view p(path);
    if (!c_.storePaths) {
      const size_t sep = sjis::FindLastSeparator(p);
      if (sep != std::string_view::npos) p = p.substr(sep + 1);
    }
    if (p.size() >= 2 && p[1] == ':') p = p.substr(2);
    while (!p.empty() && (p[0] == '\\' || p[0] == '/')) p = p.substr(1);
    while (p.size() >= 2 && p[0] == '.' && (p[1] == '\\' || p[1] == '/')) p = p.substr(2);
    return sjis::Replaced(p, '\\', '/');
  }

  const Command& c_;
  TarOutput* out_;
  std::string* log_;
  std::string archiveFull_;
  archive_io::Progress progress_;
  uint64_t added_ = 0;
  std::vector<char> buffer_;
};

// Creates ("c") or appends to ("r") the archive; the archive is replaced only when complete.
int Pack(const Command& c, bool append, std::string* log) {
  TarOutput out;
  if (const int begun = out.Begin(c)) return begun;
  if (append && GetFileAttributesA(c.archive.c_str()) != INVALID_FILE_ATTRIBUTES)
    if (const int copied = CopyExistingMembers(c.archive, &out)) return copied;
  Packer packer(c, &out, log);
  for (const std::string& f : c.files) {
    const int result = packer.AddArgument(f);
    if (result) return result;
  }
  if (!out.Zeros(2 * tar::kBlockSize)) return out.Error();
  return out.Commit();
}

// The name of a gzip file's one member: the file's name without ".gz" (or ".z").
std::string SingleMemberName(std::string_view path) {
  const size_t sep = sjis::FindLastSeparator(path);
  std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
  const size_t dot = sjis::FindLast(name, '.');
  if (dot != std::string_view::npos && dot > 0 &&
      (sjis::EqualNoCase(name.substr(dot), ".gz") || sjis::EqualNoCase(name.substr(dot), ".z")))
    name = name.substr(0, dot);
  return std::string(name);
}

uint64_t FileUnixTime(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return 0;
  const uint64_t t = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return t > kUnixEpoch ? (t - kUnixEpoch) / 10000000ULL : 0;
}

// The one file of a gzip file that holds no tar; its size found by reading the data through.
int ListSingleGzip(const char* path, tar::Listing* listing) {
  archive_io::ByteStream in;
  if (!in.Open(path)) return kBadArchive;
  std::vector<char> buffer(256 * 1024);
  uint64_t size = 0;
  for (size_t n; (n = in.ReadSome(buffer.data(), buffer.size())) > 0;) size += n;
  if (in.Damaged()) return kBadArchive;
  tar::Member m;
  m.name = SingleMemberName(path);
  m.size = size;
  m.mtime = FileUnixTime(path);
  listing->members.assign(1, m);
  return 0;
}

}  // namespace

int ListArchive(const char* path, tar::Listing* listing) {
  listing->members.clear();
  archive_io::ByteStream in;
  if (!in.Open(path)) return kBadArchive;
  char block[tar::kBlockSize];
  for (uint64_t index = 0;; ++index) {
    const bool read = in.Read(block, sizeof block);
    tar::Member m;
    uint64_t size = 0;
    const tar::HeaderKind kind =
        read ? tar::ParseHeader(std::string_view(block, sizeof block), &m, &size) : tar::HeaderKind::kDamaged;
    if (kind == tar::HeaderKind::kDamaged && index == 0) {
      if (in.Compressed()) return ListSingleGzip(path, listing);
      std::string image;  // not a tar stream: the whole-image reading tells what it is
      return ReadArchive(path, &image, listing);
    }
    if (!read) break;  // an archive may end without its end mark
    if (kind == tar::HeaderKind::kEnd) return EndMarkHolds(in, index) ? 0 : kBadArchive;
    if (kind == tar::HeaderKind::kDamaged) return kBadArchive;
    if (kind == tar::HeaderKind::kMember) listing->members.push_back(m);
    if (!in.Skip(tar::PaddedSize(size))) return kBadArchive;
  }
  return in.Damaged() ? kBadArchive : 0;
}

int ReadArchive(const char* path, std::string* image, tar::Listing* listing) {
  if (!ReadWholeFile(path, image)) return kBadArchive;
  const archive_io::Compression compression = archive_io::CompressionOf(*image);
  if (compression == archive_io::Compression::kBzip2 || compression == archive_io::Compression::kUnixCompress)
    return kCompressionUnsupported;
  if (compression == archive_io::Compression::kGzip) return kBadArchive;  // the stream found it damaged
  return tar::ReadListing(*image, listing) ? 0 : kBadArchive;
}

bool ReadWholeFile(const char* path, std::string* bytes) {
  bytes->clear();
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(h, &size) && size.QuadPart < 0x40000000;
  if (ok) {
    bytes->resize(size_t(size.QuadPart));
    DWORD read = 0;
    ok = bytes->empty() || (ReadFile(h, &(*bytes)[0], DWORD(bytes->size()), &read, nullptr) && read == bytes->size());
  }
  CloseHandle(h);
  return ok;
}

int RunCommand(const char* commandLine, std::string* log) {
  Command c;
  if (!ParseCommand(commandLine, &c)) return kBadCommand;
  switch (c.verb.empty() ? '\0' : c.verb[0]) {
    case 'x':
    case 'e':
      return Extract(c, log);
    case 'c':
      return Pack(c, false, log);
    case 'r':
      return Pack(c, true, log);
    default:
      return kBadCommand;
  }
}

}  // namespace tar32
