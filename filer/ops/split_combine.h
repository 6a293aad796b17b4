// Splitting files into numbered pieces with their description (.div) and join batch (.bat),
// and combining pieces again from a description or from marked files.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/split_files.h"

class CopyProgress;
class DirectoryChooser;

struct SplitRequest {
  std::string targetDir;
  double pieceSize = 0;
  bool batch = false;
};

// Writes the description (and the batch) of sourcePath into the target directory, then the
// pieces. An existing description is settled in "DialogCheckOverWrite". False when the file was
// not split completely (each failure reports itself).
bool SplitOne(HWND owner, const std::string& sourcePath, const SplitRequest& request, CopyProgress* progress);

// Reads the description file and combines its pieces (found beside it) into its recorded name
// in the same directory, with the recorded time and attributes. choosers (may be null) serve the
// tree and browse buttons of the directory prompt that asks for another place.
bool CombineFromDescription(HWND owner, const std::string& descriptionPath, CopyProgress* progress,
                            DirectoryChooser* choosers = nullptr);

// Joins pieces (names relative to pieceDir; sizes checked when sizesKnown) into target. A
// missing or wrongly sized piece asks for another directory; a stopped combine deletes the
// partial target. description (may be null) gives the time and attributes to set; choosers as
// for CombineFromDescription.
bool CombinePieces(HWND owner, std::string target, std::string pieceDir, const std::vector<split_files::Piece>& pieces,
                   bool sizesKnown, double total, const split_files::Description* description, CopyProgress* progress,
                   DirectoryChooser* choosers = nullptr);
