#pragma once
// The papers that ship with the program, as plain records: every sheet of
// the label database, the common Japanese sheets it lacks, and the short
// list of standard layouts the new-paper wizard offers as templates.

#include "data/LabelDatabase.h"

#include <QString>

#include <vector>

namespace catalog {

// Shape names as the paper model compares them.
inline const QString kRectangle = QStringLiteral("四角形");
inline const QString kEllipse = QStringLiteral("円形");
inline const QString kCdLabel = QStringLiteral("CDラベル");
inline const QString kCardCd = QStringLiteral("名刺型CD-R");
inline const QString kOtherMaker = QStringLiteral("その他");

struct Block {
    float topMm = 0;
    float leftMm = 0;
    float gapVMm = 0;
    float gapHMm = 0;
    int cols = 1;
    int rows = 1;
    float widthMm = 0;
    float heightMm = 0;
    QString shape = kRectangle;
    double holeMm = 0;
    QString name;
};

struct Paper {
    QString name;
    QString maker = kOtherMaker;
    QString use = kOtherMaker;
    float sheetWidthMm = 0;
    float sheetHeightMm = 0;
    std::vector<Block> blocks;

    int StickerCount() const;
};

// The maker's name as Japanese users know it ("Hisago" -> "ヒサゴ"); other
// brands keep their own name.
QString MakerName(const QString& brand);

// A Japanese use name for the database's categories ("business-card" ->
// "名刺"); the most specific category wins. "その他" when none is known.
QString UseName(const QStringList& categories);

// Whether every sticker of every block lies on the sheet (to within a
// millimetre): a sticker off the sheet cannot be printed, and is an error
// in the data.
bool StickersFitOnSheet(const Paper& paper);

// One paper per template that has labels and a sheet size, named
// maker + " " + part number (made unique with " (2)", " (3)" ...). Templates
// whose stickers fall off their sheet are left out; their names
// (maker + " " + part number) go to `leftOut` when it is given.
std::vector<Paper> PapersFromTemplates(const std::vector<labeldb::SheetTemplate>& templates,
                                       QStringList* leftOut = nullptr);

// The common Japanese sheets that the database lacks, maker "その他".
std::vector<Paper> OwnJapaneseSheets();

// The wizard's templates: standard sheet sizes and sticker layouts.
std::vector<Paper> WizardTemplates();

}   // namespace catalog
