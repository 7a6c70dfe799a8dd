#include "paper/PropSpace.h"

#include "common/ProfileHelper.h"
#include "paper/PaperInfo.h"

namespace {

constexpr float kLargestOriginMm = 500;
constexpr float kLargestMarginMm = 500;

}  // namespace

CPropSpace::CPropSpace(QWidget* parent) : CPaperTargetPage<CPaperInfo>(QStringLiteral("余白"), parent)
{
    // The arrows keep the first sticker off the sheet's edge the printer cannot reach.
    const QString section = QStringLiteral("Paper");
    AddOriginFields(*this, CProfileHelper::GetProfileInt(section, QStringLiteral("WARNA"), 4),
                    CProfileHelper::GetProfileInt(section, QStringLiteral("WARNB"), 4));
    AddCutLineFields(*this);
}

void CPropSpace::AddOriginFields(CPaperFieldPage& page, double topLowerMm, double leftLowerMm, QFormLayout* form)
{
    page.AddNumber(1019, QStringLiteral("上余白"), topLowerMm, kLargestOriginMm, form);
    page.AddNumber(1020, QStringLiteral("左余白"), leftLowerMm, kLargestOriginMm, form);
    page.AddNumber(1021, QStringLiteral("上下"), 0, kLargestOriginMm, form);
    page.AddNumber(1022, QStringLiteral("左右"), 0, kLargestOriginMm, form);
}

void CPropSpace::ExchangeOrigin(CDataExchange& dx, CPaperInfo& block)
{
    ExchangeInRange(dx, 1019, block.m_fTop, 0, kLargestOriginMm);
    ExchangeInRange(dx, 1020, block.m_fLeft, 0, kLargestOriginMm);
    ExchangeInRange(dx, 1021, block.m_fGapV, 0, kLargestOriginMm);
    ExchangeInRange(dx, 1022, block.m_fGapH, 0, kLargestOriginMm);
}

void CPropSpace::AddCutLineFields(CPaperFieldPage& page)
{
    QFormLayout* group = page.AddGroup(QStringLiteral("切り取り線"));
    page.AddNumber(1024, QStringLiteral("上"), -kLargestMarginMm, kLargestMarginMm, group);
    page.AddNumber(1025, QStringLiteral("左"), -kLargestMarginMm, kLargestMarginMm, group);
    page.AddNumber(1026, QStringLiteral("下"), -kLargestMarginMm, kLargestMarginMm, group);
    page.AddNumber(1028, QStringLiteral("右"), -kLargestMarginMm, kLargestMarginMm, group);
}

void CPropSpace::ExchangeCutLines(CDataExchange& dx, CPaperInfo& block)
{
    ExchangeInRange(dx, 1024, block.m_fCutTop, -kLargestMarginMm, kLargestMarginMm);
    ExchangeInRange(dx, 1025, block.m_fCutLeft, -kLargestMarginMm, kLargestMarginMm);
    ExchangeInRange(dx, 1026, block.m_fCutBottom, -kLargestMarginMm, kLargestMarginMm);
    ExchangeInRange(dx, 1028, block.m_fCutRight, -kLargestMarginMm, kLargestMarginMm);
}

void CPropSpace::Exchange(CDataExchange& dx, CPaperInfo& block)
{
    ExchangeOrigin(dx, block);
    ExchangeCutLines(dx, block);
}
