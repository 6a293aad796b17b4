// The properties commands of the file list: the report of the cursor file or directory
// (0xB488), of the current drive (0xB489) and of every drive (0xB490), shown as text, and the
// shell's own property sheet of the cursor entry (0xB491).
#pragma once

#include <string>

struct Settings;
class FileListControl;

void RunPropertiesCommand(FileListControl* list, int id);

// The reports as the system describes the path, the drive root ("X:\") or all drives.
std::string FileReportText(const std::string& path, const Settings& settings);
std::string DriveReportText(const std::string& root);
std::string AllDrivesReportText();
