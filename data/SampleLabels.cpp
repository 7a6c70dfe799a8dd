#include "data/SampleLabels.h"

#include "common/ArchiveFile.h"
#include "common/ColorRef.h"
#include "data/SampleParts.h"
#include "document/CsvMergeData.h"
#include "document/DocumentFile.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "platform/Archive.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

namespace SampleLabels {

namespace {

using namespace SampleParts;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kNavy = RGB(30, 60, 110);
const COLORREF kGrey = RGB(100, 100, 100);
const COLORREF kInk = RGB(40, 40, 40);

// ---- the sheet --------------------------------------------------------------------------------

// One plain sticker per sticker of the paper, each laid out for its own block.
std::unique_ptr<CSheelArray> PlainSheet(const CPolyPaper& paper, COLORREF color)
{
    auto stickers = std::make_unique<CSheelArray>();
    for (int i = 0; i < paper.GetStickerCount(); ++i) {
        std::unique_ptr<CSheel> sticker = PlainSticker(paper.GetBlockOfSticker(i), color);
        sticker->SetIndex(i);
        stickers->Add(sticker.release());
    }
    stickers->SetPaperName(paper.GetName());
    return stickers;
}

// Every other sticker shows the first one, as "全シールにコピー" leaves them.
void LinkToFirst(CSheelArray& stickers)
{
    for (int i = 1; i < stickers.GetSize(); ++i)
        stickers.MakeLinkCopy(0, i);
}

void Add(CSheel& sticker, std::unique_ptr<CNolObject> object)
{
    sticker.GetObjects()->Add(object.release());
}

// ---- business cards ---------------------------------------------------------------------------

// The maker's mark: a ring with a leaf in it, drawn at the size it is shown.
QImage CompanyMark()
{
    QImage mark(88, 88, QImage::Format_RGB32);
    mark.fill(Qt::white);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorRefToQColor(kNavy), 7));
    painter.drawEllipse(QRectF(6, 6, 76, 76));
    QPainterPath leaf;
    leaf.moveTo(26, 64);
    leaf.cubicTo(24, 36, 42, 22, 66, 22);
    leaf.cubicTo(66, 48, 52, 64, 26, 64);
    painter.fillPath(leaf, QColor(60, 150, 90));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(QPointF(30, 60), QPointF(58, 30));
    return mark;
}

std::unique_ptr<CSheelArray> BusinessCards(const CPolyPaper& paper)
{
    std::unique_ptr<CSheelArray> stickers = PlainSheet(paper, RGB(255, 252, 245));
    CSheel& card = *stickers->GetAt(0);
    const Rect p = card.GetRect();
    Add(card, MakeShape(QStringLiteral("四角形"), CShapeStyle::FillOnly(), {p.left, p.top, p.left + 12, p.bottom}, kNavy,
                        kNavy));
    Add(card, MakeImage(CompanyMark(), {p.left + 30, p.top + 18, p.left + 74, p.top + 62}));
    Add(card, MakeText(QStringLiteral("株式会社 ノルク企画"), {kGothic, 17, true, kNavy}, p.left + 84, p.top + 22));
    Add(card, MakeText(QStringLiteral("Nolu Planning Co., Ltd."), {kGothic, 11, false, kGrey}, p.left + 85, p.top + 45));
    Add(card, MakeText(QStringLiteral("営業部　主任"), {kGothic, 12, false, kInk}, p.left + 40, p.top + 88));
    Add(card, MakeText(QStringLiteral("山田 太郎"), {kMincho, 32, true, kInk}, p.left + 40, p.top + 106));
    Add(card, MakeText(QStringLiteral("Taro Yamada"), {kGothic, 12, false, kGrey}, p.left + 236, p.top + 124));
    Add(card, MakeLine({p.left + 40, p.top + 152, p.right - 24, p.top + 152}, kNavy, 2));
    const QString contact = QStringLiteral("〒000-0000　東京都見本区サンプル町1-2-3\r\n"
                                           "TEL 03-0000-0000　FAX 03-0000-0001\r\n"
                                           "taro.yamada@example.jp");
    Add(card, MakeText(contact, {kGothic, 11, false, kInk, 5}, p.left + 40, p.top + 164));
    LinkToFirst(*stickers);
    return stickers;
}

// ---- CD labels --------------------------------------------------------------------------------

struct Disc {
    QString number;
    QString firstTracks;
    QString lastTracks;
};

