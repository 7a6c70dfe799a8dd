#include "RunningApp.h"

#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/NolImage.h"
#include "objects/NolObject.h"
#include "objects/NolText.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectList.h"
#include "platform/Archive.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluApp.h"
#include "shell/NoluPreView.h"
#include "shell/NoluView.h"
#include "shell/ObjectView.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

bool FilterTakes(const QString& filter, std::initializer_list<const char*> patterns)
{
    for (const char* pattern : patterns)
        if (filter.contains(QLatin1String(pattern), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

// ---- the answerer -----------------------------------------------------------------

GoingOnAnswerer::GoingOnAnswerer() : m_previous(UserPrompt::CurrentAnswerer())
{
    UserPrompt::SetAnswerer(this);
}

GoingOnAnswerer::~GoingOnAnswerer()
{
    UserPrompt::SetAnswerer(m_previous);
}

int GoingOnAnswerer::AskMessage(const UserPrompt::Message& message)
{
    messages.append(message);
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    switch (message.type & MB_TYPEMASK) {
    case MB_YESNO:
        // Tests never reach the internet, nor write mail.
        if (message.text.contains(QStringLiteral("インターネット")) || message.text.contains(QStringLiteral("通知")))
            return IDNO;
        return IDYES;
    case MB_YESNOCANCEL:
        // The save question before the document is replaced: no, go on.
        return IDNO;
    case MB_OKCANCEL:
        return IDOK;
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return IDIGNORE;
    default:
        return IDOK;
    }
}

QStringList GoingOnAnswerer::AskFiles(const UserPrompt::FileRequest& request)
{
    fileRequests.append(request);
    if (!fileAnswers.isEmpty())
        return fileAnswers.dequeue();
    if (request.kind == UserPrompt::FileRequest::save) {
        const QString extension = request.defaultExtension.isEmpty() ? QStringLiteral("nlq") : request.defaultExtension;
        return {saveFolder + QStringLiteral("saved.") + extension};
    }
    if (FilterTakes(request.filter, {"*.nol", "*.nlq"}) && !documentPath.isEmpty())
        return {documentPath};
    if (FilterTakes(request.filter, {"*.png", "*.bmp", "*.jpg"}) && !picturePath.isEmpty())
        return {picturePath};
    // Anything else (a program to start, a paper file, ...) is cancelled.
    return {};
}

QString GoingOnAnswerer::AskFolder(const QString&, const QString&)
{
    return saveFolder;
}

QStringList GoingOnAnswerer::MessageTexts() const
{
    QStringList texts;
    for (const UserPrompt::Message& message : messages)
        texts << message.text;
    return texts;
}

// ---- the program ------------------------------------------------------------------

RunningApp::RunningApp()
{
    EXPECT_TRUE(folder.InstallShippedFiles());
    writePicture();
    answers.saveFolder = folder.TempPath();
    answers.picturePath = m_picturePath;
    start();
}

RunningApp::~RunningApp()
{
    stop();
}

void RunningApp::start()
{
    m_app = std::make_unique<CNoluApp>();
    EXPECT_TRUE(m_app->InitInstance(QString()));
    Frame().resize(1280, 860);
    Frame().show();
    Frame().activateWindow();
    QApplication::setActiveWindow(&Frame());
    Settle();
    answers.messages.clear();
}

void RunningApp::stop()
{
    if (!m_app)
        return;
    if (m_app->Document())
        m_app->Document()->SetModifiedFlag(false);
    if (m_app->MainFrame())
        m_app->MainFrame()->close();
    m_app->ExitInstance();
    m_app.reset();
}

void RunningApp::Restart()
{
    stop();
    start();
}

CNoluDoc& RunningApp::Doc() { return *m_app->Document(); }
CMainFrame& RunningApp::Frame() { return *m_app->MainFrame(); }
CNoluView& RunningApp::EditView() { return *qobject_cast<CNoluView*>(Frame().EditViewWidget()); }
CNoluPreView& RunningApp::Preview() { return *Frame().findChild<CNoluPreView*>(); }
CObjectView& RunningApp::ObjectView() { return *Frame().findChild<CObjectView*>(); }

void RunningApp::writePicture()
{
    // A picture with something in it: bands of colour.
    QImage picture(300, 180, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(250, 240, 200));
    painter.fillRect(QRect(0, 60, 300, 60), QColor(40, 120, 200));
    painter.fillRect(QRect(100, 0, 100, 180), QColor(200, 60, 60));
    painter.end();
    m_picturePath = folder.TempPath() + QStringLiteral("picture.png");
    ASSERT_TRUE(picture.save(m_picturePath));
}

void RunningApp::Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

namespace {

// One object of every kind, laid out on a sticker.
void AddEveryKind(CSheel& sticker)
{
    struct Kind {
        const char* tag;
        Rect rect;
    } kinds[] = {
        {"NOLTEXT", {20, 20, 160, 60}}, {"NOLTEXTRICH", {20, 70, 160, 110}}, {"NOLIMAGE", {180, 20, 240, 80}},
        {"NOLSHAPE", {180, 90, 260, 150}}, {"NOLLINE", {30, 130, 150, 170}},
    };
    for (const Kind& kind : kinds) {
        std::unique_ptr<CNolObject> object = CObjectFactory::Create(QString::fromLatin1(kind.tag));
        ASSERT_NE(object, nullptr) << kind.tag;
        object->SetRect(kind.rect);
        if (auto* text = dynamic_cast<CNolText*>(object.get()))
            text->m_attr.m_strText = QStringLiteral("ノルク");
        if (auto* image = dynamic_cast<CNolImage*>(object.get())) {
            QImage small(60, 60, QImage::Format_RGB32);
            small.fill(QColor(30, 160, 60));
            image->SetBitmap(CDib::FromQImage(small));
        }
        sticker.GetObjects()->Add(object.release());
    }
}

}  // namespace

void RunningApp::BuildTwoStickerDocument()
{
    CNoluDoc& doc = Doc();
    CDocumentDialogs& dialogs = CDocumentDialogs::Current();
    const auto realNewBackground = dialogs.newBackground;
    dialogs.newBackground = [](CNewBackgroundData& data) {
        data.color = 0xF0D0A0;   // a light blue, so that the background shows
        return true;
    };
    doc.SelectSticker(0);
    Frame().ExecuteCommand(ID_FILE_NEW);
    dialogs.newBackground = realNewBackground;
    ASSERT_TRUE(doc.SetDocNolFromFile(m_picturePath, 1));
    AddEveryKind(*doc.GetSticker(0));
    AddEveryKind(*doc.GetSticker(1));
    doc.m_dNol.MakeLinkCopy(0, 2);
    doc.SelectSticker(0);

    m_documentPath = folder.TempPath() + QStringLiteral("two stickers.nlq");
    answers.fileAnswers.enqueue({m_documentPath});
    Frame().ExecuteCommand(ID_FILE_SAVE_AS_NOLU);
    ASSERT_TRUE(QFile::exists(m_documentPath));
    answers.documentPath = m_documentPath;
    ReopenDocument();
}

void RunningApp::ReopenDocument()
{
    Doc().SetModifiedFlag(false);
    ASSERT_TRUE(Doc().OnOpenDocument(m_documentPath));
    Doc().SelectSticker(0);
    Settle();
}

QByteArray RunningApp::StickerBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    const CSheelArray& stickers = Doc().m_dNol;
    ar << int32_t(stickers.GetSize());
    for (int i = 0; i < stickers.GetSize(); ++i) {
        const CSheel* sticker = stickers.GetAt(i);
        ar << int32_t(sticker ? 1 : 0);
        if (!sticker)
            continue;
        sticker->Store(ar);
        // Not in the file, but the user's choice all the same.
        ar << int32_t(sticker->GetPrintFlag());
    }
    ar.Flush();
    return bytes;
}

QPoint RunningApp::EditClientPoint(int xPx, int yPx)
{
    const double zoom = Doc().GetZoom(0);
    const Point scroll = EditView().GetScrollPosition();
    return {int(xPx * zoom) - scroll.x, int(yPx * zoom) - scroll.y};
}

QPoint RunningApp::PreviewStickerCentre(int sticker)
{
    const Rect& r = Doc().m_dNol.GetAt(sticker)->GetPreviewRect();
    const Point origin = Preview().CanvasOrigin();
    const Point scroll = Preview().ScrollPosition();
    return {(r.left + r.right) / 2 + origin.x - scroll.x, (r.top + r.bottom) / 2 + origin.y - scroll.y};
}

QImage RunningApp::PreviewImage()
{
    CNoluPreView& preview = Preview();
    QImage image(preview.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    preview.OnDraw(&painter);
    return image;
}
