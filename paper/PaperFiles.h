#pragma once
// The file side of the paper editor's commands and of the paper merges:
// single papers as archives (.kwa), paper-information files merged into a
// set, and the texts the user sees. Every reader loads into a fresh object
// and hands it over only when the whole file was read.

#include "paper/PaperSet.h"

#include <QString>

#include <memory>

// "用紙ファイルのオープンに失敗しました。"
QString PaperOpenFailedMessage();
// "用紙ファイル作成に失敗しました。"
QString PaperCreateFailedMessage();
// The count message after a merge, with the names of the new papers.
QString PaperMergedMessage(int32_t count, const QString& report);

// True when the path's extension is "kwa", without regard to case.
bool IsPaperArchivePath(const QString& path);

// Writes "NOLU_KWA_11" and the paper record; false when the file could not be
// written (the old file, if any, stays as it was).
bool SavePaperArchive(const CPolyPaper& paper, const QString& path);
// The export command's file step: on failure tells the user
// "用紙ファイル作成に失敗しました。" (stop icon).
bool ExportPaperArchive(const CPolyPaper& paper, const QString& path);

enum class PaperArchiveStatus { ok, cannotOpen, otherKind, damaged };
// Reads a paper archive into `paper` (left null unless ok). An archive of
// another product or kind, or of a version without paper records, is `otherKind`.
PaperArchiveStatus LoadPaperArchive(const QString& path, std::unique_ptr<CPolyPaper>& paper);
// The import command's archive step: a file that cannot be opened or read
// tells the user PaperOpenFailedMessage(); another kind of archive is
// ignored silently. Null unless a paper was read.
std::unique_ptr<CPolyPaper> ImportPaperArchive(const QString& path);

// Reads a paper-information file into a fresh set (the import command's
// step for other extensions, before the paper list dialog, and the merge
// command's). On failure the user is told PaperOpenFailedMessage() and null
// is returned.
std::unique_ptr<CPaperSet> ReadPaperFileForImport(const QString& path);