void DesignDisc(CSheel& label, const Disc& disc)
{
    const Rect p = label.GetRect();
    const Point centre{(p.left + p.right) / 2, (p.top + p.bottom) / 2};
    const int radius = p.Width() / 2;
    auto face = MakeShape(QStringLiteral("円形"), CShapeStyle::FillOnly(), p, kWhite, kWhite);
    face->m_gradient.m_nKind = CGradient::kindCircle;
    face->m_gradient.SetStartColor(RGB(150, 190, 235));
    face->m_gradient.SetEndColor(RGB(255, 255, 255));
    Add(label, std::move(face));
    const int ring = radius * 2 / 5;
    Add(label, MakeShape(QStringLiteral("円形"), CShapeStyle::OutlineOnly(),
                         {centre.x - ring, centre.y - ring, centre.x + ring, centre.y + ring}, kNavy, kWhite, 2));
    Add(label, MakeArcText(QStringLiteral("ノルク サウンドトラック"), {kGothic, 26, true, kNavy}, centre, radius - 34));
    Add(label, MakeCentredText(disc.number, {kGothic, 20, true, RGB(200, 80, 40)}, centre.x, centre.y - ring - 40));
    Add(label, MakeShape(QStringLiteral("星形"), CShapeStyle::FillOnly(),
                         {centre.x - 80, centre.y - ring - 40, centre.x - 60, centre.y - ring - 20}, RGB(230, 170, 30),
                         RGB(230, 170, 30)));
    Add(label, MakeShape(QStringLiteral("星形"), CShapeStyle::FillOnly(),
                         {centre.x + 60, centre.y - ring - 40, centre.x + 80, centre.y - ring - 20}, RGB(230, 170, 30),
                         RGB(230, 170, 30)));
    const int listTop = centre.y + ring + 18;
    Add(label, MakeLine({centre.x - 110, listTop - 8, centre.x + 110, listTop - 8}, kNavy, 1));
    const TextStyle tracks{kGothic, 13, false, kInk, 4};
    Add(label, MakeText(disc.firstTracks, tracks, centre.x - 118, listTop));
    Add(label, MakeText(disc.lastTracks, tracks, centre.x + 8, listTop));
}

std::unique_ptr<CSheelArray> CdLabels(const CPolyPaper& paper)
{
    std::unique_ptr<CSheelArray> stickers = PlainSheet(paper, RGB(235, 244, 255));
    const Disc discs[] = {
        {QStringLiteral("DISC 1"), QStringLiteral("01 朝の光\r\n02 海辺の道\r\n03 風のうた\r\n04 青い午後"),
         QStringLiteral("05 夕焼け通り\r\n06 星めぐり\r\n07 夜の汽車\r\n08 また明日")},
        {QStringLiteral("DISC 2"), QStringLiteral("01 はじまりの歌\r\n02 雨あがり\r\n03 小さな窓\r\n04 花の季節"),
         QStringLiteral("05 遠い町\r\n06 月の舟\r\n07 ひかりの庭\r\n08 おやすみ")},
    };
    for (int i = 0; i < stickers->GetSize() && i < int(std::size(discs)); ++i)
        DesignDisc(*stickers->GetAt(i), discs[i]);
    return stickers;
}

// ---- address labels ---------------------------------------------------------------------------

QString Field(const QString& label)
{
    return QStringLiteral("<#csv=[%1]#>").arg(label);
}

void BindAddressList(CCsvMergeData& csv)
{
    const QStringList lines = AddressListLines();
    for (const QString& line : lines)
        csv.AddLine(line);
    csv.SetLabels(lines.first().split(u','));
    csv.SetFirstDataRow(1);   // the heading line is not a label
}

std::unique_ptr<CSheelArray> AddressLabels(const CPolyPaper& paper)
{
    std::unique_ptr<CSheelArray> stickers = PlainSheet(paper, kWhite);
    CSheel& label = *stickers->GetAt(0);
    const Rect p = label.GetRect();
    const TextStyle address{kGothic, 16, false, kInk, 6};
    Add(label, MakeText(QStringLiteral("〒") + Field(QStringLiteral("郵便番号")), address, p.left + 24, p.top + 18));
    Add(label, MakeText(Field(QStringLiteral("住所1")) + QStringLiteral("\r\n") + Field(QStringLiteral("住所2")), address,
                        p.left + 40, p.top + 46));
    Add(label, MakeText(Field(QStringLiteral("氏名")) + QStringLiteral("　様"), {kMincho, 28, false, kInk}, p.left + 70,
                        p.top + 116));
    BindAddressList(*stickers->GetCsvData());
    LinkToFirst(*stickers);
    return stickers;
}

