#pragma once
// The text of a rich-text object as a QTextDocument: reading and writing it
// as RTF, its plain text, its emptiness, its paragraph alignment and the walk
// over its runs of equal character size. The object, its property dialog and
// the dialog's edit control all work on their text through these, so that
// what the dialog shows is what the sticker draws.
//
// Faces are kept as the RTF names them (the Windows faces of old documents
// included); each run also carries the installed face that stands for it, so
// that Japanese text is drawn with a Japanese font wherever it is shown.

#include <QString>

#include <functional>

class QFont;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace RichText {

// The face and size of a run that names none, as the control gives its text.
QString DefaultFace();
QFont DefaultFont();
constexpr int kDefaultTwips = 320;  // 16 points
constexpr int kTwipsPerPoint = 20;
// The largest size a run takes: the largest the RTF reader accepts (1600 points).
constexpr int kMaxTwips = 32000;

// Replaces the document's contents with the RTF text (false, document empty,
// when it cannot be read) and gives every run its installed face.
bool Load(const QString& rtf, QTextDocument& document);
QString Save(const QTextDocument& document);

// The text without formats, each line ended by CR LF but the last, as an
// edit control's window text.
QString PlainText(const QTextDocument& document);
// Whether the document holds no characters at all (an empty line is one).
bool HasNoCharacters(const QTextDocument& document);

// The face of a run (the document's default face when it names none), and
// the setter that keeps the installed face beside it.
QString FaceOf(const QTextCharFormat& format, const QTextDocument& document);
void SetFace(QTextCharFormat& format, const QString& face);

// The size of a run in twips (the document's default size when it has none).
int RunTwips(const QTextCharFormat& format, const QTextDocument& document);

// Gives every run of equal size the size that `resize` returns for its own
// size (both in twips, the result kept to kMaxTwips; a result that is not a
// positive number leaves the run alone). Every run is computed from its size
// before the walk, so a run that grows to its neighbour's size is not scaled
// twice.
void ResizeRuns(QTextDocument& document, const std::function<double(int twips)>& resize);

// Paragraph alignment in the control's terms: 1 left, 2 right, 3 centre,
// 4 justified. Of the paragraph where the selection starts, and for every
// paragraph the selection touches.
enum Alignment { alignLeft = 1, alignRight = 2, alignCenter = 3, alignJustify = 4 };
int AlignmentOf(const QTextCursor& selection);
void SetAlignment(QTextCursor& selection, int alignment);

} // namespace RichText
