// The properties commands of the file list: the report of the cursor file or directory
// (0xB488), of the current drive (0xB489) and of every drive (0xB490), shown as text, and the
// shell's own property sheet of the cursor entry (0xB491).
#pragma once

#include <string>

#include "filer/ops/operation_request.h"

// Shows the report (or the property sheet) of the request's cursor entry, directory or drives.
void RunPropertiesCommand(const OperationRequest& request, int id);

// The reports as the system describes the path, the drive root ("X:\") or all drives.
std::string FileReportText(const std::string& path, const Settings& settings);
std::string DriveReportText(const std::string& root);
std::string AllDrivesReportText();
