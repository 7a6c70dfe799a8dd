#include "paper/KemwizSheelnum.h"

namespace {

constexpr int kLargestGroupCount = 200;

}  // namespace

CKemwizSheelnum::CKemwizSheelnum(QWidget* parent) : CPaperFieldPage(QStringLiteral("用紙作成ウィザード 2/7"), parent)
{
    AddNumber(1090, QStringLiteral("シールグループの数"), 1, kLargestGroupCount);
    UpdateData(false);
}

bool CKemwizSheelnum::UpdateData(bool save, bool quiet)
{
    int count = m_nCount;
    const auto exchange = [&count](CDataExchange& dx) { ExchangeInRange(dx, 1090, count, 0, kLargestGroupCount); };
    if (!(save && quiet ? CheckDialogData(this, exchange) : UpdateDialogData(this, save, exchange)))
        return false;
    m_nCount = count;
    return true;
}
