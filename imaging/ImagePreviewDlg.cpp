#include "imaging/ImagePreviewDlg.h"

#include "platform/UserPrompt.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

CImagePreviewDlg::CImagePreviewDlg(bool open, const QString& defaultExtension, const QString& fileName,
                                   bool allowMany, const QString& filter, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ファイルを開く"));
    m_chooser = new QFileDialog(this);
    m_chooser->setObjectName(QStringLiteral("1119"));
    m_chooser->setWindowFlags(Qt::Widget);
    m_chooser->setOption(QFileDialog::DontUseNativeDialog, true);
    m_chooser->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    m_chooser->setFileMode(allowMany ? QFileDialog::ExistingFiles
                                     : (open ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (!defaultExtension.isEmpty())
        m_chooser->setDefaultSuffix(defaultExtension);
    if (!filter.isEmpty())
        m_chooser->setNameFilter(UserPrompt::QtFilter(filter));
    if (!fileName.isEmpty())
        m_chooser->selectFile(fileName);

    auto* group = new QGroupBox(QStringLiteral("プレビュー"), this);
    m_preview = new QLabel(group);
    m_preview->setObjectName(QStringLiteral("1006"));
    m_preview->setFixedSize(160, 160);
    m_preview->setFrameShape(QFrame::Box);
    m_noPreview = new QCheckBox(QStringLiteral("プレビューを表示しない"), group);
    m_noPreview->setObjectName(QStringLiteral("1003"));
    m_info = new QLabel(QStringLiteral("画像なし"), group);
    m_info->setObjectName(QStringLiteral("1185"));
    m_info->setWordWrap(true);
    m_info->setFixedWidth(m_preview->width());
    auto* side = new QVBoxLayout(group);
    side->addWidget(m_preview);
    side->addWidget(m_noPreview);
    side->addWidget(m_info);
    side->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_chooser, 1);
    layout->addWidget(group);

    m_mailbox = makeMailbox();
    connect(m_chooser, &QFileDialog::currentChanged, this, &CImagePreviewDlg::OnFileNameChange);
    connect(m_chooser, &QFileDialog::filesSelected, this, [this](const QStringList& files) {
        m_chosen = files;
        accept();
    });
    connect(m_chooser, &QFileDialog::rejected, this, &QDialog::reject);
}

CImagePreviewDlg::~CImagePreviewDlg()
{
    m_mailbox->Detach();
    cancelCurrent();
}

void CImagePreviewDlg::SetFolder(const QString& folder)
{
    if (!folder.isEmpty())
        m_chooser->setDirectory(folder);
}

void CImagePreviewDlg::OnFileNameChange(const QString& path)
{
    if (m_noPreview->isChecked() || path.isEmpty() || QFileInfo(path).isDir())
        return;
    cancelCurrent();
    auto request = std::make_shared<CPreviewRequest>();
    request->path = path;
    request->targetSize = m_preview->contentsRect().size();
    request->background = palette().color(QPalette::Button);
    m_current = request;
    PicturePreview::Start(request, m_mailbox);
}

void CImagePreviewDlg::OnPreviewReady(const std::shared_ptr<CPreviewRequest>& request)
{
    // A late answer to an older file, or one cancelled meanwhile, is dropped.
    if (!request || request != m_current || request->IsCancelled())
        return;
    m_preview->setPixmap(QPixmap::fromImage(request->preview));
    ShowInfoText(*request);
    m_current.reset();
}

void CImagePreviewDlg::ShowInfoText(const CPreviewRequest& request)
{
    // A long path has no spaces to wrap at: it may wrap after each separator,
    // so the description keeps to the preview's width instead of widening the dialog.
    QString shown = request.description;
    shown.replace(u'/', QStringLiteral("/\u200B"));
    m_info->setText(shown);
}

std::shared_ptr<CPreviewMailbox> CImagePreviewDlg::makeMailbox()
{
    return std::make_shared<CPreviewMailbox>(this, [this](std::shared_ptr<CPreviewRequest> request) {
        OnPreviewReady(request);
    });
}

void CImagePreviewDlg::done(int result)
{
    // Workers still decoding for this session keep the old mailbox and deliver nothing.
    m_mailbox->Detach();
    m_mailbox = makeMailbox();
    cancelCurrent();
    QDialog::done(result);
}

void CImagePreviewDlg::keyPressEvent(QKeyEvent* event)
{
    // Keys meant for the embedded chooser must not close the frame around it.
    if (event->key() == Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->ignore();
}

void CImagePreviewDlg::cancelCurrent()
{
    if (m_current)
        m_current->Cancel();
    m_current.reset();
}

QStringList RunImagePreviewDialog(bool many, const QString& filter, const QString& folder, QWidget* parent)
{
    // While a script answers the user, it chooses the files as it does for every file dialog.
    if (!UserPrompt::IsInteractive()) {
        if (many)
            return UserPrompt::GetOpenFileNames(QStringLiteral("ファイルを開く"), folder, filter);
        const QString path = UserPrompt::GetOpenFileName(QStringLiteral("ファイルを開く"), folder, filter);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    CImagePreviewDlg dialog(true, QString(), QString(), many, filter, parent);
    dialog.SetFolder(folder);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.GetPathNames();
}
