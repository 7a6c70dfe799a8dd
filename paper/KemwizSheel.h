#pragma once
// Wizard page 3/7: the current group's name, sticker size, counts, hole and
// shape, under the progress text.

#include "paper/PropParts.h"

class CKemwizSheel : public CPropParts {
    Q_OBJECT
public:
    explicit CKemwizSheel(QWidget* parent = nullptr);
};
