// The key table of config\Tovak.ini.
#pragma once
#include "core/settings_file.h"

// Header, one row per key of the Settings record in file order, end line, table end.
const SettingsKey* SettingsKeyTable();
