#pragma once
// The file tags of the documents and of the paper file saved through the
// document, and the test that tells a document from a picture.

#include <QString>

namespace DocumentFile {

inline const QString kNolTagFormat = QStringLiteral("NOLU_NOL_%d");
inline const QString kNlqTagFormat = QStringLiteral("NOLU_NLQ_%d");
inline const QString kPaperTagFormat = QStringLiteral("NOLU_KEM_%d");
// Documents are written with this version; every version up to it is read.
constexpr int kDocumentVersion = 13;
constexpr int kPaperVersion = 11;

// "NOL" and "NLQ".
bool IsDocumentKind(const QString& kind);
// The kind part of a tag ("NOLU_NLQ_13" gives "NLQ"); empty when there is none.
QString KindOfTag(const QString& tag);
// The save tag that a path's extension chooses, compared without regard to
// case ("a.NOL" saves as .nol); empty for any other extension.
QString TagForPath(const QString& path);
// True when the file starts with the tag of a label document. A file that
// cannot be opened is said so (unless quiet) and gives false.
bool IsDocumentFile(const QString& path, bool quiet = false);
// The same for the first bytes of a file.
bool StartsLikeDocument(const QByteArray& head);

} // namespace DocumentFile
