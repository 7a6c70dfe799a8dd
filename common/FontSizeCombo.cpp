#include "common/FontSizeCombo.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

namespace {

constexpr int scalableSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The face as this system has it: a face that is not installed (the
// Windows faces of old documents) stands for its substitute.
QString installedFamily(const QString& face)
{
    QFont font(face);
    return QFontInfo(font).family();
}

}  // namespace

CFontSizeCombo::CFontSizeCombo(QWidget* parent) : QComboBox(parent)
{
}

void CFontSizeCombo::FillSizes(QPaintDevice* device, const QString& face)
{
    int dpiY = device ? device->logicalDpiY() : 96;
    if (!device && QGuiApplication::primaryScreen())
        dpiY = int(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    FillSizes(dpiY, face);
}

void CFontSizeCombo::FillSizes(int dpiY, const QString& face)
{
    clear();
    if (face.isEmpty())
        return;
    m_nDpiY = dpiY;
    QString family = installedFamily(face);
    if (QFontDatabase::isScalable(family)) {
        for (int size : scalableSizes)
            addItem(QString::number(size));
        return;
    }
    for (int points : QFontDatabase::pointSizes(family))
        AddRasterSize(points * 20);
}

void CFontSizeCombo::AddRasterSize(int twips)
{
    if (twips < 0)
        return;
    int halfPoints = (twips + 5) / 10;
    QString text = halfPoints % 2 ? QString::asprintf("%.1f", halfPoints * 0.5) : QString::number((twips + 5) / 20);
    if (findText(text) >= 0)
        return;
    int position = count();
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toInt() > twips) {
            position = i;
            break;
        }
    }
    insertItem(position, text, twips);
}
