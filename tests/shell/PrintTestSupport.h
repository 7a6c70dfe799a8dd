#pragma once
// A small document stand-in for the print tests: a paper built in code,
// sticker print fields, and a drawing that fills the destination in one
// colour and records the context it was given. Also printing to a PDF
// file, through the print loop or the program's print command, and reading
// its pages back; and the installed Japanese face for printed texts.

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "document/Placeholders.h"
#include "objects/LogFont.h"
#include "objects/ViewContext.h"
#include "paper/PolyPaper.h"
#include "platform/IniProfileStore.h"
#include "platform/UserPrompt.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/PrintSettings.h"
#include "shell/SheetPrintCommands.h"
#include "shell/SheetPrintJob.h"
#include "shell/SheetPrinter.h"
#include "shell/SheetPrintSource.h"
#include "support/TempProgramFolder.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <vector>

struct DrawnSticker {
    int n = -1;
    int page = 0;
    int pageStep = 0;
    Rect dest;
    Rect source;
    Rect sticker;
    int sheetOutput = 0;
    int precise = 0;
    float cutTopMm = 0;    // the block the drawing was given
    float topMm = 0;
    int csvRow = -1;       // the CSV row a data-merge text of the sticker takes
};

constexpr COLORREF kStickerFill = 0x00FF00;  // green

// A block with the usual test geometry: 60 x 40 mm stickers, 2 mm inner margins.
inline std::unique_ptr<CPaperInfo> MakeBlock(int cols, int rows, float leftMm = 30, float topMm = 20)
{
    auto block = std::make_unique<CPaperInfo>(topMm, leftMm, 5, 10, cols, rows, 60, 40, 210, 297, QStringLiteral("b"),
                                              2, 2, 2, 2, 0, 0, 0, 0, 0, CPaperInfo::RectangleShape(), 0);
    return block;
}

class FakePrintSource : public CSheetPrintSource {
public:
    FakePrintSource()
    {
        paper.SetName(QStringLiteral("テスト用紙"));
    }

    // n stickers holding data, each with a picture of the inner aspect (56 x 36).
    void AddStickers(int count)
    {
        for (int i = 0; i < count; ++i) {
            PrintedSticker s;
            s.blankOnly = false;
            s.placementPx = Rect{0, 0, 560, 360};
            s.placement.pictureSize = Size{560, 360};
            stickers.push_back(s);
        }
    }

    bool IsBusy() const override { return busy; }
    const CPolyPaper* GetCurrentPaper() override { return hasPaper ? &paper : nullptr; }
    const CPolyPaper* GetPrintPaper() override { return hasPaper ? &paper : nullptr; }
    int GetStickerCount() const override { return int(stickers.size()); }
    bool GetSticker(int n, PrintedSticker& sticker) const override
    {
        if (n < 0 || n >= int(stickers.size()))
            return false;
        sticker = stickers[size_t(n)];
        return true;
    }
    void DrawSticker(int n, QPainter& painter, CViewContext& context) override
    {
        DrawnSticker d;
        d.n = n;
        d.page = context.m_nPage;
        d.pageStep = context.m_nPageStep;
        d.dest = context.m_rcDest;
        d.source = context.m_rcSource;
        d.sticker = context.m_rcSticker;
        d.sheetOutput = context.m_bSheetOutput;
        d.precise = context.m_bPrecise;
        if (context.m_pPaperBlock) {
            d.cutTopMm = context.m_pPaperBlock->m_fCutTop;
            d.topMm = context.m_pPaperBlock->m_fTop;
        }
        d.csvRow = CsvRowOfSticker(context, 0);
        drawn.push_back(d);
        painter.fillRect(ToQRect(context.m_rcDest), ColorRefToQColor(kStickerFill));
    }

    CPolyPaper paper;
    std::vector<PrintedSticker> stickers;
    std::vector<DrawnSticker> drawn;
    bool busy = false;
    bool hasPaper = true;
};

// A program folder with an ini settings store, as the program has it.
class PrintSettingsFolder {
public:
    PrintSettingsFolder() { CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(m_folder.File("Nolu.ini"))); }
    ~PrintSettingsFolder() { CProfileStore::SetCurrent(nullptr); }
    const TempProgramFolder& Folder() const { return m_folder; }
    QString IniText() const { return QString::fromUtf8(m_folder.ReadFile(QStringLiteral("Nolu.ini"))); }

