// The viewer's settings record and the key table of Config\TovView.ini. Field names are the
// keys of the file; colours are COLORREF values (0x00BBGGRR), flags one byte (0 or 1), texts
// zero-terminated Shift-JIS in buffers of the sizes the file format fixes.
#pragma once
#include <cstdint>
#include <string>

#include "core/config_store.h"
#include "core/settings_file.h"
#include "core/settings_record.h"

struct ViewerSettings {
  int32_t WindowsPosL;
  int32_t WindowsPosR;
  int32_t WindowsPosT;
  int32_t WindowsPosB;
  uint8_t WindowMaximize;
  uint8_t SavePosition;
  uint8_t CloseAndEdit;
  uint8_t AutoRet;
  uint8_t ManuRet;
  int32_t RetLen;
  uint8_t LineNum;
  uint8_t ShowCtrl;
  uint32_t ScrollLine;
  uint8_t ScrollHalf;
  uint8_t ScrollBarH;
  uint8_t ScrollBarV;
  uint32_t ColorText;
  uint32_t ColorCtrl;
  uint32_t ColorBack;
  uint32_t ColorLine;
  uint8_t AutoKanji;
  int32_t ChkKnjLen;
  uint8_t AutoGraph;
  int32_t UseSpi;
  char SpiDir[304];
  char TextEditor[304];
  char BinaryEditor[304];
  char GraphicEditor[304];
  char FontName[32];
  int32_t FontSize;
  int32_t TabSize1;
  int32_t TabSize2;
  char FindStr[1024];
};

const SettingsKey* ViewerKeyTable();

// Zero-fills the record and sets every default: those of the key table and the window
// rectangle (the desktop shrunk by a twelfth of its width on the left and right and by a
// thirty-second of its height at the top and bottom).
void SetViewerDefaults(ViewerSettings* settings, const ScreenRect& desktop);

// Brings values read from the file into their ranges: RetLen 1 to 65536, ScrollLine 1 to 20,
// tab widths at least 1, ChkKnjLen at least 5120, UseSpi 0 to 3.
void LimitViewerSettings(ViewerSettings* settings);

// "Config\TovView.ini" below the program directory.
std::string ViewerSettingsPath(const std::string& programDir);
