#pragma once
// CFolderTree: the folder tree of the picture browse dialog. Its roots are
// the desktop, the documents folder and the pictures folder of the user
// (XDG) and "コンピュータ", which holds the home folder and the file
// system's root in the place of drives. Sub-folders are listed only when
// their parent is expanded, so even "/" opens at once.

#include <QString>
#include <QTreeWidget>

class CFolderTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CFolderTree(QWidget* parent = nullptr);

    // Builds the roots anew (every item goes first), each expandable.
    void Init();
    // The folder of an item; empty for an item without one (a placeholder
    // or "コンピュータ").
    QString GetSelectedPath(const QTreeWidgetItem* item) const;
    // Expands the tree along the path (under "コンピュータ") and selects the
    // path's folder; false when some part of it is not a folder.
    bool SelectPath(const QString& path);

    QTreeWidgetItem* DesktopItem() const { return m_desktop; }
    QTreeWidgetItem* DocumentsItem() const { return m_documents; }
    QTreeWidgetItem* PicturesItem() const { return m_pictures; }
    QTreeWidgetItem* ComputerItem() const { return m_computer; }

signals:
    // The selected item changed to one with this folder (empty for none).
    void folderSelected(const QString& path);

private:
    QTreeWidgetItem* addRoot(const QString& text, const QString& path, const QIcon& icon);
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const QString& text, const QString& path);
    // Fills the item's children the first time it is expanded ("コンピュータ" every time).
    void fillChildren(QTreeWidgetItem* item);
    QTreeWidgetItem* findChild(QTreeWidgetItem* parent, const QString& text);

    QTreeWidgetItem* m_desktop = nullptr;
    QTreeWidgetItem* m_documents = nullptr;
    QTreeWidgetItem* m_pictures = nullptr;
    QTreeWidgetItem* m_computer = nullptr;
    QString m_homePath;
};
