#include "data/LabelDatabase.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace labeldb {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPoint = kMmPerInch / 72.0;

double lengthAttribute(const QXmlStreamAttributes& attributes, const char* name, bool* present = nullptr)
{
    const QString text = attributes.value(QLatin1String(name)).toString();
    double mm = 0;
    const bool ok = !text.isEmpty() && ParseLength(text, mm);
    if (present)
        *present = ok;
    return ok ? mm : 0;
}

int intAttribute(const QXmlStreamAttributes& attributes, const char* name, int fallback)
{
    bool ok = false;
    const int value = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok ? value : fallback;
}

Layout readLayout(const QXmlStreamAttributes& a)
{
    Layout layout;
    layout.nx = intAttribute(a, "nx", 1);
    layout.ny = intAttribute(a, "ny", 1);
    layout.x0Mm = lengthAttribute(a, "x0");
    layout.y0Mm = lengthAttribute(a, "y0");
    layout.dxMm = lengthAttribute(a, "dx");
    layout.dyMm = lengthAttribute(a, "dy");
    return layout;
}

bool readFrame(QXmlStreamReader& xml, Frame& frame)
{
    const QXmlStreamAttributes a = xml.attributes();
    const QStringView element = xml.name();
    if (element == QLatin1String("Label-rectangle")) {
        frame.kind = FrameKind::rectangle;
        frame.widthMm = lengthAttribute(a, "width");
        frame.heightMm = lengthAttribute(a, "height");
        frame.cornerMm = lengthAttribute(a, "round");
    } else if (element == QLatin1String("Label-round")) {
        frame.kind = FrameKind::round;
        frame.widthMm = frame.heightMm = 2 * lengthAttribute(a, "radius");
    } else if (element == QLatin1String("Label-ellipse")) {
        frame.kind = FrameKind::ellipse;
        frame.widthMm = lengthAttribute(a, "width");
        frame.heightMm = lengthAttribute(a, "height");
    } else if (element == QLatin1String("Label-cd")) {
        frame.kind = FrameKind::cd;
        const double diameter = 2 * lengthAttribute(a, "radius");
        frame.holeMm = 2 * lengthAttribute(a, "hole");
        bool hasWidth = false, hasHeight = false;
        const double width = lengthAttribute(a, "width", &hasWidth);
        const double height = lengthAttribute(a, "height", &hasHeight);
        frame.widthMm = hasWidth && width < diameter ? width : diameter;
        frame.heightMm = hasHeight && height < diameter ? height : diameter;
        frame.cutToCard = frame.widthMm < diameter || frame.heightMm < diameter;
    } else {
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Layout"))
            frame.layouts.push_back(readLayout(xml.attributes()));
        xml.skipCurrentElement();
    }
    return true;
}

SheetTemplate readTemplate(QXmlStreamReader& xml, const PaperSizes& sizes)
{
    const QXmlStreamAttributes a = xml.attributes();
    SheetTemplate sheet;
    sheet.brand = a.value(QLatin1String("brand")).toString().trimmed();
    sheet.part = a.value(QLatin1String("part")).toString().trimmed();
    sheet.description = a.value(QLatin1String("_description")).toString();
    sheet.sizeId = a.value(QLatin1String("size")).toString();
    sheet.equivalentOf = a.value(QLatin1String("equiv")).toString().trimmed();
    const auto size = sizes.constFind(sheet.sizeId);
    if (size != sizes.constEnd()) {
        sheet.sheetWidthMm = size->width();
        sheet.sheetHeightMm = size->height();
    } else {
        sheet.sheetWidthMm = lengthAttribute(a, "width");
        sheet.sheetHeightMm = lengthAttribute(a, "height");
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Meta")) {
            const QString category = xml.attributes().value(QLatin1String("category")).toString();
            if (!category.isEmpty())
                sheet.categories << category;
            xml.skipCurrentElement();
            continue;
        }
        Frame frame;
        if (readFrame(xml, frame))
            sheet.frames.push_back(std::move(frame));
        else
            xml.skipCurrentElement();
    }
    return sheet;
}

bool openXml(const QString& path, QFile& file, QString& error)
{
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool finish(const QXmlStreamReader& xml, const QString& path, QString& error)
{
    if (!xml.hasError())
        return true;
    error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return false;
}

}   // namespace

bool ParseLength(const QString& text, double& mm)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?)\\s*([a-z]*)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit.isEmpty() || unit == QLatin1String("pt"))
        mm = value * kMmPerPoint;
    else if (unit == QLatin1String("mm"))
        mm = value;
    else if (unit == QLatin1String("cm"))
        mm = value * 10;
    else if (unit == QLatin1String("in"))
        mm = value * kMmPerInch;
    else if (unit == QLatin1String("pc"))
        mm = value * 12 * kMmPerPoint;
    else
        return false;
    return true;
}

bool ReadPaperSizes(const QString& path, PaperSizes& sizes, QString& error)
{
    QFile file(path);
    if (!openXml(path, file, error))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Paper-size"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString id = a.value(QLatin1String("id")).toString();
        bool hasWidth = false, hasHeight = false;
        const double width = lengthAttribute(a, "width", &hasWidth);
        const double height = lengthAttribute(a, "height", &hasHeight);
        if (!id.isEmpty() && hasWidth && hasHeight)
            sizes.insert(id, QSizeF(width, height));
    }
    return finish(xml, path, error);
}

bool ReadTemplates(const QString& path, const PaperSizes& sizes, std::vector<SheetTemplate>& templates,
                   QString& error)
{
    QFile file(path);
    if (!openXml(path, file, error))
        return false;
    QXmlStreamReader xml(&file);
    std::vector<SheetTemplate> read;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Template"))
            read.push_back(readTemplate(xml, sizes));
    }
    if (!finish(xml, path, error))
        return false;
    for (SheetTemplate& sheet : read)
        templates.push_back(std::move(sheet));
    return true;
}

int ResolveEquivalents(std::vector<SheetTemplate>& templates)
{
    QHash<QString, size_t> originals;
    for (size_t i = 0; i < templates.size(); ++i) {
        // A part number given twice: the first sheet is the one equivalents mean.
        const QString key = templates[i].brand + QLatin1Char('\n') + templates[i].part;
        if (templates[i].equivalentOf.isEmpty() && !originals.contains(key))
            originals.insert(key, i);
    }
    int missing = 0;
    for (SheetTemplate& sheet : templates) {
        if (sheet.equivalentOf.isEmpty())
            continue;
        const auto found = originals.constFind(sheet.brand + QLatin1Char('\n') + sheet.equivalentOf);
        if (found == originals.constEnd()) {
            ++missing;
            continue;
        }
        const SheetTemplate& original = templates[*found];
        sheet.sizeId = original.sizeId;
        sheet.sheetWidthMm = original.sheetWidthMm;
        sheet.sheetHeightMm = original.sheetHeightMm;
        sheet.frames = original.frames;
        if (sheet.categories.isEmpty())
            sheet.categories = original.categories;
        if (sheet.description.isEmpty())
            sheet.description = original.description;
    }
    return missing;
}

}   // namespace labeldb
