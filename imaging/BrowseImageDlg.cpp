#include "imaging/BrowseImageDlg.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "imaging/FolderTree.h"
#include "imaging/PluginList.h"
#include "imaging/ThumbnailView.h"
#include "platform/UserPrompt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::function<bool(CBrowseImageChoice&)>& Runner()
{
    static std::function<bool(CBrowseImageChoice&)> runner;
    return runner;
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

const QString kPathSection = QStringLiteral("Path");
const QString kImageEntry = QStringLiteral("Image");

} // namespace

CBrowseImageDlg::CBrowseImageDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("参照"));
    m_startFolder = CProfileHelper::GetProfileString(kPathSection, kImageEntry, GetMyPicturesFolder());
    buildControls();
}

CBrowseImageDlg::~CBrowseImageDlg()
{
    m_view->Stop();
}

void CBrowseImageDlg::buildControls()
{
    m_tree = new CFolderTree(this);
    m_tree->setObjectName(QStringLiteral("1089"));
    m_tree->setMinimumWidth(200);
    m_view = new CThumbnailView(this);
    m_view->setObjectName(QStringLiteral("1029"));
    m_view->setMinimumSize(476, 476);  // 4 x 4 cells of a 100-pixel thumbnail with their frames
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("1030"));
    m_scrollBar->setRange(0, 0);
    m_view->SetScrollBar(m_scrollBar);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1090"));
    m_edit->setReadOnly(true);

    auto* grid = new QHBoxLayout;
    grid->addWidget(m_tree);
    grid->addWidget(m_view, 1);
    grid->addWidget(m_scrollBar);

    m_listPart = new QWidget(this);
    m_list = new QListWidget(m_listPart);
    m_list->setObjectName(QStringLiteral("1027"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* listButtons = new QVBoxLayout;
    const struct {
        int id;
        const char* text;
        void (CBrowseImageDlg::*slot)();
    } buttons[] = {
        {1227, "追加", &CBrowseImageDlg::OnAdd},
        {1228, "リストから削除", &CBrowseImageDlg::OnRemoveFromList},
        {1044, "全て削除", &CBrowseImageDlg::OnRemoveAll},
        {1101, "全て追加", &CBrowseImageDlg::OnAddAll},
    };
    for (const auto& b : buttons) {
        QPushButton* button = Button(m_listPart, b.id, QString::fromUtf8(b.text));
        connect(button, &QPushButton::clicked, this, b.slot);
        listButtons->addWidget(button);
    }
    listButtons->addStretch();
    auto* listRow = new QHBoxLayout(m_listPart);
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->addWidget(m_list, 1);
    listRow->addLayout(listButtons);

    m_back = Button(this, kBackCode, QStringLiteral("戻る"));
    connect(m_back, &QPushButton::clicked, this, [this] { done(kBackCode); });
    m_ok = Button(this, 1, QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_cancel = Button(this, 2, QStringLiteral("キャンセル"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_back);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid, 1);
    outer->addWidget(m_edit);
    outer->addWidget(m_listPart);
    outer->addLayout(bottom);

    connect(m_tree, &CFolderTree::folderSelected, this, &CBrowseImageDlg::onFolderSelected);
    connect(m_view, &CThumbnailView::scrollRangeChanged, this, &CBrowseImageDlg::onScrollRange);
    connect(m_view, &CThumbnailView::selectionChanged, this, &CBrowseImageDlg::onSelectionChanged);
    connect(m_view, &CThumbnailView::pictureActivated, this, &CBrowseImageDlg::onPictureActivated);
}

void CBrowseImageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_initialised) {
        m_initialised = true;
        initDialog();
    }
}

