#pragma once
// The page "複数行" of the paper editor: the ruled lines of the block's
// stickers (count, spacing, offsets, length, direction), with the sample
// that shows which value the field with the focus sets.

#include "paper/PaperFieldPage.h"

class CLayoutSample;

class CPropMultiLine : public CPaperTargetPage<CPaperInfo> {
    Q_OBJECT
public:
    explicit CPropMultiLine(QWidget* parent = nullptr);

    CLayoutSample* Sample() const { return m_sample; }

protected:
    CPropMultiLine(const QString& caption, QWidget* parent);
    void Exchange(CDataExchange& dx, CPaperInfo& block) override;

private:
    QComboBox* m_direction;
    CLayoutSample* m_sample;
};
