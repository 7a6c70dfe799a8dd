#include "objects/ImageDlg.h"

#include "common/ColorBox.h"
#include "common/ColorRef.h"
#include "common/DialogData.h"
#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "imaging/BrowseImageDlg.h"
#include "imaging/EffectDlg.h"
#include "imaging/ImagePreviewDlg.h"
#include "imaging/PluginList.h"
#include "objects/KindDlgHelpers.h"
#include "platform/UserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::function<bool(CImageDlgData&)>& Runner()
{
    static std::function<bool(CImageDlgData&)> runner;
    return runner;
}

QCheckBox* Check(QWidget* parent, int id, const QString& text, int value)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::number(id));
    check->setChecked(value != 0);
    return check;
}

QLineEdit* NumberEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaximumWidth(50);
    return edit;
}

bool ClipboardHasPicture()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasImage();
}

} // namespace

void SetImageDialogRunner(std::function<bool(CImageDlgData&)> runner) { Runner() = std::move(runner); }

bool ImageDialogMouseCaptured() { return QWidget::mouseGrabber() != nullptr; }

bool RunImageDialog(CImageDlgData& data)
{
    if (Runner())
        return Runner()(data);
    CImageDlg dialog(data, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.GetData();
    return true;
}

CImageDlg::CImageDlg(const CImageDlgData& data, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
{
    setWindowTitle(QStringLiteral("画像"));
    auto* outer = new QVBoxLayout(this);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QString::number(kMenuId));
    buildMenu(m_menuBar);
    outer->setMenuBar(m_menuBar);

    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    m_preview = new CPreviewStatic(this);
    m_preview->setObjectName(QStringLiteral("1212"));
    m_preview->setFixedSize(200, 200);
    m_preview->setCursor(Qt::CrossCursor);  // the dropper: a click takes the key colour
    row->addWidget(m_preview);
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("1157"));
    separator->setFrameShape(QFrame::VLine);
    row->addWidget(separator);

    m_settings = new QWidget(this);
    auto* grid = new QGridLayout(m_settings);
    int r = 0;
    m_magnification = NumberEdit(m_settings, 1090);
    grid->addWidget(new QLabel(QStringLiteral("倍率"), m_settings), r, 0);
    grid->addWidget(m_magnification, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), m_settings), r++, 2);
    m_keyColor = Check(m_settings, 1213, QStringLiteral("透過"), data.m_bKeyColor);
    m_key = new CColorBox(m_settings);
    m_key->setObjectName(QStringLiteral("1194"));
    m_key->setMinimumSize(40, 20);
    m_key->SetColor(data.m_crKey);
    grid->addWidget(m_keyColor, r, 0);
    grid->addWidget(m_key, r++, 1);
    m_saveByPath = Check(m_settings, 1216, QStringLiteral("パスで保存"), data.m_bSaveByPath);
    grid->addWidget(m_saveByPath, r++, 0, 1, 3);
    m_clip = Check(m_settings, 1214, QStringLiteral("トリミングする"), data.m_bClip);
    m_clipShape = new QComboBox(m_settings);
    m_clipShape->setObjectName(QStringLiteral("1225"));
    m_clipShape->addItems(CNolImage::ClipShapes());
    grid->addWidget(m_clip, r, 0);
    grid->addWidget(m_clipShape, r++, 1, 1, 2);
    m_tiled = Check(m_settings, 1215, QStringLiteral("タイル状にする"), data.m_bTiled);
    grid->addWidget(m_tiled, r++, 0, 1, 3);
    QLineEdit* across = NumberEdit(m_settings, 1302);
    QLineEdit* down = NumberEdit(m_settings, 1303);
    auto* acrossSpin = new CUpDown(across, 0, 200, m_settings);
    acrossSpin->setObjectName(QStringLiteral("1304"));
    auto* downSpin = new CUpDown(down, 0, 200, m_settings);
    downSpin->setObjectName(QStringLiteral("1305"));
    auto* tiles = new QHBoxLayout;
    tiles->addWidget(across);
    tiles->addWidget(acrossSpin);
    tiles->addWidget(new QLabel(QStringLiteral("×"), m_settings));
    tiles->addWidget(down);
    tiles->addWidget(downSpin);
    grid->addLayout(tiles, r++, 0, 1, 3);
    m_keepAspect = Check(m_settings, 1162, QStringLiteral("縦横比保護"), data.m_bKeepAspect);
    grid->addWidget(m_keepAspect, r++, 0, 1, 3);
    m_background = Check(m_settings, 1306, QStringLiteral("背景として挿入"), data.m_bAsBackground);
    grid->addWidget(m_background, r++, 0, 1, 3);
    row->addWidget(m_settings);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);

    SelectItemBeginningWith(m_clipShape, data.m_strClipShape);
    UpdateDialogData(this, false, [this](CDataExchange& dx) { exchange(dx); });

    connect(m_magnification, &QLineEdit::textEdited, this, [this] { m_data.m_bMagnificationEdited = true; });
    connect(m_key, &CColorBox::colorChanged, this, &CImageDlg::UpdatePreview);
    connect(m_preview, &CPreviewStatic::clicked, this, &CImageDlg::PickKeyColor);
    if (data.m_bPictureOnly) {
        // Only the picture part: the dialog ends at the separator.
        m_settings->setEnabled(false);
        m_settings->hide();
    }
    // The V and O keys paste and open wherever the focus is.
    qApp->installEventFilter(this);
    RefreshControls();
    UpdatePreview();
}

