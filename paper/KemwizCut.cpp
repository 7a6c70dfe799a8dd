#include "paper/KemwizCut.h"

#include "paper/PropSpace.h"

CKemwizCut::CKemwizCut(QWidget* parent) : CPaperTargetPage<CPaperInfo>(QStringLiteral("用紙作成ウィザード 4/7"), parent)
{
    AddProgress();
    CPropSpace::AddOriginFields(*this, 0, 0);
}

void CKemwizCut::Exchange(CDataExchange& dx, CPaperInfo& block)
{
    CPropSpace::ExchangeOrigin(dx, block);
}
