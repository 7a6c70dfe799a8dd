#pragma once
// The installer's main window: install, update or uninstall nolu. Install
// and update end the program when they are done; uninstall and a refused or
// failed step leave the window open for another choice.

#include "installer/UpdateEnvironment.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class CInstallFolderDlg;
class CRegistryProfileStore;

class CUpdateDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUpdateDlg(const CUpdateEnvironment& environment, QWidget* parent = nullptr);
    ~CUpdateDlg() override;

    // The installer's own key and the section of its values.
    static QString KeyPath() { return QStringLiteral("ZVK/Update"); }
    static QString Section() { return QStringLiteral("Data"); }

    // Runs the install-folder dialog; tests replace it to answer in its place.
    std::function<int(CInstallFolderDlg&)> m_runInstallFolderDialog;

    // The shortcut paths of an install.
    QString DesktopShortcutPath() const;
    QString StartMenuShortcutPath() const;

public slots:
    void OnInstall();
    void OnUpdate();
    void OnUninstall();

private:
    // Copies the package into `target`; failed paths are appended to `failures`.
    void CopyPackage(const QString& package, const QString& target, QStringList* failures) const;
    // Copies the named items of an update into `target`.
    void CopyUpdate(const QString& package, const QString& target, QStringList* failures) const;
    static QString FailureList(const QStringList& failures);
    static int Message(const QString& text);

    CUpdateEnvironment m_env;
    std::unique_ptr<CRegistryProfileStore> m_store;
};
