// The paper editor's commands on papers and blocks: copy and paste through
// the clipboard files, delete, turn, add, the wizard and the search.

#include "paper/KemEditer.h"

#include "common/NameInputDlg.h"
#include "imaging/RotateDlgs.h"
#include "paper/NewPaperWizard.h"
#include "paper/PaperInfo.h"
#include "paper/PaperPreview.h"
#include "paper/PolyPaper.h"
#include "platform/UserPrompt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

const QString kNewPaperName = QStringLiteral("新規用紙");
const QString kNewBlockName = QStringLiteral("新規シール");

// The first of "name (2)", "name (3)" ... that no paper of the set has.
QString freeNameFor(const CPaperSet& set, const QString& name)
{
    int32_t index = -1;
    if (!set.FindIndexByName(name, index))
        return name;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!set.FindIndexByName(candidate, index))
            return candidate;
    }
}

}  // namespace

// ---- names ------------------------------------------------------------------------------------------

QString CKemEditer::askFreeName(const QString& proposal, const QString& title)
{
    QString name = proposal;
    for (;;) {
        CNameInputDlg dialog(this);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        dialog.SetName(name);
        if (RunPaperSubDialog(dialog) != QDialog::Accepted)
            return QString();
        name = dialog.Name();
        int32_t existing = -1;
        if (name.isEmpty())
            UserPrompt::MessageBox(QStringLiteral("用紙名を入力してください"), MB_OK | MB_ICONEXCLAMATION);
        else if (m_set.FindIndexByName(name, existing))
            UserPrompt::MessageBox(
                QStringLiteral("「%1」という名前の用紙は既にあります。\n別の名前を入力してください。").arg(name),
                MB_OK | MB_ICONEXCLAMATION);
        else
            return name;
    }
}

bool CKemEditer::takeFreeName(CPolyPaper& paper)
{
    int32_t existing = -1;
    if (!m_set.FindIndexByName(paper.GetName(), existing))
        return true;
    const QString name = askFreeName(freeNameFor(m_set, paper.GetName()),
                                     QStringLiteral("「%1」は既にあります - 新しい用紙名").arg(paper.GetName()));
    if (name.isEmpty())
        return false;
    paper.SetName(name);
    return true;
}

int CKemEditer::addPapers(std::vector<std::unique_ptr<CPolyPaper>> papers, bool skipIdentical, QString* report)
{
    int added = 0;
    int last = -1;
    for (std::unique_ptr<CPolyPaper>& paper : papers) {
        int32_t existing = -1;
        if (skipIdentical && m_set.FindIndexByName(paper->GetName(), existing)
            && m_set.GetAt(existing)->HasSameContent(*paper))
            continue;
        if (!takeFreeName(*paper))
            continue;
        if (report)
            *report += paper->GetName() + u'\n';
        last = m_set.Add(std::move(paper));
        ++added;
    }
    if (last >= 0)
        refillAfterAdding(last);
    return added;
}

void CKemEditer::replacePaper(int index, std::unique_ptr<CPolyPaper> paper)
{
    detachPages();
    CPolyPaper* old = m_set.SetAt(index, paper.get());
    if (QTreeWidgetItem* row = paperRow(old))
        row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(paper.release()));
    else
        paper.release();
    delete old;
    SelectPaper(index);
}

// ---- copy and paste ---------------------------------------------------------------------------------

void CKemEditer::OnCopy()
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    SavePages(true);
    if (m_bBlockListLast) {
        // The blocks travel without a sheet: pasted into another paper they take its sheet.
        CPolyPaper clip;
        clip.SetName(paper->GetName());
        for (const CPaperInfo* block : selectedBlocks()) {
            auto copy = std::make_unique<CPaperInfo>(*block);
            copy->m_strReserved = block->m_strReserved;
            copy->m_fSheetWidth = 0;
            copy->m_fSheetHeight = 0;
            clip.AddBlock(std::move(copy), QString(), true);
        }
        clip.CopyToClipFile();
        m_lastCopy = Copied::blocks;
        return;
    }
    CPaperSet clip(CPaperSet::view);
    for (CPolyPaper* chosen : selectedPapers())
        clip.Add(chosen);
    clip.CopyToClipFile();
    clip.RemoveAll(false);
    m_lastCopy = Copied::papers;
}

void CKemEditer::OnPaste()
{
    SavePages(true);
    CPolyPaper* paper = CurrentPaper();
    if (m_lastCopy == Copied::blocks && paper) {
        detachPages();
        paper->PasteFromClipFile();
        fillBlockList();
        return;
    }
    CPaperSet clip;
    if (clip.PasteFromClipFile())
        addPapers(clip.TakeAll(), false, nullptr);
}

