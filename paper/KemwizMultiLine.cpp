#include "paper/KemwizMultiLine.h"

CKemwizMultiLine::CKemwizMultiLine(QWidget* parent) : CPropMultiLine(QStringLiteral("用紙作成ウィザード 6/7"), parent)
{
    AddProgress();
}
