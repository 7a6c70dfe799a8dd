#include "imaging/FolderTree.h"

#include "common/FileHelpers.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr int kPathRole = Qt::UserRole;

QString CleanPath(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// Folders are listed as the user sees them in a file manager: hidden ones
// left out, sorted by name.
QStringList SubFolders(const QString& path)
{
    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

bool HasSubFolders(const QString& path)
{
    return QDirIterator(path, QDir::Dirs | QDir::NoDotAndDotDot).hasNext();
}

QString ChildPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// An empty child: the item can be expanded before its children are known.
void AddPlaceholder(QTreeWidgetItem* item)
{
    item->addChild(new QTreeWidgetItem);
}

bool IsPlaceholder(const QTreeWidgetItem* item)
{
    return item && item->text(0).isEmpty();
}

} // namespace

CFolderTree::CFolderTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTree::fillChildren);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { emit folderSelected(GetSelectedPath(current)); });
}

void CFolderTree::Init()
{
    QTreeWidget::clear();
    const QFileIconProvider icons;
    m_homePath = CleanPath(QDir::homePath());
    m_desktop = addRoot(QStringLiteral("デスクトップ"),
                        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                        icons.icon(QFileIconProvider::Desktop));
    m_documents = addRoot(QStringLiteral("ドキュメント"), GetMyDocumentsFolder(), icons.icon(QFileIconProvider::Folder));
    m_pictures = addRoot(QStringLiteral("ピクチャ"), GetMyPicturesFolder(), icons.icon(QFileIconProvider::Folder));
    m_computer = new QTreeWidgetItem(this, QStringList{QStringLiteral("コンピュータ")});
    m_computer->setIcon(0, icons.icon(QFileIconProvider::Computer));
    AddPlaceholder(m_computer);
}

QTreeWidgetItem* CFolderTree::addRoot(const QString& text, const QString& path, const QIcon& icon)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    auto* item = new QTreeWidgetItem(this, QStringList{text});
    item->setData(0, kPathRole, CleanPath(path));
    item->setIcon(0, icon);
    AddPlaceholder(item);
    return item;
}

QTreeWidgetItem* CFolderTree::addFolder(QTreeWidgetItem* parent, const QString& text, const QString& path)
{
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, kPathRole, path);
    item->setIcon(0, QFileIconProvider().icon(QFileIconProvider::Folder));
    if (HasSubFolders(path))
        AddPlaceholder(item);
    return item;
}

void CFolderTree::fillChildren(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (item == m_computer) {
        // Rebuilt at each opening, as drives come and go.
        qDeleteAll(item->takeChildren());
        const QFileIconProvider icons;
        QTreeWidgetItem* home = addFolder(item, QStringLiteral("ホーム"), m_homePath);
        home->setIcon(0, icons.icon(QFileIconProvider::Drive));
        QTreeWidgetItem* root = addFolder(item, QStringLiteral("/"), QStringLiteral("/"));
        root->setIcon(0, icons.icon(QFileIconProvider::Drive));
        return;
    }
    if (item->childCount() == 0 || !IsPlaceholder(item->child(0)))
        return;
    delete item->takeChild(0);
    const QString folder = item->data(0, kPathRole).toString();
    for (const QString& name : SubFolders(folder))
        addFolder(item, name, ChildPath(folder, name));
}

QString CFolderTree::GetSelectedPath(const QTreeWidgetItem* item) const
{
    // Items hold the folders' real paths: here a folder's name is what the
    // user sees, so there is no display name to translate back.
    if (!item || IsPlaceholder(item))
        return {};
    return item->data(0, kPathRole).toString();
}

QTreeWidgetItem* CFolderTree::findChild(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text && !IsPlaceholder(parent->child(i)))
            return parent->child(i);
    }
    return nullptr;
}

bool CFolderTree::SelectPath(const QString& path)
{
    const QString target = CleanPath(path);
    if (!m_computer || target.isEmpty() || !QDir::isAbsolutePath(target))
        return false;
    m_computer->setExpanded(true);
    fillChildren(m_computer);
    // The home folder stands for the drive of everything under it.
    const bool underHome = target == m_homePath || target.startsWith(m_homePath + u'/');
    QTreeWidgetItem* node = m_computer->child(underHome ? 0 : 1);
    const QString base = underHome ? m_homePath : QStringLiteral("/");
    const QStringList parts = target.mid(base.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        node->setExpanded(true);
        fillChildren(node);
        QTreeWidgetItem* child = findChild(node, part);
        if (!child && part == QLatin1String("My Pictures"))
            child = findChild(node, QStringLiteral("マイ ピクチャ"));  // a path stored by the old program
        const QString childPath = ChildPath(node->data(0, kPathRole).toString(), part);
        if (!child && QFileInfo(childPath).isDir())
            child = addFolder(node, part, childPath);  // a hidden folder named on purpose
        if (!child)
            return false;
        node = child;
    }
    node->setExpanded(true);
    setCurrentItem(node);
    scrollToItem(node);
    return true;
}
