#include "installer/UpdateDlg.h"

#include "common/FolderDialog.h"
#include "installer/DesktopShortcut.h"
#include "installer/InstallFolderDlg.h"
#include "installer/InstallerFiles.h"
#include "platform/RegistryProfileStore.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

using namespace InstallerFiles;

namespace {

QString Name(const char* name)
{
    return QString::fromLatin1(name);
}

// A long list of failures would make the message box taller than the screen.
constexpr int kFailuresShown = 10;

} // namespace

CUpdateDlg::CUpdateDlg(const CUpdateEnvironment& environment, QWidget* parent)
    : QDialog(parent), m_env(environment),
      m_store(std::make_unique<CRegistryProfileStore>(environment.registryRoot, KeyPath()))
{
    setWindowTitle(QStringLiteral("ノルクの更新"));
    setWindowIcon(QApplication::windowIcon());
    m_runInstallFolderDialog = [](CInstallFolderDlg& dialog) { return dialog.exec(); };

    struct Button {
        int id;
        const char16_t* text;
        void (CUpdateDlg::*handler)();
    };
    const Button buttons[] = {
        {1000, u"ノルクをインストールする", &CUpdateDlg::OnInstall},
        {1002, u"ノルクをアップデートする", &CUpdateDlg::OnUpdate},
        {1001, u"ノルクをアンインストールする", &CUpdateDlg::OnUninstall},
    };
    auto* layout = new QVBoxLayout(this);
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf16(b.text), this);
        button->setObjectName(QString::number(b.id));
        button->setAutoDefault(false);
        button->setMinimumWidth(240);
        connect(button, &QPushButton::clicked, this, b.handler);
        layout->addWidget(button);
    }
}

CUpdateDlg::~CUpdateDlg() = default;

QString CUpdateDlg::DesktopShortcutPath() const
{
    return m_env.desktopFolder + u'/' + Name(DesktopShortcut::kFileName);
}

QString CUpdateDlg::StartMenuShortcutPath() const
{
    return m_env.applicationsFolder + u'/' + Name(DesktopShortcut::kFileName);
}

int CUpdateDlg::Message(const QString& text)
{
    return UserPrompt::MessageBox(text, MB_OK, QStringLiteral("Update"));
}

QString CUpdateDlg::FailureList(const QStringList& failures)
{
    QStringList shown = failures.mid(0, kFailuresShown);
    if (failures.size() > kFailuresShown)
        shown << QStringLiteral("ほか %1 件").arg(failures.size() - kFailuresShown);
    return QStringLiteral("次のファイルをコピーできませんでした。\n") + shown.join(u'\n');
}

void CUpdateDlg::CopyPackage(const QString& package, const QString& target, QStringList* failures) const
{
    // Installing over a folder that still holds the user's papers keeps them:
    // the package's paper file is put beside them for nolu to merge.
    QStringList skip;
    QString userPapers = target + u'/' + Name(kPaperFile);
    if (QFileInfo(userPapers).isFile()) {
        skip << Name(kPaperFile);
        QString from = package + u'/' + Name(kPaperFile);
        if (QFileInfo::exists(from) && !CopyFileSafely(from, target + u'/' + Name(kNewPaperFile)))
            failures->append(target + u'/' + Name(kNewPaperFile));
    }
    CopyFolder(package, target, failures, skip);
}

void CUpdateDlg::CopyUpdate(const QString& package, const QString& target, QStringList* failures) const
{
    struct Item {
        const char* source;
        const char* target;
    };
    // The user's own paper file stays: the new one goes beside it.
    const Item files[] = {
        {kProgram, kProgram},
        {kJpegLibrary, kJpegLibrary},
        {kImagePlugin, kImagePlugin},
        {kPaperFile, kNewPaperFile},
        {kTemplateFile, kTemplateFile},
    };
    for (const Item& item : files) {
        QString to = target + u'/' + Name(item.target);
        if (!CopyFileSafely(package + u'/' + Name(item.source), to))
            failures->append(to);
    }
    for (const QString& folder : {Name(kHelpFolder), SampleFolder()}) {
        QString from = package + u'/' + folder;
        if (!QFileInfo(from).isDir())
            failures->append(from);
        else
            CopyFolder(from, target + u'/' + folder, failures);
    }
}

