#include "paper/KemwizPaper.h"

CKemwizPaper::CKemwizPaper(QWidget* parent) : CPropPaper(QStringLiteral("用紙作成ウィザード 1/7"), 500, true, parent)
{
}