CImageDlg::~CImageDlg() { qApp->removeEventFilter(this); }

void CImageDlg::buildMenu(QMenuBar* bar)
{
    auto add = [this](QMenu* menu, int command, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::number(command));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    add(file, cmdOpen, QStringLiteral("開く...(&O)"), [this] { OnOpen(); });
    add(file, cmdOpenThumbnails, QStringLiteral("サムネイルから開く...(&T)"), [this] { OnOpenThumbnails(); });
    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    add(edit, cmdPaste, QStringLiteral("貼り付け(&V)"), [this] { OnPaste(); });
    add(edit, cmdCopy, QStringLiteral("コピー(&C)"), [this] { OnCopy(); });
    add(edit, cmdEffects, QStringLiteral("画像処理...(&E)"), [this] { OnEffects(); });
    connect(edit, &QMenu::aboutToShow, this, [this] { RefreshControls(); });
    QMenu* turn = bar->addMenu(QStringLiteral("回転(&R)"));
    add(turn, cmdRotate90, QStringLiteral("90度"), [this] { OnRotate(90); });
    add(turn, cmdRotate180, QStringLiteral("180度"), [this] { OnRotate(180); });
    add(turn, cmdRotate270, QStringLiteral("270度"), [this] { OnRotate(270); });
}

QAction* CImageDlg::GetAction(int command) const
{
    return m_menuBar->findChild<QAction*>(QString::number(command));
}

void CImageDlg::exchange(CDataExchange& dx)
{
    DDX_Text(&dx, 1090, m_data.m_nMagnification);
    DDV_MinMaxInt(&dx, m_data.m_nMagnification, 1, 1000);
    DDX_Check(&dx, 1213, m_data.m_bKeyColor);
    DDX_Check(&dx, 1216, m_data.m_bSaveByPath);
    DDX_Check(&dx, 1214, m_data.m_bClip);
    DDX_Check(&dx, 1215, m_data.m_bTiled);
    DDX_Text(&dx, 1302, m_data.m_nTilesX);
    DDX_Text(&dx, 1303, m_data.m_nTilesY);
    DDX_Check(&dx, 1162, m_data.m_bKeepAspect);
    DDX_Check(&dx, 1306, m_data.m_bAsBackground);
}

void CImageDlg::takeNewPicture(CDib&& picture, bool fromFile)
{
    m_data.m_picture = std::move(picture);
    m_data.m_bFromFile = fromFile ? 1 : 0;
    m_data.m_bNewPicture = true;
    RefreshControls();
    UpdatePreview();
}

bool CImageDlg::OpenFile(const QString& path)
{
    CDib picture;
    if (!picture.LoadFile(path)) {
        UserPrompt::MessageBox(QStringLiteral("画像ファイル「%1」を開けませんでした。").arg(path), MB_OK | MB_ICONSTOP);
        return false;
    }
    m_data.m_strPath = path;
    takeNewPicture(std::move(picture), true);
    return true;
}

