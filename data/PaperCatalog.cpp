#include "data/PaperCatalog.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace catalog {

namespace {

using labeldb::Frame;
using labeldb::FrameKind;
using labeldb::Layout;
using labeldb::SheetTemplate;

// Gaps closer to zero than this are rounding noise of the inch and point units.
constexpr double kNoiseMm = 0.0005;

float cleanMm(double mm)
{
    // Lengths converted from inches carry long fractions; a thousandth of a
    // millimetre is far below what a printer places.
    const double rounded = std::round(mm * 1000.0) / 1000.0;
    return std::fabs(rounded) < kNoiseMm ? 0.0f : float(rounded);
}

QString shapeOf(const Frame& frame)
{
    switch (frame.kind) {
    case FrameKind::round:
    case FrameKind::ellipse:
        return kEllipse;
    case FrameKind::cd:
        return frame.cutToCard ? kCardCd : kCdLabel;
    case FrameKind::rectangle:
        break;
    }
    // A square whose corners are rounded to half its side is a circle.
    if (frame.widthMm > 0 && std::fabs(frame.widthMm - frame.heightMm) < 0.01
        && frame.cornerMm * 2 >= frame.widthMm - 0.01)
        return kEllipse;
    return kRectangle;
}

Block blockOf(const Frame& frame, const Layout& layout)
{
    Block block;
    block.topMm = cleanMm(layout.y0Mm);
    block.leftMm = cleanMm(layout.x0Mm);
    block.cols = layout.nx;
    block.rows = layout.ny;
    block.widthMm = cleanMm(frame.widthMm);
    block.heightMm = cleanMm(frame.heightMm);
    block.gapHMm = layout.nx > 1 ? cleanMm(layout.dxMm - frame.widthMm) : 0.0f;
    block.gapVMm = layout.ny > 1 ? cleanMm(layout.dyMm - frame.heightMm) : 0.0f;
    block.shape = shapeOf(frame);
    block.holeMm = frame.kind == FrameKind::cd ? cleanMm(frame.holeMm) : 0.0;
    return block;
}

bool usable(const Layout& layout, const Frame& frame)
{
    return layout.nx > 0 && layout.ny > 0 && layout.nx <= 1000 && layout.ny <= 1000 && frame.widthMm > 0
        && frame.heightMm > 0;
}

Paper sheet(const QString& name, const QString& use, float widthMm, float heightMm, std::vector<Block> blocks)
{
    Paper paper;
    paper.name = name;
    paper.use = use;
    paper.sheetWidthMm = widthMm;
    paper.sheetHeightMm = heightMm;
    paper.blocks = std::move(blocks);
    for (Block& block : paper.blocks)
        block.name = name;
    return paper;
}

Block grid(float topMm, float leftMm, float gapVMm, float gapHMm, int cols, int rows, float widthMm, float heightMm,
           const QString& shape = kRectangle, double holeMm = 0)
{
    Block block;
    block.topMm = topMm;
    block.leftMm = leftMm;
    block.gapVMm = gapVMm;
    block.gapHMm = gapHMm;
    block.cols = cols;
    block.rows = rows;
    block.widthMm = widthMm;
    block.heightMm = heightMm;
    block.shape = shape;
    block.holeMm = holeMm;
    return block;
}

constexpr float kA4WidthMm = 210;
constexpr float kA4HeightMm = 297;

}   // namespace

int Paper::StickerCount() const
{
    int count = 0;
    for (const Block& block : blocks)
        count += block.cols * block.rows;
    return count;
}

