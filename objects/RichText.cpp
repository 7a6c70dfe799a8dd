#include "objects/RichText.h"

#include "objects/LogFont.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>
#include <vector>

namespace RichText {
namespace {

// The face that finds Japanese glyphs when a run's own face has none.
const QString kJapaneseFallback = QStringLiteral("IPAPGothic");

QStringList FamiliesFor(const QString& face)
{
    QStringList families{face};
    const QString installed = SubstituteFaceName(face);
    if (installed != face)
        families << installed;
    if (!families.contains(kJapaneseFallback))
        families << kJapaneseFallback;
    return families;
}

struct Run {
    int position;
    int length;
    int twips;
};

std::vector<Run> CollectRuns(const QTextDocument& document)
{
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.push_back({fragment.position(), fragment.length(), RunTwips(fragment.charFormat(), document)});
        }
    return runs;
}

} // namespace

QString DefaultFace() { return QStringLiteral("ＭＳ Ｐゴシック"); }

QFont DefaultFont()
{
    QFont font;
    font.setFamilies(FamiliesFor(DefaultFace()));
    font.setPointSizeF(kDefaultTwips / double(kTwipsPerPoint));
    return font;
}

bool Load(const QString& rtf, QTextDocument& document)
{
    document.setDefaultFont(DefaultFont());
    if (!Rtf::ReadRtf(rtf, document))
        return false;
    std::vector<Run> runs = CollectRuns(document);
    QTextCursor cursor(&document);
    for (const Run& run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        SetFace(format, FaceOf(cursor.charFormat(), document));
        cursor.mergeCharFormat(format);
    }
    return true;
}

QString Save(const QTextDocument& document) { return Rtf::WriteRtf(document); }

QString PlainText(const QTextDocument& document)
{
    return document.toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

bool HasNoCharacters(const QTextDocument& document) { return document.characterCount() <= 1; }

QString FaceOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        return families.front();
    const QStringList defaults = document.defaultFont().families();
    return defaults.isEmpty() || defaults.front().isEmpty() ? DefaultFace() : defaults.front();
}

void SetFace(QTextCharFormat& format, const QString& face)
{
    format.setFontFamilies(FamiliesFor(face));
}

int RunTwips(const QTextCharFormat& format, const QTextDocument& document)
{
    double points = format.fontPointSize();
    if (points <= 0)
        points = document.defaultFont().pointSizeF();
    if (points <= 0)
        return kDefaultTwips;
    return int(std::lround(points * kTwipsPerPoint));
}

void ResizeRuns(QTextDocument& document, const std::function<double(int twips)>& resize)
{
    const std::vector<Run> runs = CollectRuns(document);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        const double twips = resize(run.twips);
        if (!std::isfinite(twips) || twips <= 0)
            continue;
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontPointSize(std::min(twips, double(kMaxTwips)) / kTwipsPerPoint);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

int AlignmentOf(const QTextCursor& selection)
{
    QTextCursor start(selection);
    start.setPosition(selection.selectionStart());
    const Qt::Alignment a = start.blockFormat().alignment();
    if (a & Qt::AlignHCenter)
        return alignCenter;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return alignRight;
    if (a & Qt::AlignJustify)
        return alignJustify;
    return alignLeft;
}

void SetAlignment(QTextCursor& selection, int alignment)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment == alignCenter)
        a = Qt::AlignHCenter;
    else if (alignment == alignRight)
        a = Qt::AlignRight;
    else if (alignment == alignJustify)
        a = Qt::AlignJustify;
    QTextBlockFormat format;
    format.setAlignment(a);
    selection.mergeBlockFormat(format);
}

} // namespace RichText
