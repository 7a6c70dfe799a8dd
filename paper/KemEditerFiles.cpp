// The paper editor's file commands: a paper out to an archive (.kwa) and in
// again, the papers of another paper file imported or merged, and the
// supported-paper lists written beside the program.

#include "paper/KemEditer.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "paper/PaperFiles.h"
#include "paper/PaperListDlg.h"
#include "paper/PolyPaper.h"
#include "paper/SupportedPaperList.h"
#include "platform/UserPrompt.h"

namespace {

const QString kNolu = QStringLiteral("Nolu");
const QString kArchiveFolder = QStringLiteral("path_kemSave");
const QString kMergeFolder = QStringLiteral("PaperMutualPerfectize");

// The dialog starts in the folder a setting keeps, which then keeps the chosen file's.
QString chooseFile(bool save, const QString& folderSetting, const QString& filter, const QString& proposedName = {})
{
    const QString folder = CProfileHelper::GetProfileString(kNolu, folderSetting);
    QString start = folder;
    if (!proposedName.isEmpty())
        start = folder.isEmpty() ? proposedName : QString(folder).append(u'/').append(proposedName);
    const QString path = save ? UserPrompt::GetSaveFileName(QString(), start, filter, QStringLiteral("kwa"))
                              : UserPrompt::GetOpenFileName(QString(), start, filter);
    if (!path.isEmpty())
        CProfileHelper::WriteProfileString(kNolu, folderSetting, GetFolderOf(path));
    return path;
}

}  // namespace

void CKemEditer::OnExportPaper()
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    SavePages(true);
    // A name may hold characters that cannot stand in a file name.
    QString fileName = paper->GetName();
    fileName.replace(u'/', u'_').replace(u'\\', u'_');
    const QString path = chooseFile(true, kArchiveFolder, QStringLiteral("KWAファイル(*.kwa)|*.kwa||"), fileName);
    if (!path.isEmpty())
        ExportPaperArchive(*paper, path);
}

void CKemEditer::OnImportPaper()
{
    const QString path =
        chooseFile(false, kArchiveFolder, QStringLiteral("KWAファイル(*.kwa)|*.kwa|用紙ファイル(*.kem)|*.kem||"));
    if (path.isEmpty())
        return;
    SavePages(true);
    std::vector<std::unique_ptr<CPolyPaper>> incoming;
    if (IsPaperArchivePath(path)) {
        std::unique_ptr<CPolyPaper> paper = ImportPaperArchive(path);
        if (!paper)
            return;
        incoming.push_back(std::move(paper));
    } else {
        std::unique_ptr<CPaperSet> file = ReadPaperFileForImport(path);
        if (!file)
            return;
        // A file without papers offers nothing to choose from.
        CPaperListDlg list(this);
        list.m_source.Swap(*file);
        if (list.m_source.IsEmpty() || RunPaperSubDialog(list) != QDialog::Accepted)
            return;
        incoming = list.m_chosen.TakeAll();
    }
    addPapers(std::move(incoming), false, nullptr);
}

void CKemEditer::OnMergePaperFile()
{
    const QString path = chooseFile(false, kMergeFolder, QStringLiteral("KEMファイル(*.kem)|*.kem||"));
    if (path.isEmpty())
        return;
    std::unique_ptr<CPaperSet> file = ReadPaperFileForImport(path);
    if (!file)
        return;
    SavePages(true);
    // Papers the set holds already as they are need nothing; any other paper
    // of a name the set holds comes in under a new name.
    QString report;
    const int added = addPapers(file->TakeAll(), true, &report);
    UserPrompt::MessageBox(PaperMergedMessage(added, report));
}

void CKemEditer::OnWritePaperLists()
{
    SavePages(true);
    SupportedPaperList::WriteToProgramFolder(m_set);
}
