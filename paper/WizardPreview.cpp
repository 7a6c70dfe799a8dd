#include "paper/WizardPreview.h"

#include "paper/PolyPaper.h"

#include <QPainter>

CWizardPreview::CWizardPreview(QWidget* parent) : CPaperPreview(parent)
{
    setObjectName(QStringLiteral("4096"));
    setFixedSize(450, 410);
    setAutoFillBackground(true);
    SetPaintHandler([this](QPainter& painter) { Draw(painter, width(), height()); });
}

void CWizardPreview::Draw(QPainter& painter, int widthPx, int heightPx) const
{
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, widthPx - 1, 0);
    painter.drawLine(0, 0, 0, heightPx - 1);
    painter.setPen(Qt::white);
    painter.drawLine(0, heightPx - 1, widthPx - 1, heightPx - 1);
    painter.drawLine(widthPx - 1, 0, widthPx - 1, heightPx - 1);
    const CPolyPaper* paper = GetPaper();
    if (!paper)
        return;
    const Size sheet = paper->GetSheetSize(1);
    const int left = widthPx / 2 - sheet.cx / 2;
    const int top = heightPx / 2 - sheet.cy / 2;
    DrawPaper(painter, left, top, left + sheet.cx, top + sheet.cy, left, top);
}
