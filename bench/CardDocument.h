#pragma once
// The business-card job of the print benchmark, built as a user builds it:
// the 10-up 85 x 50 mm Hisago sheet of the shipped paper set, one sticker
// with three CSV-bound Japanese texts (company, name, telephone) and a 1 mm
// bar, copied to the other nine stickers as links, and a CSV table bound to
// the document. The same cards are written as a gLabels document for the
// peer.

#include "document/CsvMergeData.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <memory>

namespace CardJob {

inline QString PaperName() { return QStringLiteral("ヒサゴ ELM016"); }

// The shipped paper set beside the program, in the build tree's bin folder.
inline QString PaperSetPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/default.kem"));
}

// Rows of company, name and telephone, with a header line of the labels.
inline bool WriteCsv(const QString& path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << QStringLiteral("会社,氏名,電話\n");
    for (int i = 1; i <= rows; ++i)
        out << QStringLiteral("株式会社サンプル商事%1,山田 太郎%1,03-1234-%2\n").arg(i).arg(i % 10000, 4, 10, QChar(u'0'));
    return true;
}

// The same cards for gLabels: the sheet, three merged text fields and the bar.
inline bool WriteGlabelsDocument(const QString& path, const QString& csvPath)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString identity = QStringLiteral(R"( a0="1" a1="0" a2="0" a3="1" a4="0" a5="0")");
    const auto text = [&](const char* y, const char* h, int points, const char* weight, const char* field) {
        return QStringLiteral(R"(    <Object-text x="6mm" y="%1" w="73mm" h="%2" justify="Left" valign="Top" auto_shrink="False" lock_aspect_ratio="False"%3>
      <Span color="0x000000ff" font_family="IPAGothic" font_size="%4" font_weight="%5" font_italic="False" line_spacing="1"><Field name="%6"/></Span>
    </Object-text>
)")
            .arg(QLatin1String(y), QLatin1String(h), identity)
            .arg(points)
            .arg(QLatin1String(weight), QString::fromUtf8(field));
    };
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << QStringLiteral(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Hisago" part="ELM016" size="A4" description="Rectangular labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="85mm" height="50mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="0mm"/>
      <Layout nx="2" ny="5" x0="20mm" y0="23mm" dx="85mm" dy="50mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
)");
    out << text("6mm", "8mm", 11, "Normal", "会社") << text("20mm", "10mm", 18, "Bold", "氏名")
        << text("38mm", "6mm", 10, "Normal", "電話");
    out << QStringLiteral(R"(    <Object-box x="6mm" y="32mm" w="73mm" h="1mm" line_width="0pt" line_color="0x00000000" fill_color="0x1f4e9bff"%1/>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="%2"/>
</Glabels-document>
)")
               .arg(identity, csvPath.toHtmlEscaped());
    return true;
}

// The document of the cards, bound to the CSV file; empty message when ready.
class CardDocument {
public:
    QString Build(const QString& csvPath)
    {
        if (m_document.GetPaperSet().LoadFile(PaperSetPath()) != PaperFileStatus::ok)
            return QStringLiteral("the shipped paper set did not load: ") + PaperSetPath();
        CPolyPaper* paper = m_document.GetPaperSet().FindByName(PaperName(), false);
        if (!paper)
            return QStringLiteral("the paper set has no ") + PaperName();
        m_document.SetCurrentPaper(paper);
        m_document.m_dNol.SetPaperName(paper->GetName());
        m_document.ApplyCurrentPaper();
        CCsvMergeData* csv = m_document.m_dNol.GetCsvData();
        if (!csv || !csv->Load(csvPath))
            return QStringLiteral("the CSV file did not load");
        csv->SetLabels({QStringLiteral("会社"), QStringLiteral("氏名"), QStringLiteral("電話")});
        csv->SetFirstDataRow(1);
        m_document.PublishCsvData();

        CSheel* card = m_document.m_dNol.GetAt(0);
        // Picture pixels per millimetre of the sticker's plain background.
        const Rect placement = card->GetRect();
        const double pxPerMm = placement.Width() / 85.0;
        const auto at = [&](double mm) { return int(mm * pxPerMm); };
        const auto addText = [&](const QString& text, double yMm, double heightMm, int weight) {
            auto object = std::make_unique<CNolText>();
            LOGFONT font;
            font.lfHeight = -at(heightMm);
            font.lfWeight = weight;
            font.lfCharSet = 128;
            SetFaceName(font, QStringLiteral("IPAGothic"));
            object->m_attr.m_fill.m_color = 0x000000;
            object->SetTextAndFont(text, font);
            object->MoveTo(placement.left + at(6), placement.top + at(yMm));
            card->GetObjects()->Add(object.release());
        };
        addText(QStringLiteral("<#csv=[会社]#>"), 6, 3.9, 400);
        addText(QStringLiteral("<#csv=[氏名]#>"), 20, 6.4, 700);
        addText(QStringLiteral("<#csv=[電話]#>"), 38, 3.5, 400);
        auto bar = std::make_unique<CNolShape>();
        bar->m_style.m_strDrawWay = CShapeStyle::FillOnly();
        bar->m_style.m_crBrush = 0x9B4E1F;
        bar->m_rcPosition = {placement.left + at(6), placement.top + at(32), placement.left + at(79),
                             placement.top + at(33)};
        card->GetObjects()->Add(bar.release());
        for (int i = 1; i < m_document.m_dNol.GetSize(); ++i)
            m_document.m_dNol.MakeLinkCopy(0, i);
        return {};
    }

    CNoluDoc& Document() { return m_document; }
    ~CardDocument() { m_document.SetCurrentPaper(nullptr); }

private:
    CNoluDoc m_document;
};

} // namespace CardJob
