#pragma once
// Wizard page 4/7: where the current group's first sticker lies and the gaps.

#include "paper/PaperFieldPage.h"

class CKemwizCut : public CPaperTargetPage<CPaperInfo> {
    Q_OBJECT
public:
    explicit CKemwizCut(QWidget* parent = nullptr);

protected:
    void Exchange(CDataExchange& dx, CPaperInfo& block) override;
};
