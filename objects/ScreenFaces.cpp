#include "objects/ScreenFaces.h"

#include "common/FileHelpers.h"

#include <QFontDatabase>

void ScreenFaces::Tidy(QStringList& faces)
{
    faces.removeIf([](const QString& f) { return f.isEmpty() || f.startsWith(u'@'); });
    faces.removeDuplicates();
    SortStringArray(faces);
}

ScreenFaces ScreenFaces::Collect()
{
    ScreenFaces faces;
    faces.japanese = QStringList{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"),
                                 QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝")};
    const QStringList installedJapanese = QFontDatabase::families(QFontDatabase::Japanese);
    faces.japanese << installedJapanese;
    for (const QString& f : QFontDatabase::families())
        if (!installedJapanese.contains(f))
            faces.others << f;
    Tidy(faces.japanese);
    Tidy(faces.others);
    return faces;
}
