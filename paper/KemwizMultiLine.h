#pragma once
// Wizard page 6/7: the current group's ruled lines, with the sample.

#include "paper/PropMultiLine.h"

class CKemwizMultiLine : public CPropMultiLine {
    Q_OBJECT
public:
    explicit CKemwizMultiLine(QWidget* parent = nullptr);
};