QString MakerName(const QString& brand)
{
    static const QHash<QString, QString> japanese = {
        {QStringLiteral("hisago"), QStringLiteral("ヒサゴ")},
        {QStringLiteral("a-one"), QStringLiteral("エーワン")},
        {QStringLiteral("aone"), QStringLiteral("エーワン")},
        {QStringLiteral("kokuyo"), QStringLiteral("コクヨ")},
        {QStringLiteral("elecom"), QStringLiteral("エレコム")},
        {QStringLiteral("sanwa"), QStringLiteral("サンワサプライ")},
        {QStringLiteral("sanwa supply"), QStringLiteral("サンワサプライ")},
        {QStringLiteral("plus"), QStringLiteral("プラス")},
        {QStringLiteral("nakabayashi"), QStringLiteral("ナカバヤシ")},
        {QStringLiteral("lihit lab"), QStringLiteral("リヒトラブ")},
        {QStringLiteral("maxell"), QStringLiteral("マクセル")},
        {QStringLiteral("epson"), QStringLiteral("エプソン")},
        {QStringLiteral("canon"), QStringLiteral("キヤノン")},
        {QStringLiteral("brother"), QStringLiteral("ブラザー")},
    };
    return japanese.value(brand.trimmed().toLower(), brand.trimmed());
}

QString UseName(const QStringList& categories)
{
    // From the most specific to the most general.
    static const std::pair<const char*, const char*> uses[] = {
        {"media", "CD・DVDラベル"},
        {"business-card", "名刺"},
        {"name-badge", "名札"},
        {"mail", "宛名ラベル"},
        {"foldable", "二つ折りカード"},
        {"photo", "写真用紙"},
        {"filing", "ファイル用ラベル"},
        {"round-label", "丸型ラベル"},
        {"elliptical-label", "だ円ラベル"},
        {"square-label", "正方形ラベル"},
        {"rectangle-label", "汎用ラベル"},
        {"label", "汎用ラベル"},
        {"card", "カード"},
    };
    for (const auto& [category, use] : uses) {
        if (categories.contains(QLatin1String(category)))
            return QString::fromUtf8(use);
    }
    return kOtherMaker;
}

bool StickersFitOnSheet(const Paper& paper)
{
    // Sizes given in points or with rounded pitches overrun the sheet by a
    // fraction of a millimetre; those sheets are real and print as they are.
    constexpr double kToleranceMm = 1.0;
    for (const Block& block : paper.blocks) {
        const double right = block.leftMm + block.cols * double(block.widthMm) + (block.cols - 1) * double(block.gapHMm);
        const double bottom = block.topMm + block.rows * double(block.heightMm) + (block.rows - 1) * double(block.gapVMm);
        if (block.leftMm < -kToleranceMm || block.topMm < -kToleranceMm || right > paper.sheetWidthMm + kToleranceMm
            || bottom > paper.sheetHeightMm + kToleranceMm)
            return false;
    }
    return true;
}

std::vector<Paper> PapersFromTemplates(const std::vector<SheetTemplate>& templates, QStringList* leftOut)
{
    std::vector<Paper> papers;
    QSet<QString> names;
    for (const SheetTemplate& t : templates) {
        if (t.sheetWidthMm <= 0 || t.sheetHeightMm <= 0)
            continue;
        Paper paper;
        paper.maker = MakerName(t.brand);
        paper.use = UseName(t.categories);
        if (paper.use == kOtherMaker && !t.frames.empty() && t.frames.front().kind == FrameKind::cd)
            paper.use = UseName({QStringLiteral("media")});
        paper.sheetWidthMm = cleanMm(t.sheetWidthMm);
        paper.sheetHeightMm = cleanMm(t.sheetHeightMm);
        for (const Frame& frame : t.frames) {
            for (const Layout& layout : frame.layouts) {
                if (usable(layout, frame))
                    paper.blocks.push_back(blockOf(frame, layout));
            }
        }
        if (paper.blocks.empty())
            continue;
        if (!StickersFitOnSheet(paper)) {
            if (leftOut)
                leftOut->append(t.brand + QLatin1Char(' ') + t.part);
            continue;
        }

        const QString base = t.part.isEmpty() ? paper.maker : paper.maker + QLatin1Char(' ') + t.part;
        paper.name = base;
        for (int n = 2; names.contains(paper.name); ++n)
            paper.name = QStringLiteral("%1 (%2)").arg(base).arg(n);
        names.insert(paper.name);
        for (size_t i = 0; i < paper.blocks.size(); ++i)
            paper.blocks[i].name = i == 0 ? paper.name : QStringLiteral("%1-%2").arg(paper.name).arg(i + 1);
        papers.push_back(std::move(paper));
    }
    return papers;
}

