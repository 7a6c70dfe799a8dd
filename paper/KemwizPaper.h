#pragma once
// Wizard page 1/7: the new paper's name, sheet size (up to 500 mm), maker and
// use, with the template papers; the makers and uses listed in alphabetical order.

#include "paper/PropPaper.h"

class CKemwizPaper : public CPropPaper {
    Q_OBJECT
public:
    explicit CKemwizPaper(QWidget* parent = nullptr);
};
