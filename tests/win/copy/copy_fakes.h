// Stand-ins for the copy engine's progress dialog and questions, and the pieces every copy
// test builds: entry lists of files on the scratch drive and a run of the engine.
#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/file_entry_list.h"
#include "filer/ops/copy_engine.h"
#include "tests/support/box_recorder.h"

namespace copy_test {

// Records what the engine shows; asks for an abort after a number of polls when told to.
struct ProgressLog {
  int counted = 0;
  std::vector<std::pair<double, double>> fileSteps;  // (size, done) of every file bar update
  std::vector<std::string> infos;
  int pollsUntilAbort = -1;  // -1: never
  bool aborting = false;
  // Runs at every file bar update, before it is recorded (a test fills the volume there).
  std::function<void(double size, double done)> onFileStep;
  // The milliseconds the round of a file bar update took by the progress's clock, which moves
  // only by them (a clock that stands still by default: every round is quick).
  std::function<DWORD(double done)> roundTakes;
  DWORD clock = 0;
};

class FakeProgress : public CopyProgress {
 public:
  explicit FakeProgress(ProgressLog& log) : log_(log) {}
  void SetNames(const char*, const char*) override {}
  void SetFileProgress(double size, double done) override {
    if (log_.onFileStep) log_.onFileStep(size, done);
    if (log_.roundTakes) log_.clock += log_.roundTakes(done);
    log_.fileSteps.emplace_back(size, done);
  }
  DWORD Milliseconds() override { return log_.clock; }
  void SetOverall(double, double) override {}
  void SetDiskUsage(double, double) override {}
  void CountOne() override { ++log_.counted; }
  void SetInfo(const char* text) override { log_.infos.emplace_back(text); }
  bool PollAbort() override {
    if (log_.pollsUntilAbort >= 0 && log_.pollsUntilAbort-- == 0) log_.aborting = true;
    return log_.aborting;
  }
  void ClearAbort() override { log_.aborting = false; }

 private:
  ProgressLog& log_;
};

// Answers the overwrite dialog and the name prompt from scripts; records what was asked.
class FakeAsker : public CopyAsker {
 public:
  struct Choice {
    bool ok;
    int method;
    bool applyToRest;
  };
  std::unique_ptr<CopyProgress> OpenProgress(HWND, const char* verb, int total) override {
    verbs.emplace_back(verb);
    totals.push_back(total);
    return std::make_unique<FakeProgress>(progress);
  }
  bool AskOverwrite(HWND, OverwriteQuestion& q) override {
    asked.push_back({q.source, q.target, q.candidate ? q.candidate : "", q.method});
    if (choices.empty()) return false;
    Choice c = choices.front();
    choices.pop_front();
    q.method = c.method;
    q.applyToRest = c.applyToRest;
    return c.ok;
  }
  bool AskFileName(HWND, const char* title, const char* label, char* name, size_t size) override {
    nameTitles.emplace_back(std::string(title) + "|" + label + "|" + name);
    if (names.empty()) return false;
    lstrcpynA(name, names.front().c_str(), static_cast<int>(size));
    names.pop_front();
    return true;
  }
  void ShowLog(HWND, const char* text) override { logs.emplace_back(text); }

  struct Asked {
    std::string source, target, candidate;
    int method;
  };
  ProgressLog progress;
  std::vector<std::string> verbs;
  std::vector<int> totals;
  std::deque<Choice> choices;
  std::vector<Asked> asked;
  std::deque<std::string> names;
  std::vector<std::string> nameTitles;
  std::vector<std::string> logs;
};

// An entry as a directory window lists it (bare name) or a list file does (full path).
FileEntry Entry(const std::string& dir, const std::string& name, bool fullPath = false);
FileEntryList Entries(const std::string& dir, const std::vector<std::string>& names, bool fullPath = false);

// Options as the settings object starts them, with the policy given.
CopyOptions Options(bool askEachTime = false, int method = 5, bool checkMove = true);

// Sets the last-write time of a file to a fixed moment plus the offset in seconds.
void SetWriteTime(const std::string& path, double offsetSeconds);

// The texts of the recorded boxes, in order.
std::vector<std::string> Texts(const test_support::BoxRecorder& boxes);

// The names in a directory, sorted ("." and ".." left out).
std::vector<std::string> Listing(const std::string& dir);

// The same folder under the second letter of the scratch folder (U:), for moves across
// drives; empty when the run maps no such letter.
std::string OnSecondDrive(const std::string& scratchDir);

}  // namespace copy_test
