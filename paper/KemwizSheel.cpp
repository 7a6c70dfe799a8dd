#include "paper/KemwizSheel.h"

CKemwizSheel::CKemwizSheel(QWidget* parent)
    : CPropParts(QStringLiteral("用紙作成ウィザード 3/7"), {500, 100, 150}, true, parent)
{
    AddProgress();
}