private:
    TempProgramFolder m_folder;
};

// Settings held in memory, for tests that rewrite them case after case.
class MemoryProfileStore : public CProfileStore {
public:
    QString ReadString(const QString& section, const QString& entry, const QString& def) override
    {
        return m_values.value(key(section, entry), def);
    }
    int ReadInt(const QString& section, const QString& entry, int def) override
    {
        bool ok = false;
        const int value = m_values.value(key(section, entry)).toInt(&ok);
        return ok ? value : def;
    }
    bool WriteString(const QString& section, const QString& entry, const QString& value) override
    {
        m_values.insert(key(section, entry), value);
        return true;
    }
    bool WriteInt(const QString& section, const QString& entry, int value) override
    {
        return WriteString(section, entry, QString::number(value));
    }

private:
    static QString key(const QString& section, const QString& entry) { return (section + u'/' + entry).toLower(); }
    QMap<QString, QString> m_values;
};

class MemorySettings {
public:
    MemorySettings() { CProfileStore::SetCurrent(std::make_unique<MemoryProfileStore>()); }
    ~MemorySettings() { CProfileStore::SetCurrent(nullptr); }

private:
    TempProgramFolder m_folder;
};

// IPA Gothic, `height` pixels high, in the Japanese character set.
inline LOGFONT IpaFont(int height, int weight = 400)
{
    LOGFONT font;
    font.lfHeight = -height;
    font.lfWeight = weight;
    font.lfCharSet = 128;
    SetFaceName(font, QStringLiteral("IPAGothic"));
    return font;
}

// The colour of a pixel as 0x00BBGGRR.
inline COLORREF PixelAt(const QImage& image, int x, int y)
{
    return QColorToColorRef(image.pixelColor(x, y));
}

// Pages `from` to `to` of the source printed through the print loop into a
// PDF file of the page size, margins and resolution.
inline bool PrintToPdf(CSheetPrintSource& source, const QString& path, int dpi, const QPageSize& pageSize,
                       const QMarginsF& marginsMm, int from = 1, int to = 1)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(pageSize);
    printer.setPageMargins(marginsMm, QPageLayout::Millimeter);
    printer.setResolution(dpi);
    return CSheetPrinter(source).PrintPages(printer, from, to);
}

// The sheet printed through the program's print command (ID_FILE_PRINT),
// the confirmation answered OK and the printer dialog pointed at a PDF file.
inline void PrintSheetToPdf(CMainFrame& frame, const QString& pdfPath)
{
    SetSheetPrintJobSetup([pdfPath](CSheetPrintJob& job) {
        job.m_runConfirm = [](CPrintConfirmDlg&) { return IDOK; };
        job.m_runPrinterDialog = [pdfPath](QPrinter& printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            return true;
        };
    });
    frame.ExecuteCommand(ID_FILE_PRINT);
    SetSheetPrintJobSetup(nullptr);
}

// How ghostscript draws the edges of what it reads back: smoothed as the
// screen smooths them, or sharp, every pixel all ink or none.
enum class PdfEdges { smoothed, sharp };

// Page `page` of a PDF read back by ghostscript at the resolution; a null
// image without ghostscript.
inline QImage ReadPdfPage(const QString& pdfPath, int dpi, int page = 1, PdfEdges edges = PdfEdges::smoothed)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return {};
    const QString pngPath = pdfPath + QStringLiteral(".png");
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                          QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r%1").arg(dpi)};
    if (edges == PdfEdges::smoothed)
        arguments << QStringLiteral("-dTextAlphaBits=4") << QStringLiteral("-dGraphicsAlphaBits=4");
    arguments << QStringLiteral("-dFirstPage=%1").arg(page) << QStringLiteral("-dLastPage=%1").arg(page)
              << QStringLiteral("-sOutputFile=") + pngPath << pdfPath;
    QProcess process;
    process.start(gs, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QImage(pngPath).convertToFormat(QImage::Format_RGB32);
}
