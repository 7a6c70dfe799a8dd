#include "paper/PropPaper.h"

#include "paper/PaperComboBox.h"
#include "paper/PolyPaper.h"

#include <QComboBox>

namespace {

constexpr float kLargestSheetMm = 2000;
constexpr double kArrowsUpperMm = 500;

void fillCombo(QComboBox* combo, QStringList items, bool sorted)
{
    if (sorted)
        items.sort();
    const QSignalBlocker blocker(combo);
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

}  // namespace

CPropPaper::CPropPaper(QWidget* parent) : CPropPaper(QStringLiteral("用紙"), kLargestSheetMm, false, parent) {}

CPropPaper::CPropPaper(const QString& caption, float largestSheetMm, bool sortChoices, QWidget* parent)
    : CPaperTargetPage<CPolyPaper>(caption, parent), m_fLargestSheet(largestSheetMm), m_bSortChoices(sortChoices)
{
    AddText(1078, QStringLiteral("用紙名"));
    AddNumber(1015, QStringLiteral("用紙の幅"), 0, kArrowsUpperMm);
    AddNumber(1016, QStringLiteral("用紙の長さ"), 0, kArrowsUpperMm);
    m_maker = AddCombo(1225, QStringLiteral("メーカー"), true);
    m_use = AddCombo(1226, QStringLiteral("用途"), true);
    m_templates = new CPaperComboBox(this);
    m_templates->setObjectName(QStringLiteral("1114"));
    AddRow(m_templates, QStringLiteral("用紙サイズの雛型"), nullptr);
    m_templates->FillFromTemplateFile();
    connect(m_templates, &QComboBox::activated, this, &CPropPaper::onTemplateChosen);
}

void CPropPaper::SetChoices(QStringList makers, QStringList uses)
{
    fillCombo(m_maker, std::move(makers), m_bSortChoices);
    fillCombo(m_use, std::move(uses), m_bSortChoices);
}

void CPropPaper::Exchange(CDataExchange& dx, CPolyPaper& paper)
{
    DDX_Text(&dx, 1078, paper.m_strName);
    ExchangeInRange(dx, 1015, paper.m_fSheetWidth, 0, m_fLargestSheet);
    ExchangeInRange(dx, 1016, paper.m_fSheetHeight, 0, m_fLargestSheet);
    DDX_ComboSelectText(&dx, 1225, paper.m_strMaker);
    DDX_ComboSelectText(&dx, 1226, paper.m_strUse);
    // The blocks carry the paper's sheet too.
    paper.SetSheetSize(paper.m_fSheetWidth, paper.m_fSheetHeight);
}

void CPropPaper::onTemplateChosen(int index)
{
    const CPolyPaper* chosen = index > 0 ? m_templates->GetPaper(index) : nullptr;
    if (!chosen || !GetTarget())
        return;
    GetTarget()->SetSheetSize(chosen->m_fSheetWidth, chosen->m_fSheetHeight);
    emit targetChanged();
}
