#pragma once
// Wizard page 2/7: how many sticker groups (blocks) the paper has.

#include "paper/PaperFieldPage.h"

class CKemwizSheelnum : public CPaperFieldPage {
    Q_OBJECT
public:
    explicit CKemwizSheelnum(QWidget* parent = nullptr);

    bool UpdateData(bool save, bool quiet = false) override;
    int m_nCount = 1;
};
