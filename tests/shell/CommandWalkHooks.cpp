#include "CommandWalkHooks.h"

#include "RunningApp.h"

#include "common/DesktopOpener.h"
#include "document/DocumentDialogs.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/FontDlgData.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/RichText.h"
#include "objects/RichTextData.h"
#include "platform/UserPrompt.h"
#include "shell/AppCommands.h"
#include "shell/AppPropery.h"
#include "shell/HelpLinks.h"
#include "shell/MainFrame.h"
#include "shell/NoluPreView.h"
#include "shell/NoluView.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/PrinterSetup.h"
#include "shell/SheetPrintCommands.h"
#include "shell/SheetPrintJob.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

CommandWalkHooks::CommandWalkHooks(RunningApp& app)
{
    const QString picture = app.PicturePath();
    const QString pdf = app.folder.TempPath() + QStringLiteral("walk.pdf");

    CDocumentDialogs& d = CDocumentDialogs::Current();
    d.openImages = [picture](bool, const QString&, const QString&) { return QStringList{picture}; };
    d.choosePicture = [picture](std::unique_ptr<CDib>& chosen, QString& path) {
        chosen = std::make_unique<CDib>();
        path = picture;
        return chosen->LoadFile(picture);
    };
    d.positionDialog = [](CPositionDialogData& position) {
        position.x += 5;
        position.y += 7;
        return true;
    };
    d.newBackground = [](CNewBackgroundData&) { return true; };
    d.canvasExpand = [](CCanvasExpandData& canvas) {
        canvas.width += 20;
        canvas.height += 20;
        canvas.dx = canvas.dy = 10;
        return true;
    };
    d.rotateImage = [](CRotateImageData& rotation) {
        rotation.direction = 0;
        rotation.target = 0;
        return true;
    };
    d.rotatePaper = [](CRotatePaperData& rotation) {
        rotation.mode = 1;
        rotation.rotateContents = true;
        return true;
    };
    d.printDetail = [](CSheel& sticker, const CPaperInfo*) {
        sticker.SetFitMode(sticker.GetFitMode() ? 0 : 1);
        return true;
    };
    d.settingsSheet = [] { return true; };
    d.paperEditor = [](CPaperEditorData&) { return true; };
    d.csvLink = [](CCsvLinkData&) { return true; };
    d.colorDialog = [](COLORREF& color) {
        color = 0x00AA00;
        return true;
    };
    d.exportImage = [this](const CSheel*) { ++exports; };
    d.printImage = [this](int, const CPaperInfo*) { ++printImages; };
    d.printSettings = [this](const CPolyPaper&) {
        ++printSettings;
        return true;
    };
    // Index printing places two titles wherever the walk's block has ruled lines.
    d.multiLine = [](CMultiLineData& lines) {
        lines.paragraphs = {QStringLiteral("一曲目\r\n二曲目")};
        lines.paragraphCount = 1;
        return true;
    };

    SetFontDialogRunner([](CFontDlgData& data) {
        data.m_attr.m_strText = QStringLiteral("歩く");
        return true;
    });
    SetShapeDialogRunner([](CShapeDlgData&) { return true; });
    SetRichTextDialogRunner([](CRichTextData& data) {
        if (data.m_strPlain.isEmpty()) {
            data.m_strPlain = QStringLiteral("歩く文字");
            QTextDocument text(data.m_strPlain);
            data.m_strRtf = RichText::Save(text);
        }
        return true;
    });
    SetLineDialogRunner([](CLineDlgData&) { return true; });
    SetImageDialogRunner([picture](CImageDlgData& data) {
        if (!data.m_picture.IsValid()) {
            data.m_picture.LoadFile(picture);
            data.m_strPath = picture;
        }
        return true;
    });
    CNoluPreView::SetPrintDetailRunner([](QWidget*, CSheel* sticker, CPaperInfo*, int) {
        sticker->SetFitMode(sticker->GetFitMode() ? 0 : 1);
        return true;
    });
    CNoluView::SetPrintRangeChooser([](QWidget*) { return CNoluView::kOptimalPrintRange; });
    CPrinterSetup::SetRunner([this](QPrinter&, QWidget*) {
        ++printerSetups;
        return true;
    });
    CAppPropery::SetRunner([](QWidget*) { return false; });
    SetSheetPrintJobSetup([pdf](CSheetPrintJob& job) {
        job.m_runConfirm = [](CPrintConfirmDlg&) { return IDOK; };
        job.m_runPrinterDialog = [pdf](QPrinter& printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        job.m_runPreview = [pdf](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            paint(&printer);
        };
    });
    DesktopOpener::SetOpener([this](const QUrl& url) { openedLinks << url.toString(); });
    HelpLinks::SetStarter([](const QString&, const QStringList&) { return false; });
    if (auto* commands = app.Frame().findChild<CAppCommands*>())
        commands->m_runAbout = [this] { ++aboutBoxes; };
}

CommandWalkHooks::~CommandWalkHooks()
{
    SetFontDialogRunner(nullptr);
    SetShapeDialogRunner(nullptr);
    SetRichTextDialogRunner(nullptr);
    SetLineDialogRunner(nullptr);
    SetImageDialogRunner(nullptr);
    CNoluPreView::SetPrintDetailRunner(nullptr);
    CNoluView::SetPrintRangeChooser(nullptr);
    CPrinterSetup::SetRunner(nullptr);
    CPrinterSetup::Reset();
    CAppPropery::SetRunner(nullptr);
    SetSheetPrintJobSetup(nullptr);
    DesktopOpener::SetOpener(nullptr);
    HelpLinks::SetStarter(nullptr);
}

// ---- the sentinel ---------------------------------------------------------------------

ModalSentinel::ModalSentinel()
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
}

void ModalSentinel::Start()
{
    m_met.clear();
    m_timer.start();
}

QStringList ModalSentinel::Stop()
{
    m_timer.stop();
    check();
    return m_met;
}

void ModalSentinel::check()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    m_met << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// ---- the watchdog ---------------------------------------------------------------------

Watchdog::Watchdog(std::chrono::seconds limit)
    : m_limit(limit), m_since(std::chrono::steady_clock::now()), m_thread([this] { watch(); })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void Watchdog::At(const QString& entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entry = entry.toStdString();
    m_since = std::chrono::steady_clock::now();
}

void Watchdog::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_done) {
        if (m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_done; }))
            return;
        if (std::chrono::steady_clock::now() - m_since > m_limit) {
            std::fprintf(stderr, "The command walk has waited on \"%s\" too long: a window is waiting for a user.\n",
                         m_entry.c_str());
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
}
