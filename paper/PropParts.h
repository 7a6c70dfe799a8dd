#pragma once
// The page "シール" of the paper editor: the current block's name, sticker
// size, counts, centre hole and shape, and a template block whose sticker
// size, cut lines and shape it can take.

#include "paper/PaperFieldPage.h"

class CPaperComboBox;

class CPropParts : public CPaperTargetPage<CPaperInfo> {
    Q_OBJECT
public:
    explicit CPropParts(QWidget* parent = nullptr);

    static const QStringList& ShapeNames();
    CPaperComboBox* Templates() const { return m_templates; }

protected:
    // The upper ends of the arrows of the sizes, the counts and the hole.
    struct Arrows {
        double sizeMm;
        double count;
        double holeMm;
    };
    // A choice in the shape combo is stored at once. shapeFromCombo: each save
    // also takes the combo's shape (which starts at its first entry); otherwise
    // the combo follows the block at every exchange.
    CPropParts(const QString& caption, Arrows arrows, bool shapeFromCombo, QWidget* parent);
    void Exchange(CDataExchange& dx, CPaperInfo& block) override;

private:
    void onShapeChosen();
    void onTemplateChosen(int index);

    bool m_bShapeFromCombo;
    QComboBox* m_shape;
    CPaperComboBox* m_templates;
};