std::vector<Paper> OwnJapaneseSheets()
{
    const QString card = QStringLiteral("名刺");
    const QString cd = QStringLiteral("CD・DVDラベル");
    const QString address = QStringLiteral("宛名ラベル");
    return {
        sheet(QStringLiteral("A4 名刺 10面 (91×55mm)"), card, kA4WidthMm, kA4HeightMm,
              {grid(11, 14, 0, 0, 2, 5, 91, 55)}),
        sheet(QStringLiteral("A4 CD・DVDラベル 2面 (内径41mm)"), cd, kA4WidthMm, kA4HeightMm,
              {grid(21.5f, 46.5f, 20, 0, 1, 2, 117, 117, kCdLabel, 41)}),
        sheet(QStringLiteral("A4 CD・DVDラベル 2面 (内径17mm)"), cd, kA4WidthMm, kA4HeightMm,
              {grid(21.5f, 46.5f, 20, 0, 1, 2, 117, 117, kCdLabel, 17)}),
        sheet(QStringLiteral("A4 宛名ラベル 12面 (86.4×42.3mm)"), address, kA4WidthMm, kA4HeightMm,
              {grid(21.6f, 18.6f, 0, 0, 2, 6, 86.4f, 42.3f)}),
        sheet(QStringLiteral("A4 宛名ラベル 18面 (86.4×31mm)"), address, kA4WidthMm, kA4HeightMm,
              {grid(9, 18.6f, 0, 0, 2, 9, 86.4f, 31)}),
        sheet(QStringLiteral("A4 宛名ラベル 24面 (70×33.9mm)"), address, kA4WidthMm, kA4HeightMm,
              {grid(12.9f, 0, 0, 0, 3, 8, 70, 33.9f)}),
        sheet(QStringLiteral("A4 宛名ラベル 44面 (48.3×25.4mm)"), address, kA4WidthMm, kA4HeightMm,
              {grid(8.8f, 8.4f, 0, 0, 4, 11, 48.3f, 25.4f)}),
    };
}

std::vector<Paper> WizardTemplates()
{
    std::vector<Paper> templates = {
        sheet(QStringLiteral("A4 ノーカット (210×297mm)"), kOtherMaker, kA4WidthMm, kA4HeightMm,
              {grid(0, 0, 0, 0, 1, 1, kA4WidthMm, kA4HeightMm)}),
        sheet(QStringLiteral("A5 ノーカット (148×210mm)"), kOtherMaker, 148, 210, {grid(0, 0, 0, 0, 1, 1, 148, 210)}),
        sheet(QStringLiteral("B5 ノーカット (182×257mm)"), kOtherMaker, 182, 257, {grid(0, 0, 0, 0, 1, 1, 182, 257)}),
        sheet(QStringLiteral("はがき (100×148mm)"), QStringLiteral("はがき"), 100, 148, {grid(0, 0, 0, 0, 1, 1, 100, 148)}),
        sheet(QStringLiteral("L判 (89×127mm)"), QStringLiteral("写真用紙"), 89, 127, {grid(0, 0, 0, 0, 1, 1, 89, 127)}),
        sheet(QStringLiteral("レター (215.9×279.4mm)"), kOtherMaker, 215.9f, 279.4f,
              {grid(0, 0, 0, 0, 1, 1, 215.9f, 279.4f)}),
        sheet(QStringLiteral("A4 丸型ラベル 24面 (直径40mm)"), QStringLiteral("丸型ラベル"), kA4WidthMm, kA4HeightMm,
              {grid(16, 17.5f, 5, 5, 4, 6, 40, 40, kEllipse)}),
        sheet(QStringLiteral("名刺型CD-R (86×55mm)"), QStringLiteral("CD・DVDラベル"), 86, 55,
              {grid(0, 0, 0, 0, 1, 1, 86, 55, kCardCd, 22)}),
    };
    for (Paper& paper : OwnJapaneseSheets())
        templates.push_back(std::move(paper));
    return templates;
}

}   // namespace catalog
