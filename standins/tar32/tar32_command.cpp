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
#include "standins/archive_io/gzip_data.h"
#include "standins/archive_io/library_archive.h"
#include "standins/archive_io/member_choice.h"
#include "standins/archive_io/progress_window.h"
#include "framework/w_exact.h"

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


// Reads the archive once from start to end through libarchive, writing each wanted member as
// it passes: every tar variant (ustar, GNU and pax long names, sparse members, hard links) in
// every compression libarchive reads. TAR always replaces what is there.
int Extract(const Command& c, std::string* log) {
  const archive_io::MemberChoice choice(c.files);
  archive_io::LibraryExtraction request;
  request.format = archive_io::LibraryFormat::kTar;
  request.archive = c.archive;
  request.destination = dirpath::WithSeparator(c.outputDir.empty() ? "." : c.outputDir);
  request.choice = &choice;
  request.progress = c.progress;
  request.logPrefix = "x ";
  return archive_io::ExtractWithLibrary(request, log);
}

uint64_t UnixTime(const FILETIME& ft) {
  const uint64_t t = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return t > kUnixEpoch ? (t - kUnixEpoch) / 10000000ULL : 0;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD n = ExactGetFullPathName(path.c_str(), sizeof full, full, nullptr);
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
  HANDLE h = ExactCreateFile(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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
    HANDLE h = ExactFindFirstFile(arg.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return kCannotWrite;
    int result = 0;
    do {
      if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
      result = AddFound(dir + fd.cFileName, fd);
    } while (result == 0 && ExactFindNextFile(h, &fd));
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
    HANDLE h = ExactCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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
  if (append && ExactGetFileAttributes(c.archive.c_str()) != INVALID_FILE_ATTRIBUTES)
    if (const int copied = CopyExistingMembers(c.archive, &out)) return copied;
  Packer packer(c, &out, log);
  for (const std::string& f : c.files) {
    const int result = packer.AddArgument(f);
    if (result) return result;
  }
  if (!out.Zeros(2 * tar::kBlockSize)) return out.Error();
  return out.Commit();
}

}  // namespace

int ListArchive(const char* path, tar::Listing* listing) {
  listing->members.clear();
  std::vector<archive_io::LibraryMember> members;
  if (const int read = archive_io::ListWithLibrary(archive_io::LibraryFormat::kTar, path, &members))
    return read == archive_io::kUnsupported ? kCompressionUnsupported : kBadArchive;
  for (const archive_io::LibraryMember& l : members) {
    tar::Member m;
    m.name = l.name;
    while (m.name.size() > 1 && m.name.back() == '/') m.name.pop_back();
    if (m.name.empty() || m.name == "/") continue;  // the "./" entry: the archive's own folder
    m.size = l.directory ? 0 : l.size;
    m.mtime = UnixTime(l.time);
    m.directory = l.directory;
    listing->members.push_back(m);
  }
  return 0;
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
