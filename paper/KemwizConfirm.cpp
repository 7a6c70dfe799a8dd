#include "paper/KemwizConfirm.h"

#include "paper/PropSpace.h"

CKemwizConfirm::CKemwizConfirm(QWidget* parent)
    : CPaperTargetPage<CPaperInfo>(QStringLiteral("用紙作成ウィザード 5/7"), parent)
{
    AddProgress();
    CPropSpace::AddCutLineFields(*this);
}

void CKemwizConfirm::Exchange(CDataExchange& dx, CPaperInfo& block)
{
    CPropSpace::ExchangeCutLines(dx, block);
}
