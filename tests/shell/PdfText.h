#pragma once
// Reading back what a PDF written by Qt holds as text: its content streams'
// text operators, each glyph code turned into its characters through the
// font's ToUnicode map. Glyphs drawn as paths or pictures are no text and do
// not show here; a text run marked with an empty ActualText (the second pass
// of a synthesized bold) is left out, as text extractors leave it out.
//
// Only the forms Qt's PDF writer uses are understood: FlateDecode streams,
// "/F<n> <size> Tf", "<hex> Tj" with two-byte codes, bfrange and bfchar maps.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace PdfText {

struct Object {
    QByteArray dictionary;
    QByteArray stream;  // decoded
};

inline QByteArray Inflate(const QByteArray& deflated)
{
    // qUncompress wants the expected size in front; it grows its buffer past it.
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(quint32(std::max<qsizetype>(deflated.size() * 4, 1024)), framed.data());
    framed += deflated;
    return qUncompress(framed);
}

inline QMap<int, Object> Objects(const QByteArray& pdf)
{
    QMap<int, Object> objects;
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj"));
    auto it = start.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype begin = m.capturedEnd();
        const qsizetype end = pdf.indexOf("endobj", begin);
        if (end < 0)
            break;
        QByteArray body = pdf.mid(begin, end - begin);
        Object object;
        const qsizetype streamAt = body.indexOf("stream");
        if (streamAt >= 0 && body.indexOf(">>") < streamAt) {
            object.dictionary = body.left(streamAt);
            qsizetype data = streamAt + 6;
            if (body.mid(data, 2) == "\r\n")
                data += 2;
            else if (body.mid(data, 1) == "\n")
                data += 1;
            const qsizetype dataEnd = body.lastIndexOf("endstream");
            QByteArray raw = body.mid(data, dataEnd - data);
            object.stream = object.dictionary.contains("/FlateDecode") ? Inflate(raw) : raw;
        } else {
            object.dictionary = body;
        }
        objects.insert(m.captured(1).toInt(), object);
    }
    return objects;
}

// Glyph code to characters, from a ToUnicode map.
inline QHash<uint, QString> ParseCMap(const QByteArray& cmap)
{
    QHash<uint, QString> map;
    const auto unicode = [](const QByteArray& hex) {
        QString text;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            text += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
        return text;
    };
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression hexes(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString text = QString::fromLatin1(cmap);
    for (const QString& section : {QStringLiteral("beginbfrange"), QStringLiteral("beginbfchar")}) {
        for (qsizetype at = text.indexOf(section); at >= 0; at = text.indexOf(section, at + 1)) {
            const qsizetype end = text.indexOf(QStringLiteral("endbf"), at);
            const QString body = text.mid(at + section.size(), end - at - section.size());
            if (section == QStringLiteral("beginbfchar")) {
                auto pairs = hexes.globalMatch(body);
                while (pairs.hasNext()) {
                    const uint code = pairs.next().captured(1).toUInt(nullptr, 16);
                    if (pairs.hasNext())
                        map.insert(code, unicode(pairs.next().captured(1).toLatin1()));
                }
                continue;
            }
            auto ranges = range.globalMatch(body);
            while (ranges.hasNext()) {
                const QRegularExpressionMatch r = ranges.next();
                const uint first = r.captured(1).toUInt(nullptr, 16);
                const uint last = r.captured(2).toUInt(nullptr, 16);
                const QString target = r.captured(3);
                if (target.startsWith(u'[')) {
                    auto items = hexes.globalMatch(target);
                    for (uint code = first; code <= last && items.hasNext(); ++code)
                        map.insert(code, unicode(items.next().captured(1).toLatin1()));
                } else {
                    const uint base = target.mid(1, target.size() - 2).toUInt(nullptr, 16);
                    for (uint code = first; code <= last; ++code)
                        map.insert(code, QString(QChar(char16_t(base + code - first))));
                }
            }
        }
    }
    return map;
}

// The text of every page, one entry per text block (BT ... ET) in the order
// of the content streams.
inline QStringList TextRuns(const QByteArray& pdf)
{
    const QMap<int, Object> objects = Objects(pdf);
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    QHash<int, QHash<uint, QString>> fonts;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const QRegularExpressionMatch m = toUnicode.match(QString::fromLatin1(it->dictionary));
        if (m.hasMatch())
            fonts.insert(it.key(), ParseCMap(objects.value(m.captured(1).toInt()).stream));
    }
    static const QRegularExpression token(
        QStringLiteral("/F(\\d+) [-0-9.]+ Tf|<([0-9A-Fa-f]*)> Tj|/Span << /ActualText <> >> BDC|EMC|\\bBT\\b|\\bET\\b"));
    QStringList runs;
    for (const Object& object : objects) {
        if (!object.stream.contains(" Tj"))
            continue;
        const QHash<uint, QString>* font = nullptr;
        bool hidden = false;
        QString run;
        auto tokens = token.globalMatch(QString::fromLatin1(object.stream));
        while (tokens.hasNext()) {
            const QRegularExpressionMatch t = tokens.next();
            const QString all = t.captured(0);
            if (!t.captured(1).isEmpty()) {
                font = fonts.contains(t.captured(1).toInt()) ? &fonts[t.captured(1).toInt()] : nullptr;
            } else if (all.endsWith(QStringLiteral("Tj"))) {
                const QString hex = t.captured(2);
                for (qsizetype i = 0; !hidden && font && i + 4 <= hex.size(); i += 4)
                    run += font->value(hex.mid(i, 4).toUInt(nullptr, 16));
            } else if (all.startsWith(QStringLiteral("/Span"))) {
                hidden = true;
            } else if (all == QStringLiteral("EMC")) {
                hidden = false;
            } else if (all == QStringLiteral("ET")) {
                // Qt maps a face's space glyph to the first character the
                // face gives it, a tab in the IPA faces; extractors show a space.
                runs << run.replace(u'\t', u' ');
                run.clear();
            }
        }
    }
    return runs;
}

} // namespace PdfText