void CImageDlg::OnOpen()
{
    const QString section = QStringLiteral("Nolu"), entry = QStringLiteral("path_ImageOb");
    const QString folder = CProfileHelper::GetProfileString(section, entry, QString());
    const CPluginList* plugins = CPluginList::GetApplicationList();
    const QString filter = plugins ? plugins->GetFilter() : CPluginList().GetFilter();
    const QStringList chosen = RunImagePreviewDialog(false, filter, folder, this);
    if (chosen.isEmpty())
        return;
    const QString& path = chosen.front();
    CProfileHelper::WriteProfileString(section, entry, QFileInfo(path).absolutePath());
    OpenFile(path);
}

void CImageDlg::OnOpenThumbnails()
{
    CBrowseImageChoice choice;
    if (const CPluginList* plugins = CPluginList::GetApplicationList())
        plugins->GetExtensions(choice.extensions);
    if (!RunBrowseImageDialog(choice, this))
        return;
    CProfileHelper::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Image"), choice.folder);
    if (!OpenFile(choice.file))
        return;
    // A GIF's background colour is what its maker meant to see through.
    COLORREF background = 0;
    if (CDib::GetGifBackgroundColor(choice.file, background)) {
        m_data.m_crKey = background;
        m_data.m_bKeyColor = 1;
        m_key->SetColor(background);
        m_keyColor->setChecked(true);
        UpdatePreview();
    }
}

void CImageDlg::OnEffects()
{
    if (!m_data.m_picture.IsValid())
        return;
    CDib filtered(m_data.m_picture);
    if (!RunEffectDialog(filtered, this))
        return;
    takeNewPicture(std::move(filtered), false);
}

void CImageDlg::OnPaste()
{
    if (!ClipboardHasPicture())
        return;
    CDib picture;
    if (!picture.PasteFromClipboard() || !picture.IsValid())
        return;
    takeNewPicture(std::move(picture), false);
}

void CImageDlg::OnCopy()
{
    if (m_data.m_picture.IsValid())
        m_data.m_picture.CopyToClipboard(Rect{});
}

void CImageDlg::OnRotate(int degrees)
{
    CDib turned = m_data.m_picture.Rotate(degrees);
    if (turned.IsValid())
        takeNewPicture(std::move(turned), false);
}

void CImageDlg::RefreshControls()
{
    if (!m_data.m_bFromFile)
        m_saveByPath->setChecked(false);
    m_saveByPath->setEnabled(m_data.m_bFromFile != 0 && !m_data.m_bPictureOnly);
    if (QAction* paste = GetAction(cmdPaste))
        paste->setEnabled(ClipboardHasPicture());
    if (QAction* effects = GetAction(cmdEffects))
        effects->setEnabled(m_data.m_picture.IsValid());
}

void CImageDlg::UpdatePreview()
{
    const QRect client = m_preview->contentsRect();
    if (client.isEmpty())
        return;
    QImage image(client.size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    if (m_data.m_picture.IsValid()) {
        QPainter painter(&image);
        const Rect area{5, 5, client.width() - 5, client.height() - 5};
        const Rect fitted = FitRectInside(area, m_data.m_picture.GetRect());
        m_data.m_picture.Draw(&painter, m_data.m_picture.GetRect(), fitted);
    }
    m_preview->SetImage(image);
}

void CImageDlg::PickKeyColor(QPoint point)
{
    const QImage& image = m_preview->Image();
    if (image.isNull() || !image.rect().contains(point))
        return;
    m_key->SetColor(QColorToColorRef(image.pixelColor(point)));
    m_data.m_crKey = m_key->GetColor();
}

bool CImageDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)) && widget->hasFocus()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_V)
                OnPaste();
            else if (key == Qt::Key_O)
                OnOpen();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CImageDlg::accept()
{
    if (!UpdateDialogData(this, true, [this](CDataExchange& dx) { exchange(dx); }))
        return;
    m_data.m_crKey = m_key->GetColor();
    if (m_clipShape->currentIndex() >= 0)
        m_data.m_strClipShape = m_clipShape->currentText();
    if (!m_data.m_picture.IsValid()) {
        reject();
        return;
    }
    QDialog::accept();
}
