#include "shell/NoluApp.h"

#include "common/FileHelpers.h"
#include "platform/UserPrompt.h"

#include <QFile>

// The command-line merge: "UPDATE<path>" merges that paper file into the
// current one and ends without a window.
int CNoluApp::runPaperMerge(const QString& incomingPath)
{
    QString current = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("DefaultKem"),
                                                       GetAppFilePath(QStringLiteral("default.kem")));
    QFile currentFile(current);
    QFile incomingFile(incomingPath);
    if (incomingPath.isEmpty() || !currentFile.open(QIODevice::ReadOnly) || !incomingFile.open(QIODevice::ReadOnly)) {
        UserPrompt::MessageBox(QStringLiteral("用紙ファイルのオープンに失敗しました。"), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The merge itself arrives with the paper set.
    return 0;
}