// ---- files ------------------------------------------------------------------------------------

const CPolyPaper* FindPaper(const CPaperSet& papers, const QString& name, QString& error)
{
    int32_t index = -1;
    if (papers.FindIndexByName(name, index))
        return papers.GetAt(index);
    error = QStringLiteral("the paper set has no paper named %1").arg(name);
    return nullptr;
}

bool WriteDocument(const QString& path, const CSheelArray& stickers, QString& error)
{
    const QString tag = DocumentFile::TagForPath(path);
    const CDocumentHeader header{QStringLiteral("NOLU"), DocumentFile::KindOfTag(tag), DocumentFile::kDocumentVersion};
    bool unmappable = false;
    const bool written = StoreArchiveFile(path, [&](CArchive& ar) {
        ar << tag;
        stickers.Store(ar, header);
        unmappable = ar.HadUnmappableText();
    });
    if (!written)
        error = QStringLiteral("cannot write %1").arg(path);
    else if (unmappable)
        error = QStringLiteral("%1 holds text that Shift-JIS cannot hold").arg(path);
    return written && !unmappable;
}

bool WriteAddressList(const QString& path, QString& error)
{
    CCsvFile csv;
    for (const QString& line : AddressListLines())
        csv.AddLine(line);
    if (csv.Save(path))
        return true;
    error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

} // namespace

QStringList AddressListLines()
{
    return {
        QStringLiteral("郵便番号,住所1,住所2,氏名"),
        QStringLiteral("000-0001,東京都見本区,サンプル町1-2-3 ノルクハイツ101,山田 太郎"),
        QStringLiteral("000-0002,大阪府例示市中央区,本町2-4-6,佐藤 花子"),
        QStringLiteral("000-0003,北海道見本市北区,北一条西3-1 見本ビル4階,鈴木 一郎"),
        QStringLiteral("000-0004,愛知県例示市,栄町5-6-7,高橋 美咲"),
        QStringLiteral("000-0005,福岡県見本市中央区,天神8-9-10 サンプルコーポ202,田中 健太"),
        QStringLiteral("000-0006,宮城県例示市青葉区,一番町1-1-1,伊藤 由美"),
        QStringLiteral("000-0007,広島県見本市中区,紙屋町2-2-2 例示マンション303,渡辺 翔"),
        QStringLiteral("000-0008,京都府例示市左京区,見本町3-3-3,山本 さくら"),
        QStringLiteral("000-0009,神奈川県見本市港北区,例示台4-4-4,中村 大輔"),
        QStringLiteral("000-0010,新潟県例示市西区,見本5-5-5 見本荘5号,小林 愛"),
        QStringLiteral("000-0011,静岡県見本市葵区,例示町6-6-6,加藤 誠"),
        QStringLiteral("000-0012,沖縄県例示市,泉崎7-7-7,吉田 陽子"),
    };
}

std::vector<Sample> BuildAll(const CPaperSet& papers, QString& error)
{
    struct Recipe {
        const char16_t* fileName;
        const QString& paper;
        std::unique_ptr<CSheelArray> (*build)(const CPolyPaper&);
    };
    const Recipe recipes[] = {
        {u"名刺 10面.nlq", kBusinessCardPaper, &BusinessCards},
        {u"CDラベル.nlq", kCdLabelPaper, &CdLabels},
        {u"宛名ラベル CSV差し込み.nol", kAddressPaper, &AddressLabels},
    };
    std::vector<Sample> samples;
    for (const Recipe& recipe : recipes) {
        const CPolyPaper* paper = FindPaper(papers, recipe.paper, error);
        if (!paper)
            return {};
        samples.push_back({QString::fromUtf16(recipe.fileName), recipe.build(*paper)});
    }
    return samples;
}

bool WriteAll(const CPaperSet& papers, const QString& folder, QString& error)
{
    const std::vector<Sample> samples = BuildAll(papers, error);
    if (samples.empty())
        return false;
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    const QDir dir(folder);
    for (const Sample& sample : samples) {
        if (!WriteDocument(dir.filePath(sample.fileName), *sample.stickers, error))
            return false;
    }
    return WriteAddressList(dir.filePath(kAddressListFile), error);
}

} // namespace SampleLabels
