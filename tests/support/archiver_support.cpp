#include "tests/support/archiver_support.h"

#include <windows.h>

#include "core/archive_command_line.h"
#include "core/settings_file.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "core/tar_archive.h"
#include "filer/app/process_state.h"
#include "filer/archive/archivers.h"
#include "tests/support/scratch.h"

namespace archiver_test {

std::string StandInLibrary(const char* file) { return test_support::BuildOutput(std::string("standins\\") + file); }

std::string MakeProgramDir(const std::string& name) {
  const std::string dir = test_support::ScratchDir("archiver", name);
  // FALSE lets each copy overwrite a file already there; a copy that fails is not reported.
  for (const char* file : kStandInLibraries) CopyFileA(StandInLibrary(file).c_str(), (dir + "\\" + file).c_str(), FALSE);
  sjis::CopyBounded(g_process.programDir, sizeof g_process.programDir, dir);
  return dir;
}

Settings DefaultSettings() {
  Settings s{};
  ApplySettingsDefaults(SettingsKeyTable(), &s);
  return s;
}

EnvSwitch::EnvSwitch(const char* name, const char* value) : name_(name) {
  char old[1024];
  const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
  // A zero result means the variable is unset; a result of 1024 or more means the value did not
  // fit, and such a value is taken as absent, so the destructor clears it.
  had_ = n > 0 && n < sizeof old;
  if (had_) previous_.assign(old, n);
  SetEnvironmentVariableA(name, value);
}
// A switch made inside another's time gives the outer value back, not nothing.
EnvSwitch::~EnvSwitch() { SetEnvironmentVariableA(name_, had_ ? previous_.c_str() : nullptr); }

bool WriteTar(const std::string& path, const TarMembers& members) {
  std::string image;
  for (const auto& m : members) {
    tar::Member member;
    // A trailing '/' marks a directory, stored without it: "d/" becomes name "d" with size 0 and
    // mode 0755.
    member.directory = !m.first.empty() && m.first.back() == '/';
    member.name = member.directory ? m.first.substr(0, m.first.size() - 1) : m.first;
    member.size = m.second.size();
    // A fixed time gives the same image from run to run.
    member.mtime = 1700000000;
    member.mode = member.directory ? 0755 : 0644;
    // One member that cannot be appended stops the write before anything reaches the disk.
    if (!tar::AppendMember(&image, member, m.second)) return false;
  }
  tar::AppendEndMark(&image);
  return test_support::WriteFileBytes(path, image);
}

TarMembers ReadTar(const std::string& path) {
  const std::string image = test_support::ReadFileBytes(path);
  tar::Listing listing;
  TarMembers out;
  if (!tar::ReadListing(image, &listing)) return out;
  // Directories get their '/' back, so ReadTar gives the names WriteTar was given.
  for (const tar::Member& m : listing.members)
    out.emplace_back(m.directory ? m.name + "/" : m.name, std::string(tar::MemberData(image, m)));
  return out;
}

std::vector<std::string> TarNames(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& m : ReadTar(path)) names.push_back(m.first);
  return names;
}

void ArchiverFixture::SetUp() {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  MakeProgramDir(name + "_prog");
  work = test_support::ScratchDir(group_, name);
  settings = DefaultSettings();
  settings.PackStatDlg = archive_cmd::kHideProgress;
  // The flows are tried on the TAR library alone (the first format the pack dialog offers);
  // a test that wants the ZIP libraries turns them on.
  settings.UseDll_Zip = settings.UseDll_IZp = 0;
  archivers::LoadArchivers(settings);
  // A failed assertion in SetUp ends the test as a failure before its body runs.
  ASSERT_NE(archivers::BindingFor(archivers::kTar), nullptr);
}

void ArchiverFixture::TearDown() {
  archivers::UnloadArchivers();
  SetCurrentDirectoryA("C:\\");
}

}  // namespace archiver_test
