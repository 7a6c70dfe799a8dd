#pragma once
// The page "用紙" of the paper editor: the paper's name, sheet size, maker
// and use, and a template paper whose sheet size it can take.

#include "paper/PaperFieldPage.h"

class CPaperComboBox;

class CPropPaper : public CPaperTargetPage<CPolyPaper> {
    Q_OBJECT
public:
    explicit CPropPaper(QWidget* parent = nullptr);

    // The makers and uses offered in the two editable combos.
    void SetChoices(QStringList makers, QStringList uses);
    CPaperComboBox* Templates() const { return m_templates; }

protected:
    // sortChoices: the combos keep their entries in alphabetical order.
    CPropPaper(const QString& caption, float largestSheetMm, bool sortChoices, QWidget* parent);
    void Exchange(CDataExchange& dx, CPolyPaper& paper) override;

private:
    void onTemplateChosen(int index);

    float m_fLargestSheet;
    bool m_bSortChoices;
    QComboBox* m_maker;
    QComboBox* m_use;
    CPaperComboBox* m_templates;
};
