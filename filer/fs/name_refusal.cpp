/*
 * Formats the refusal text with the file's name into a bounded buffer and shows it in an
 * exclamation box.
 */
#include "filer/fs/name_refusal.h"

#include "core/sjis.h"
#include "framework/w_exact.h"
#include "framework/w_msgbox.h"

void RefuseInexactName(HWND owner, const std::string& name) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, kInexactNameRefusal, name.c_str());
  W_MessageBox(owner, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}
