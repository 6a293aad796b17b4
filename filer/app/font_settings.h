// Choosing the fonts of the information window, the file list and the tree (0xBC30-0xBC32)
// with the system's font dialog. A setting's size is a font height as LOGFONT takes it
// (negative: the character height).
#pragma once
#include "framework/w_win.h"

struct Settings;

enum class FontSetting { Info, List, Tree };

// The question asked when a list font fails the fixed-pitch test.
extern const char kFontQuestion[];
extern const char kFontQuestionCaption[];

// The font dialog opened on the setting's face, height and bold. The list font must pass the
// fixed-pitch test or be accepted anyway (No opens the dialog again, Cancel keeps the old
// font). True when a font was chosen and stored in *settings.
bool ChooseFontSetting(W_Win* owner, FontSetting which, Settings* settings);
