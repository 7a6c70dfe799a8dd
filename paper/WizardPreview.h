#pragma once
// The new-paper wizard's picture of the paper as it grows: the sheet at one
// pixel per millimetre in the middle of a sunken frame, the group being
// edited highlighted.

#include "paper/PaperPreview.h"

class CWizardPreview : public CPaperPreview {
    Q_OBJECT
public:
    explicit CWizardPreview(QWidget* parent = nullptr);

    // The picture in a client area of this size (the paint handler's work).
    void Draw(QPainter& painter, int widthPx, int heightPx) const;
};
