/*
 * Keeps a process-wide pointer to the innermost live recorder. Construction pushes the recorder
 * and installs the static answerers, and destruction restores the previous hooks and recorder. The
 * static Answer and RecordExit reach the recorder only through that pointer, so recorders must end
 * in reverse order of creation.
 */
#include "tests/support/box_recorder.h"

namespace test_support {

namespace {
BoxRecorder* g_current = nullptr;
}  // namespace

BoxRecorder::BoxRecorder(std::deque<int> script, int fallbackAnswer)
    : answers(std::move(script)), fallback(fallbackAnswer), outer_(g_current) {
  g_current = this;
  previousBox_ = W_SetMessageBoxFn(Answer);
  previousExit_ = W_SetExitProcessFn(RecordExit);
}

BoxRecorder::~BoxRecorder() {
  W_SetExitProcessFn(previousExit_);
  W_SetMessageBoxFn(previousBox_);
  g_current = outer_;
}

std::vector<std::string> BoxRecorder::TextsWithCaption(const std::string& caption) const {
  std::vector<std::string> texts;
  for (const RecordedBox& box : boxes)
    if (box.caption == caption) texts.push_back(box.text);
  return texts;
}

int BoxRecorder::Answer(HWND owner, const char* text, const char* caption, UINT flags) {
  BoxRecorder* self = g_current;
  // The seam passes "" for a null text or caption; an answerer installed directly may not.
  self->boxes.push_back({owner, text ? text : "", caption ? caption : "", flags});
  // onBox runs after the box is recorded but before an answer is taken, so it already sees this
  // box in boxes.
  if (self->onBox) self->onBox();
  // Once the script is used up, every further box gets fallback (IDOK unless given).
  if (self->answers.empty()) return self->fallback;
  int answer = self->answers.front();
  self->answers.pop_front();
  return answer;
}

void BoxRecorder::RecordExit(int code) { g_current->exitCodes.push_back(code); }

}  // namespace test_support
