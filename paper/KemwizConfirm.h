#pragma once
// Wizard page 5/7: the current group's cut lines (the inner margins).

#include "paper/PaperFieldPage.h"

class CKemwizConfirm : public CPaperTargetPage<CPaperInfo> {
    Q_OBJECT
public:
    explicit CKemwizConfirm(QWidget* parent = nullptr);

protected:
    void Exchange(CDataExchange& dx, CPaperInfo& block) override;
};
