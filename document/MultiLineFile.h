#pragma once
// The multi-line creator's work file (.mlc) and its remembered last state
// (MultiLine.hst, beside the other history files): a tag, the paragraphs and the
// template text object whose font and colours the created texts take.

#include <QString>
#include <QStringList>

#include <memory>

class CArchive;
class CNolText;

namespace MultiLineFile {

inline constexpr int kVersion = 0;
QString Tag();                 // "NOLU_MLH_0"
QString HistoryPath();         // MultiLine.hst where the history files live

// Writes the layout; the template is written with section version 0, flag 0.
void Store(CArchive& ar, const QStringList& paragraphs, CNolText& templateText);
// Reads into fresh objects and hands them over only when all was read; the
// tag is read but not checked. Throws CArchiveException on damaged input.
void Load(CArchive& ar, QStringList& paragraphs, std::unique_ptr<CNolText>& templateText);

// Whole files. A file that cannot be opened or read leaves the arguments as
// they were and returns false; saving goes through a temporary file.
bool ReadFile(const QString& path, QStringList& paragraphs, std::unique_ptr<CNolText>& templateText);
bool WriteFile(const QString& path, const QStringList& paragraphs, CNolText& templateText);

}  // namespace MultiLineFile
