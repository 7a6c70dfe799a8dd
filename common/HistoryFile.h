#pragma once
// The history files (.hst) in the program folder behind the history combo
// boxes: the tag "NOLU_NIH_1", the entry count, then each entry's name, two
// ints and (from version 1 on) its colour. Version 0 files have no colours.

#include "common/HistoryEntry.h"

#include <QString>

#include <vector>

class CArchive;

enum HistoryKind : int {
    historyNewImage = 0,
    historyObjectLocation = 1,
    historyCustomColor = 2,     // the name of the colour dialog's file; never a history list
    historyPaperFavorite = 3,
};

// The file name of a kind ("NewImageHistory.hst"); empty for an unknown kind.
QString HistoryFileName(int kind);
// Where a history file of that name lives: every history file of the
// program (the combo boxes' and the multi-line creator's) sits in one folder.
QString HistoryFilePath(const QString& fileName);
// The fixed first item of a kind's list, which carries no entry.
QString HistoryFirstItemText(int kind);

// Reads a whole history file body. Raises CArchiveException when it is damaged.
std::vector<CHistoryEntry> ReadHistoryEntries(CArchive& ar);
void WriteHistoryEntries(CArchive& ar, const std::vector<CHistoryEntry>& entries);

enum class HistoryRead { loaded, missing, damaged };
// Missing, unopenable and empty files read as no entries; a damaged one
// leaves `entries` empty too.
HistoryRead ReadHistoryFile(const QString& path, std::vector<CHistoryEntry>& entries);
// False when the file could not be written (the old file then stays).
bool WriteHistoryFile(const QString& path, const std::vector<CHistoryEntry>& entries);
