#include "shell/NoluApp.h"

#include "common/FileHelpers.h"
#include "paper/PaperFiles.h"
#include "paper/PaperSet.h"
#include "platform/UserPrompt.h"

namespace {

const QString settingsSection = QStringLiteral("Nolu");
const QString paperFileKey = QStringLiteral("DefaultKem");

QString currentPaperFile()
{
    return CProfileHelper::GetProfileString(settingsSection, paperFileKey, GetAppFilePath(QStringLiteral("default.kem")));
}

}  // namespace

// The command-line merge: "UPDATE<path>" merges that paper file into the
// current one and ends without a window. Both files are read whole before
// anything is merged, and the count is announced only once the merged set
// is safely on disk: a merge the user is told about is never lost.
// Returns the number of papers merged, or -1 when nothing could be merged.
int CNoluApp::runPaperMerge(const QString& incomingPath)
{
    CPaperSet current;
    CPaperSet incoming;
    if (current.LoadFile(currentPaperFile()) != PaperFileStatus::ok ||
        incoming.LoadFile(incomingPath) != PaperFileStatus::ok) {
        UserPrompt::MessageBox(PaperOpenFailedMessage(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    QString report;
    int count = current.Merge(&incoming, report);
    if (count > 0) {
        QString target = currentPaperFile();
        if (!current.SaveFile(target)) {
            UserPrompt::MessageBox(QStringLiteral("用紙ファイルを保存できませんでした。合成した用紙データは保存されていません。\n\n%1")
                                       .arg(target),
                                   MB_OK | MB_ICONSTOP);
            return -1;
        }
    }
    UserPrompt::MessageBox(PaperMergedMessage(count, report), MB_OK);
    return count;
}
