/*
 * Checks that a file taken out of an archive holds the same bytes as a fresh extraction of that
 * member. ReferenceCopies extracts the members once into its own temporary directory, and Matches
 * compares a file against the copy through SameFileContent. That directory is removed in the
 * destructor whether or not the extraction worked.
 */
#include "filer/archive/extraction_proof.h"

#include "core/archive_command_line.h"
#include "core/dir_path.h"
#include "core/settings_record.h"
#include "filer/archive/archive_actions.h"
#include "filer/archive/archiver_binding.h"
#include "filer/ops/delete_engine.h"
#include "framework/w_exact.h"

namespace archivers {

namespace {

class ReadHandle {
 public:
  // Shares only reading, so the open fails while another handle has the file open for writing, and
  // the comparison then reports no match.
  explicit ReadHandle(const std::string& path)
      : h_(ExactCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                       nullptr)) {}
  ~ReadHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// Reads until size bytes are in or the file ends; the count read, or -1 on an error.
long ReadFull(HANDLE h, char* buffer, DWORD size) {
  // ReadFile may return fewer bytes than asked, so the loop keeps reading until size is reached; a
  // read of zero bytes means end of file.
  DWORD total = 0;
  while (total < size) {
    DWORD n = 0;
    if (!ReadFile(h, buffer + total, size - total, &n, nullptr)) return -1;
    if (n == 0) break;
    total += n;
  }
  return long(total);
}

}  // namespace

bool SameFileContent(const std::string& a, const std::string& b) {
  ReadHandle fa(a), fb(b);
  if (fa.get() == INVALID_HANDLE_VALUE || fb.get() == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER sa, sb;
  // Different sizes end the comparison before any byte is read; two empty files come out equal.
  if (!GetFileSizeEx(fa.get(), &sa) || !GetFileSizeEx(fb.get(), &sb) || sa.QuadPart != sb.QuadPart) return false;
  constexpr DWORD kChunk = 256 * 1024;
  std::vector<char> ba(kChunk), bb(kChunk);
  for (;;) {
    // Both files are read in lockstep with full chunks, so equal sizes give equal counts, and an
    // unequal count shows a file changed during the comparison.
    const long na = ReadFull(fa.get(), ba.data(), kChunk), nb = ReadFull(fb.get(), bb.data(), kChunk);
    if (na < 0 || nb < 0 || na != nb) return false;
    if (na == 0) return true;
    if (memcmp(ba.data(), bb.data(), size_t(na)) != 0) return false;
  }
}

ReferenceCopies::ReferenceCopies(HWND owner, ArchiverBinding* binding, const char* archive,
                                 const std::vector<std::string>& paths, const Settings& settings)
    : owner_(owner), directory_(MakeTemporaryDirectory(settings)) {
  // Without a temporary directory or a binding, nothing is extracted and extracted_ stays false,
  // so nothing matches.
  if (directory_.empty() || !binding) return;
  // Always replacing, with paths left out, and with the user's progress dialog setting.
  extracted_ = binding->Extract(archive, directory_.c_str(), paths, archive_cmd::kAlwaysReplace,
                                settings.PackStatDlg | archive_cmd::kNoPaths, "");
}

ReferenceCopies::~ReferenceCopies() {
  // Removes the directory even when the extraction failed, since the directory itself was still
  // made.
  if (!directory_.empty()) RemoveTree(owner_, directory_.c_str(), true, false, false);
}

bool ReferenceCopies::Matches(const std::string& file, const std::string& diskPath) const {
  // An empty file name never matches, and nothing matches after a failed extraction.
  return extracted_ && !file.empty() && SameFileContent(file, PathOf(diskPath));
}

std::string ReferenceCopies::PathOf(const std::string& diskPath) const {
  return extracted_ ? dirpath::Join(directory_, diskPath) : std::string();
}

}  // namespace archivers
