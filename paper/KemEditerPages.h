#pragma once
// The four pages of the paper editor: the paper, the stickers of a block,
// their margins and the ruled lines. Each loads from and saves into the
// editor's current paper or block.
#include <QWidget>

class QComboBox;
class QFormLayout;
class QLineEdit;
class CPolyPaper;
class CPaperInfo;

class CKemEditerPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    // Any edit changed (the editor saves every page and repaints).
    void edited(bool focusLost);
protected:
    QLineEdit* addNumber(QFormLayout* form, const QString& id, const QString& label);
    static void setNumber(QLineEdit* edit, double value);
    // An empty or unreadable edit leaves the value alone.
    static void readNumber(const QLineEdit* edit, float& value, double low, double high);
    static void readNumber(const QLineEdit* edit, double& value, double low, double high);
    static void readNumber(const QLineEdit* edit, int32_t& value, int low, int high);
};

class CPropPaper : public CKemEditerPage {
    Q_OBJECT
public:
    explicit CPropPaper(QWidget* parent = nullptr);
    void SetChoices(const QStringList& makers, const QStringList& uses);
    void Load(const CPolyPaper* paper);
    void Save(CPolyPaper* paper) const;
private:
    QLineEdit* m_name;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QComboBox* m_maker;
    QComboBox* m_use;
};

class CPropParts : public CKemEditerPage {
    Q_OBJECT
public:
    explicit CPropParts(QWidget* parent = nullptr);
    void Load(const CPaperInfo* block);
    void Save(CPaperInfo* block) const;
private:
    QLineEdit* m_name;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QLineEdit* m_cols;
    QLineEdit* m_rows;
    QLineEdit* m_hole;
    QComboBox* m_shape;
};

class CPropSpace : public CKemEditerPage {
    Q_OBJECT
public:
    explicit CPropSpace(QWidget* parent = nullptr);
    void Load(const CPaperInfo* block);
    void Save(CPaperInfo* block) const;
private:
    QLineEdit* m_top;
    QLineEdit* m_left;
    QLineEdit* m_gapV;
    QLineEdit* m_gapH;
    QLineEdit* m_cutTop;
    QLineEdit* m_cutLeft;
    QLineEdit* m_cutBottom;
    QLineEdit* m_cutRight;
};

class CPropMultiLine : public CKemEditerPage {
    Q_OBJECT
public:
    explicit CPropMultiLine(QWidget* parent = nullptr);
    void Load(const CPaperInfo* block);
    void Save(CPaperInfo* block) const;
private:
    QLineEdit* m_count;
    QLineEdit* m_spacing;
    QLineEdit* m_left;
    QLineEdit* m_length;
    QLineEdit* m_top;
    QComboBox* m_direction;
};
