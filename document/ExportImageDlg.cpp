#include "document/ExportImageDlg.h"

#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "imaging/PictureLimits.h"
#include "objects/ViewContext.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNolu = QStringLiteral("Nolu");

// An empty or non-numeric entry leaves the value as it was.
void ReadNumber(const QLineEdit* edit, int& value)
{
    bool ok = false;
    const int number = edit->text().trimmed().toInt(&ok);
    if (ok)
        value = number;
}

QLineEdit* MakeEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

} // namespace

CExportImageDlg::CExportImageDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("画像ファイルに出力"));
    m_width = MakeEdit(this, 1090);
    m_height = MakeEdit(this, 1091);
    m_path = MakeEdit(this, 1344);
    m_choose = new QPushButton(QStringLiteral("保存先指定"), this);
    m_choose->setObjectName(QStringLiteral("1345"));
    m_choose->setAutoDefault(false);
    m_clipboard = new QCheckBox(QStringLiteral("クリップボードに保存する"), this);
    m_clipboard->setObjectName(QStringLiteral("1347"));
    auto* run = new QPushButton(QStringLiteral("実行"), this);
    run->setObjectName(QStringLiteral("1346"));
    run->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("幅"), m_width);
    form->addRow(QStringLiteral("高さ"), m_height);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_choose);
    form->addRow(QStringLiteral("保存先"), pathRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_clipboard);
    layout->addWidget(run);
    layout->addWidget(buttons);

    connect(m_width, &QLineEdit::textEdited, this, &CExportImageDlg::onWidthEdited);
    connect(m_height, &QLineEdit::textEdited, this, &CExportImageDlg::onHeightEdited);
    connect(m_clipboard, &QCheckBox::toggled, this, &CExportImageDlg::updatePathControls);
    connect(m_choose, &QPushButton::clicked, this, &CExportImageDlg::OnChoosePath);
    connect(run, &QPushButton::clicked, this, &CExportImageDlg::OnExport);
}

bool CExportImageDlg::InitControls()
{
    if (!m_pSheel)
        return false;
    const Rect sticker = m_pSheel->GetRect();
    m_nHeight = TruncToInt(m_nWidth * SafeDivide(sticker.Height(), sticker.Width()));
    m_updating = true;
    m_width->setText(QString::number(m_nWidth));
    m_height->setText(QString::number(m_nHeight));
    m_path->setText(m_strPath);
    m_clipboard->setChecked(m_bToClipboard != 0);
    m_updating = false;
    updatePathControls();
    return true;
}

void CExportImageDlg::updatePathControls()
{
    const bool toFile = !m_clipboard->isChecked();
    m_path->setEnabled(toFile);
    m_choose->setEnabled(toFile);
}

void CExportImageDlg::onWidthEdited()
{
    if (m_updating || !m_pSheel)
        return;
    ReadNumber(m_width, m_nWidth);
    const Rect sticker = m_pSheel->GetRect();
    m_nHeight = TruncToInt(m_nWidth * SafeDivide(sticker.Height(), sticker.Width()));
    m_updating = true;
    m_height->setText(QString::number(m_nHeight));
    m_updating = false;
}

void CExportImageDlg::onHeightEdited()
{
    if (m_updating || !m_pSheel)
        return;
    ReadNumber(m_height, m_nHeight);
    const Rect sticker = m_pSheel->GetRect();
    m_nWidth = TruncToInt(m_nHeight * SafeDivide(sticker.Width(), sticker.Height()));
    m_updating = true;
    m_width->setText(QString::number(m_nWidth));
    m_updating = false;
}

void CExportImageDlg::readControls()
{
    ReadNumber(m_width, m_nWidth);
    ReadNumber(m_height, m_nHeight);
    m_strPath = m_path->text();
    m_bToClipboard = m_clipboard->isChecked() ? 1 : 0;
}

void CExportImageDlg::OnChoosePath()
{
    const QString folder = CProfileHelper::GetProfileString(kNolu, QStringLiteral("Output"));
    const QString path = UserPrompt::GetSaveFileName(QString(), folder, QStringLiteral("BMPファイル(*.bmp)|*.bmp||"));
    if (path.isEmpty())
        return;
    CProfileHelper::WriteProfileString(kNolu, QStringLiteral("Output"), QFileInfo(path).absolutePath());
    m_path->setText(path);
}

bool CExportImageDlg::RenderSticker(CDib& picture) const
{
    if (!m_pSheel || !PictureLimits::Fits(m_nWidth, m_nHeight))
        return false;
    QImage image(m_nWidth, m_nHeight, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CViewContext context;
        context.m_pDC = &painter;
        context.m_rcDest = Rect{0, 0, m_nWidth, m_nHeight};
        context.m_rcSource = m_pSheel->GetRect();
        context.m_rcSticker = Rect{0, 0, m_nWidth, m_nHeight};
        const_cast<CSheel*>(m_pSheel)->Draw(&painter, &context);
    }
    picture = CDib::FromQImage(image);
    return picture.IsValid();
}

void CExportImageDlg::OnExport()
{
    readControls();
    if (!m_bToClipboard && m_strPath.isEmpty()) {
        UserPrompt::MessageBox(QStringLiteral("保存先を指定して下さい。"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CDib picture;
    bool done = RenderSticker(picture);
    if (done) {
        if (m_bToClipboard)
            picture.CopyToClipboard(Rect{});
        else
            done = picture.SaveBmp(m_strPath);
    }
    QApplication::restoreOverrideCursor();
    // Saying nothing would let the user believe the file was written.
    if (!done)
        UserPrompt::MessageBox(QStringLiteral("画像ファイルに出力できませんでした。"), MB_OK | MB_ICONSTOP);
}

void RunExportImageDialog(const CSheel* sticker, QWidget* parent)
{
    if (!sticker)
        return;
    CExportImageDlg dialog(parent);
    dialog.m_pSheel = sticker;
    if (!dialog.InitControls())
        return;
    dialog.exec();
}