void CUpdateDlg::OnInstall()
{
    if (m_store->ReadInt(Section(), QStringLiteral("IsInstalled"), 0) != 0) {
        Message(QStringLiteral("ノルクは既にインストールされています。"));
        return;
    }
    CInstallFolderDlg dialog(this);
    dialog.m_strInstallFolder = m_env.defaultInstallFolder;
    dialog.UpdateControls();
    if (m_runInstallFolderDialog(dialog) != IDOK || dialog.m_strInstallFolder.isEmpty())
        return;
    // A relative folder would leave the shortcuts pointing nowhere.
    const QString folder = QDir::cleanPath(QDir(m_env.currentFolder).absoluteFilePath(dialog.m_strInstallFolder));

    const QString package = FindPackageFolder(m_env.currentFolder);
    if (package.isEmpty()) {
        Message(QStringLiteral("インストールするファイルが見つかりません。\n%1 に「Nolu」フォルダを置いてください。")
                    .arg(m_env.currentFolder));
        return;
    }
    if (IsSameOrInside(folder, package)) {
        Message(QStringLiteral("インストールするファイルのフォルダにはインストールできません。\n別のフォルダを指定してください。"));
        return;
    }
    QStringList failures;
    CopyPackage(package, folder, &failures);
    if (!failures.isEmpty()) {
        Message(QStringLiteral("インストールに失敗しました。\n") + FailureList(failures));
        return;
    }

    const QString program = folder + u'/' + Name(kProgram);
    QStringList shortcutFailures;
    if (dialog.m_bDesktop && !DesktopShortcut::CreateShortcut(program, DesktopShortcutPath()))
        shortcutFailures << DesktopShortcutPath();
    if (dialog.m_bStartMenu && !DesktopShortcut::CreateShortcut(program, StartMenuShortcutPath()))
        shortcutFailures << StartMenuShortcutPath();
    if (!shortcutFailures.isEmpty())
        Message(QStringLiteral("ショートカットを作成できませんでした。\n") + shortcutFailures.join(u'\n'));

    bool saved = m_store->WriteString(Section(), QStringLiteral("NoluPath"), folder);
    saved = m_store->WriteInt(Section(), QStringLiteral("IsInstalled"), 1) && saved;
    saved = m_store->WriteString(Section(), QStringLiteral("Desktop"), DesktopShortcutPath()) && saved;
    saved = m_store->WriteString(Section(), QStringLiteral("Startmenu"), StartMenuShortcutPath()) && saved;
    if (!saved)
        Message(QStringLiteral("インストール先の設定を保存できませんでした。"));

    Message(QStringLiteral("インストールは正常に終了しました。"));
    done(IDOK);
}

void CUpdateDlg::OnUpdate()
{
    QString target = m_store->ReadString(Section(), QStringLiteral("NoluPath"), QString());
    if (target.isEmpty()) {
        CFolderDialog dialog(QStringLiteral("ノルクのあるフォルダを指定してください。"), QString(), this);
        if (dialog.DoModal())
            target = dialog.GetResult();
    }
    if (target.isEmpty()) {
        Message(QStringLiteral("アップデートに失敗しました。"));
        done(IDCANCEL);
        return;
    }
    const QString package = FindPackageFolder(m_env.currentFolder);
    if (package.isEmpty()) {
        Message(QStringLiteral("アップデートに失敗しました。\n%1 に「Nolu」フォルダが見つかりません。")
                    .arg(m_env.currentFolder));
        return;
    }
    if (!QFileInfo(target).isDir()) {
        Message(QStringLiteral("アップデートに失敗しました。\nフォルダ %1 が見つかりません。").arg(target));
        return;
    }
    if (IsSameOrInside(target, package)) {
        Message(QStringLiteral("アップデートに失敗しました。\nインストールするファイルのフォルダは更新できません。"));
        return;
    }
    QStringList failures;
    CopyUpdate(package, target, &failures);
    if (!failures.isEmpty()) {
        Message(QStringLiteral("アップデートに失敗しました。\n") + FailureList(failures));
        return;
    }
    bool saved = m_store->WriteString(Section(), QStringLiteral("NoluPath"), target);
    saved = m_store->WriteInt(Section(), QStringLiteral("IsInstalled"), 1) && saved;
    if (!saved)
        Message(QStringLiteral("インストール先の設定を保存できませんでした。"));
    Message(QStringLiteral("アップデートが完了しました。"));
    done(IDOK);
}

void CUpdateDlg::OnUninstall()
{
    // Only the installer's own key goes; nolu's settings beside it stay. The
    // user is told what happened once it has happened, not before.
    const bool dataRemoved = m_store->DeleteKey(KeyPath() + u'/' + Section());
    const bool keyRemoved = m_store->DeleteKey(KeyPath());
    if (!dataRemoved || !keyRemoved) {
        UserPrompt::MessageBox(QStringLiteral("ノルクのインストール情報を削除できませんでした。"), MB_OK | MB_ICONEXCLAMATION,
                               QStringLiteral("Update"));
        return;
    }
    Message(QStringLiteral("システムからノルクを削除しました。\nノルクのあるフォルダを手動で削除すればアンインストールが完了します"));
}
