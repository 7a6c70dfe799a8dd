#include "platform/RtfWriter.h"

#include "platform/Codepage932.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace Rtf {
namespace {

constexpr double kDefaultPointSize = 16.0;

QString FaceOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        return families.front();
    return document.defaultFont().family();
}

void AppendEscapedText(QString& out, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += u'\\';
            out += ch;
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
            out += QStringLiteral("\\par\n");
        } else if (u >= 0x20 && u < 0x80) {
            out += ch;
        } else {
            bool lossy = false;
            const QByteArray bytes = Codepage932::FromUnicode(QString(ch), &lossy);
            if (lossy || bytes.isEmpty()) {
                out += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
            } else {
                for (const char b : bytes)
                    out += QStringLiteral("\\'%1").arg(unsigned(static_cast<unsigned char>(b)), 2, 16, QLatin1Char('0'));
            }
        }
    }
}

QString AlignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter) return QStringLiteral("\\qc");
    if (alignment & Qt::AlignRight) return QStringLiteral("\\qr");
    if (alignment & Qt::AlignJustify) return QStringLiteral("\\qj");
    return {};
}

} // namespace

QString WriteRtf(const QTextDocument& document)
{
    QStringList faces;
    QList<QRgb> colors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString face = FaceOf(format, document);
            if (!faces.contains(face))
                faces << face;
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                const QRgb rgb = format.foreground().color().rgb() & 0xFFFFFF;
                if (!colors.contains(rgb))
                    colors << rgb;
            }
        }
    }
    if (faces.isEmpty())
        faces << document.defaultFont().family();

    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041{\\fonttbl");
    for (int i = 0; i < faces.size(); ++i) {
        out += QStringLiteral("{\\f%1\\fnil\\fcharset128 ").arg(i);
        AppendEscapedText(out, faces[i]);
        out += QStringLiteral(";}");
    }
    out += u'}';
    if (!colors.isEmpty()) {
        out += QStringLiteral("\n{\\colortbl ;");
        for (const QRgb rgb : colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
        out += u'}';
    }
    out += QStringLiteral("\n\\viewkind4\\uc1");
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out += QStringLiteral("\\pard") + AlignmentWord(block.blockFormat().alignment());
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const double points = f.fontPointSize() > 0 ? f.fontPointSize() : kDefaultPointSize;
            QString run = QStringLiteral("\\plain\\f%1\\fs%2").arg(faces.indexOf(FaceOf(f, document)))
                              .arg(int(std::lround(points * 2)));
            if (f.fontWeight() >= QFont::Bold) run += QStringLiteral("\\b");
            if (f.fontItalic()) run += QStringLiteral("\\i");
            if (f.fontUnderline()) run += QStringLiteral("\\ul");
            if (f.fontStrikeOut()) run += QStringLiteral("\\strike");
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                run += QStringLiteral("\\cf%1").arg(colors.indexOf(f.foreground().color().rgb() & 0xFFFFFF) + 1);
            out += run + u' ';
            AppendEscapedText(out, it.fragment().text());
            any = true;
        }
        if (!any)
            out += QStringLiteral("\\plain\\f0\\fs%1 ").arg(int(kDefaultPointSize * 2));
        out += QStringLiteral("\\par\n");
    }
    out += QStringLiteral("}\n");
    return out;
}

} // namespace Rtf