void CBrowseImageDlg::initDialog()
{
    const int size = std::clamp(CProfileHelper::GetProfileInt(QStringLiteral("Thumnail"), QStringLiteral("size"), 4),
                                1, kMaxGridSize);
    m_view->SetColumnCount(size);
    m_view->SetRowCount(size);
    m_scrollBar->setPageStep(size);
    for (const char* extension : {"bmp", "jpg", "gif", "jpeg"})
        m_view->AddExtension(QString::fromLatin1(extension));
    for (const QString& extension : CPluginList::GetLoaderExtensions())
        m_view->AddExtension(extension);
    m_back->hide();
    if (!m_multiSelect || m_folderOnly) {
        m_listPart->hide();
        setWindowTitle(m_folderOnly ? QStringLiteral("画像を読み込むフォルダを指定してください")
                                    : QStringLiteral("読み込む画像を指定してください"));
    }
    if (m_folderOnly) {
        m_back->show();
        m_cancel->hide();
        setWindowFlag(Qt::WindowSystemMenuHint, false);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        show();  // changed window flags hide a window
    }
    m_tree->Init();
    m_edit->setText(m_chosenFile);
    m_tree->setFocus();
    // Selected once the dialog is up: the first folder may ask about the cache.
    const QString start = m_startFolder;
    QMetaObject::invokeMethod(
        this,
        [this, start] {
            if (!m_tree->SelectPath(start) && m_tree->PicturesItem())
                m_tree->setCurrentItem(m_tree->PicturesItem());
        },
        Qt::QueuedConnection);
}

void CBrowseImageDlg::onFolderSelected(const QString& folder)
{
    if (folder.isEmpty())
        return;  // "コンピュータ" holds no pictures of its own
    m_edit->setText(folder);
    m_startFolder = folder;
    m_view->Stop();
    m_view->SetFolder(folder);
}

void CBrowseImageDlg::onScrollRange(int maxTopRow)
{
    m_scrollBar->setRange(0, maxTopRow);
    m_scrollBar->setValue(0);
}

void CBrowseImageDlg::onSelectionChanged()
{
    m_chosenFile = m_view->GetChosenName();
    m_edit->setText(m_chosenFile);
    m_startFolder = m_view->GetFolder();
}

void CBrowseImageDlg::onPictureActivated()
{
    if (m_multiSelect) {
        OnAdd();
        return;
    }
    m_view->Stop();
    accept();
}

void CBrowseImageDlg::OnAdd()
{
    const QString file = m_view->GetChosenName();
    if (!file.isEmpty())
        m_list->addItem(file);
}

void CBrowseImageDlg::OnRemoveFromList()
{
    qDeleteAll(m_list->selectedItems());
}

void CBrowseImageDlg::OnRemoveAll()
{
    m_list->clear();
}

void CBrowseImageDlg::OnAddAll()
{
    m_list->addItems(m_view->GetFileNames());
}

void CBrowseImageDlg::accept()
{
    m_view->Stop();
    m_chosenFile = m_view->GetChosenName();
    if (!m_view->GetFolder().isEmpty())
        m_startFolder = m_view->GetFolder();
    if (m_multiSelect && !m_folderOnly) {
        if (m_list->count() == 0
            && UserPrompt::MessageBox(QStringLiteral("画像が選択されていません。このフォルダの全ての画像を選択しますか?"),
                                      MB_YESNO | MB_ICONQUESTION)
                   == IDYES)
            OnAddAll();
        m_chosenFiles.clear();
        for (int i = 0; i < m_list->count(); ++i)
            m_chosenFiles << m_list->item(i)->text();
    }
    QDialog::accept();
}

void CBrowseImageDlg::done(int result)
{
    m_view->Stop();
    QDialog::done(result);
}

void SetBrowseImageDialogRunner(std::function<bool(CBrowseImageChoice&)> runner)
{
    Runner() = std::move(runner);
}

bool RunBrowseImageDialog(CBrowseImageChoice& choice, QWidget* parent)
{
    if (Runner())
        return Runner()(choice);
    if (!UserPrompt::IsInteractive())
        return false;  // no one to pick a picture
    CBrowseImageDlg dialog(parent);
    for (const QString& extension : choice.extensions)
        dialog.View()->AddExtension(extension);
    if (dialog.exec() != QDialog::Accepted || dialog.GetChosenFile().isEmpty())
        return false;
    choice.file = dialog.GetChosenFile();
    choice.folder = dialog.GetStartFolder();
    return true;
}