void CKemEditer::OnPasteRenamed()
{
    CPaperSet clip;
    if (!clip.PasteFromClipFile() || clip.GetCount() != 1) {
        UserPrompt::MessageBox(QStringLiteral("コピーされていないか複数の用紙がコピーされています。"));
        return;
    }
    SavePages(true);
    std::vector<std::unique_ptr<CPolyPaper>> papers = clip.TakeAll();
    const QString name = askFreeName(papers.front()->GetName(), QString());
    if (name.isEmpty())
        return;
    papers.front()->SetName(name);
    addPapers(std::move(papers), false, nullptr);
}

// ---- delete and turn --------------------------------------------------------------------------------

void CKemEditer::OnDelete()
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    if (UserPrompt::MessageBox(QStringLiteral("削除してよろしいですか？"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    detachPages();
    if (m_bBlockListLast) {
        for (const CPaperInfo* block : selectedBlocks())
            paper->RemoveBlock(block);
        fillBlockList();
        return;
    }
    const int row = m_paperList->indexOfTopLevelItem(paperRow(paper));
    m_set.Remove(paper);
    delete paper;
    refillPaperLists();
    // The paper whose row now stands at the deleted one's place becomes
    // current; after the bottom row, the new bottom row's.
    const int rows = m_paperList->topLevelItemCount();
    QTreeWidgetItem* item = rows > 0 ? m_paperList->topLevelItem(std::min(row, rows - 1)) : nullptr;
    SelectPaper(item ? m_set.IndexOf(paperOf(item)) : -1);
    m_bBlockListLast = false;
}

void CKemEditer::OnRotate()
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    SavePages(true);
    CRotatePaperDlg dialog(this);
    dialog.m_nDirection = 0;
    // A paper in the editor has no pictures or objects to turn with it.
    if (QWidget* contents = dialog.findChild<QWidget*>(QStringLiteral("1211")))
        contents->hide();
    if (RunPaperSubDialog(dialog) != QDialog::Accepted)
        return;
    const int type = dialog.m_nDirection < 0 ? 0 : dialog.m_nDirection;
    if (!m_bBlockListLast) {
        std::unique_ptr<CPolyPaper> turned = paper->CreateRotated(type);
        turned->KeepFileValuesOf(*paper);
        replacePaper(m_nPaper, std::move(turned));
        m_bBlockListLast = false;
        return;
    }
    detachPages();
    for (CPaperInfo* block : selectedBlocks()) {
        std::unique_ptr<CPaperInfo> turned = CPaperInfo::CreateRotated(block, type);
        if (!turned)
            continue;
        // The sheet itself is not turned: the block keeps its corner and its sheet.
        turned->m_fTop = block->m_fTop;
        turned->m_fLeft = block->m_fLeft;
        turned->m_fSheetWidth = block->m_fSheetWidth;
        turned->m_fSheetHeight = block->m_fSheetHeight;
        turned->m_strReserved = block->m_strReserved;
        paper->SetBlock(std::move(turned), paper->IndexOfBlock(block), true);
    }
    refreshBlockRows();
    loadPages();
    m_preview->update();
}

// ---- adding -----------------------------------------------------------------------------------------

void CKemEditer::OnAddPaper()
{
    SavePages(true);
    auto paper = std::make_unique<CPolyPaper>();
    paper->SetName(freeNameFor(m_set, kNewPaperName));
    auto block = std::make_unique<CPaperInfo>();
    block->m_strName = kNewBlockName;
    paper->AddBlock(std::move(block), QString(), true);
    refillAfterAdding(m_set.Add(std::move(paper)));
}

void CKemEditer::OnAddBlock()
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    SavePages(true);
    auto block = std::make_unique<CPaperInfo>();
    block->m_strName = kNewBlockName;
    block->m_fSheetWidth = paper->m_fSheetWidth;
    block->m_fSheetHeight = paper->m_fSheetHeight;
    detachPages();
    paper->AddBlock(std::move(block), QString(), true);
    fillBlockList();
}

void CKemEditer::OnWizard()
{
    SavePages(true);
    CNewPaperWizard wizard(&m_set, this);
    if (RunPaperSubDialog(wizard) != QDialog::Accepted || !wizard.Paper() || wizard.Paper()->GetBlockCount() == 0)
        return;
    std::unique_ptr<CPolyPaper> paper = wizard.TakePaper();
    paper->m_strCategory = wizard.Category();
    std::vector<std::unique_ptr<CPolyPaper>> made;
    made.push_back(std::move(paper));
    addPapers(std::move(made), false, nullptr);
}

void CKemEditer::OnSearch()
{
    m_bRealtime = m_realtime->isChecked();
    const QString text = m_search->text();
    const int index = findPaper(text);
    if (index < 0) {
        if (UserPrompt::MessageBox(
                QStringLiteral("[%1]で検索しましたが、見つかりませんでした。\n新規に追加しますか?").arg(text),
                MB_YESNO | MB_ICONQUESTION) == IDYES)
            OnWizard();
        return;
    }
    SavePages(true);
    // A paper the filters hide is shown by showing every paper.
    if (!paperRow(m_set.GetAt(index)))
        showEveryPaper();
    SelectPaper(index);
}
