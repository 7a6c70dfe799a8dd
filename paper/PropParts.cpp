#include "paper/PropParts.h"

#include "paper/PaperComboBox.h"
#include "paper/PaperInfo.h"
#include "paper/StickerShapes.h"

#include <QComboBox>

namespace {

constexpr float kLargestStickerMm = 2000;
constexpr int kLargestCount = 200;
constexpr double kLargestHoleMm = 500;

}  // namespace

const QStringList& CPropParts::ShapeNames()
{
    // The names the drawing knows, in the order the combo offers them.
    static const QStringList names = {CPaperInfo::RectangleShape(), StickerShape::Circle(), StickerShape::CdLabel(),
                                      StickerShape::Diamond(),      StickerShape::Heart(),  StickerShape::CardCdR()};
    return names;
}

CPropParts::CPropParts(QWidget* parent) : CPropParts(QStringLiteral("シール"), {500, 500, 500}, false, parent) {}

CPropParts::CPropParts(const QString& caption, Arrows arrows, bool shapeFromCombo, QWidget* parent)
    : CPaperTargetPage<CPaperInfo>(caption, parent), m_bShapeFromCombo(shapeFromCombo)
{
    AddText(1023, QStringLiteral("シールの名前（なくても可）"));
    AddNumber(1011, QStringLiteral("幅"), 0, arrows.sizeMm);
    AddNumber(1012, QStringLiteral("高さ"), 0, arrows.sizeMm);
    AddNumber(1013, QStringLiteral("横の数"), 0, arrows.count);
    AddNumber(1014, QStringLiteral("縦の数"), 0, arrows.count);
    AddNumber(1015, shapeFromCombo ? QStringLiteral("内径(CD型のみ) (mm)") : QStringLiteral("内径 (mm)"), 0,
              arrows.holeMm);
    m_shape = AddCombo(1225, QStringLiteral("形状"), false);
    m_shape->addItems(ShapeNames());
    m_templates = new CPaperComboBox(this);
    m_templates->setObjectName(QStringLiteral("1115"));
    m_templates->SetBlockMode(true);
    AddRow(m_templates, QStringLiteral("シールサイズの雛型"), nullptr);
    m_templates->FillFromTemplateFile();
    connect(m_shape, &QComboBox::activated, this, &CPropParts::onShapeChosen);
    connect(m_templates, &QComboBox::activated, this, &CPropParts::onTemplateChosen);
}

void CPropParts::Exchange(CDataExchange& dx, CPaperInfo& block)
{
    DDX_Text(&dx, 1023, block.m_strName);
    ExchangeInRange(dx, 1011, block.m_fWidth, 0, kLargestStickerMm);
    ExchangeInRange(dx, 1012, block.m_fHeight, 0, kLargestStickerMm);
    ExchangeInRange(dx, 1013, block.m_nCols, 0, kLargestCount);
    ExchangeInRange(dx, 1014, block.m_nRows, 0, kLargestCount);
    ExchangeInRange(dx, 1015, block.m_dHole, 0, kLargestHoleMm);
    if (m_bShapeFromCombo && dx.m_bSaveAndValidate) {
        block.m_strShape = m_shape->currentText();
        return;
    }
    const QSignalBlocker blocker(m_shape);
    m_shape->setCurrentIndex(m_shape->findText(block.m_strShape));
}

void CPropParts::onShapeChosen()
{
    if (!GetTarget())
        return;
    GetTarget()->m_strShape = m_shape->currentText();
    emit targetChanged();
}

void CPropParts::onTemplateChosen(int index)
{
    const CPaperInfo* chosen = index > 0 ? m_templates->GetBlock(index) : nullptr;
    CPaperInfo* block = GetTarget();
    if (!chosen || !block)
        return;
    block->m_fWidth = chosen->m_fWidth;
    block->m_fHeight = chosen->m_fHeight;
    block->m_fCutTop = chosen->m_fCutTop;
    block->m_fCutLeft = chosen->m_fCutLeft;
    block->m_fCutRight = chosen->m_fCutRight;
    block->m_fCutBottom = chosen->m_fCutBottom;
    block->m_strShape = chosen->m_strShape;
    emit targetChanged();
}
