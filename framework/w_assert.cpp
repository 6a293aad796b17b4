/*
 * Formats the line, file and expression into a bounded text, showing a null file or expression as
 * empty, then beeps and shows a task-modal box whose default button is Cancel.
 */
#include "framework/w_assert.h"

#include <windows.h>

#include "core/sjis.h"
#include "framework/w_msgbox.h"

void W_AssertFailed(unsigned line, const char* file, const char* expression) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, "at line %u in file %s: \"%s\"", line, file ? file : "",
                      expression ? expression : "");
  MessageBeep(0);
  int answer = W_MessageBox(nullptr, text, "ASSERTION FAILURE",
                            MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONSTOP | MB_TASKMODAL);
  if (answer == IDCANCEL) W_ExitProcess(-1);
}
