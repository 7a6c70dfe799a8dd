#include "paper/KemEditerPages.h"

#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

const QStringList& ShapeNames()
{
    static const QStringList names = {QStringLiteral("四角形"), QStringLiteral("円形"), QStringLiteral("CDラベル"),
                                      QStringLiteral("ひし形"), QStringLiteral("ハート型"), QStringLiteral("名刺型CD-R")};
    return names;
}

QComboBox* AddCombo(QFormLayout* form, const QString& id, const QString& label, bool editable)
{
    auto* combo = new QComboBox;
    combo->setObjectName(id);
    combo->setEditable(editable);
    form->addRow(label, combo);
    return combo;
}

void SetComboText(QComboBox* combo, const QString& text)
{
    int index = combo->findText(text);
    if (combo->isEditable())
        combo->setEditText(text);
    else if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

QLineEdit* CKemEditerPage::addNumber(QFormLayout* form, const QString& id, const QString& label)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(id);
    form->addRow(label, edit);
    connect(edit, &QLineEdit::textEdited, this, [this] { emit edited(false); });
    connect(edit, &QLineEdit::editingFinished, this, [this] { emit edited(true); });
    return edit;
}

void CKemEditerPage::setNumber(QLineEdit* edit, double value)
{
    edit->setText(QString::number(value, 'g', 6));
}

void CKemEditerPage::readNumber(const QLineEdit* edit, float& value, double low, double high)
{
    double wide = value;
    readNumber(edit, wide, low, high);
    value = float(wide);
}

void CKemEditerPage::readNumber(const QLineEdit* edit, double& value, double low, double high)
{
    bool ok = false;
    double read = edit->text().trimmed().toDouble(&ok);
    if (ok)
        value = qBound(low, read, high);
}

void CKemEditerPage::readNumber(const QLineEdit* edit, int32_t& value, int low, int high)
{
    bool ok = false;
    int read = edit->text().trimmed().toInt(&ok);
    if (ok)
        value = qBound(low, read, high);
}

CPropPaper::CPropPaper(QWidget* parent) : CKemEditerPage(parent)
{
    setWindowTitle(QStringLiteral("用紙"));
    auto* form = new QFormLayout(this);
    m_name = addNumber(form, QStringLiteral("1078"), QStringLiteral("用紙名"));
    m_width = addNumber(form, QStringLiteral("1015"), QStringLiteral("用紙の幅"));
    m_height = addNumber(form, QStringLiteral("1016"), QStringLiteral("用紙の長さ"));
    m_maker = AddCombo(form, QStringLiteral("1225"), QStringLiteral("メーカー"), true);
    m_use = AddCombo(form, QStringLiteral("1226"), QStringLiteral("用途"), true);
    connect(m_maker, &QComboBox::currentTextChanged, this, [this] { emit edited(true); });
    connect(m_use, &QComboBox::currentTextChanged, this, [this] { emit edited(true); });
}

void CPropPaper::SetChoices(const QStringList& makers, const QStringList& uses)
{
    QSignalBlocker a(m_maker), b(m_use);
    m_maker->clear();
    m_maker->addItems(makers);
    m_use->clear();
    m_use->addItems(uses);
}

void CPropPaper::Load(const CPolyPaper* paper)
{
    if (!paper)
        return;
    QSignalBlocker a(m_maker), b(m_use);
    m_name->setText(paper->GetName());
    setNumber(m_width, paper->m_fSheetWidth);
    setNumber(m_height, paper->m_fSheetHeight);
    SetComboText(m_maker, paper->m_strMaker);
    SetComboText(m_use, paper->m_strUse);
}

void CPropPaper::Save(CPolyPaper* paper) const
{
    if (!paper)
        return;
    paper->SetName(m_name->text());
    float width = paper->m_fSheetWidth;
    float height = paper->m_fSheetHeight;
    readNumber(m_width, width, 0, 2000);
    readNumber(m_height, height, 0, 2000);
    paper->m_strMaker = m_maker->currentText();
    paper->m_strUse = m_use->currentText();
    paper->SetSheetSize(width, height);
}

CPropParts::CPropParts(QWidget* parent) : CKemEditerPage(parent)
{
    setWindowTitle(QStringLiteral("シール"));
    auto* form = new QFormLayout(this);
    m_name = addNumber(form, QStringLiteral("1023"), QStringLiteral("シールの名前（なくても可）"));
    m_width = addNumber(form, QStringLiteral("1011"), QStringLiteral("幅"));
    m_height = addNumber(form, QStringLiteral("1012"), QStringLiteral("高さ"));
    m_cols = addNumber(form, QStringLiteral("1013"), QStringLiteral("横の数"));
    m_rows = addNumber(form, QStringLiteral("1014"), QStringLiteral("縦の数"));
    m_hole = addNumber(form, QStringLiteral("1015"), QStringLiteral("内径 (mm)"));
    m_shape = AddCombo(form, QStringLiteral("1225"), QStringLiteral("形状"), false);
    m_shape->addItems(ShapeNames());
    connect(m_shape, &QComboBox::currentIndexChanged, this, [this] { emit edited(true); });
}

void CPropParts::Load(const CPaperInfo* block)
{
    if (!block)
        return;
    QSignalBlocker blocker(m_shape);
    m_name->setText(block->m_strName);
    setNumber(m_width, block->m_fWidth);
    setNumber(m_height, block->m_fHeight);
    setNumber(m_cols, block->m_nCols);
    setNumber(m_rows, block->m_nRows);
    setNumber(m_hole, block->m_dHole);
    SetComboText(m_shape, block->m_strShape);
}

void CPropParts::Save(CPaperInfo* block) const
{
    if (!block)
        return;
    block->m_strName = m_name->text();
    readNumber(m_width, block->m_fWidth, 0, 2000);
    readNumber(m_height, block->m_fHeight, 0, 2000);
    readNumber(m_cols, block->m_nCols, 0, 200);
    readNumber(m_rows, block->m_nRows, 0, 200);
    readNumber(m_hole, block->m_dHole, 0, 500);
    block->m_strShape = m_shape->currentText();
}

CPropSpace::CPropSpace(QWidget* parent) : CKemEditerPage(parent)
{
    setWindowTitle(QStringLiteral("余白"));
    auto* form = new QFormLayout(this);
    m_top = addNumber(form, QStringLiteral("1019"), QStringLiteral("上余白"));
    m_left = addNumber(form, QStringLiteral("1020"), QStringLiteral("左余白"));
    m_gapV = addNumber(form, QStringLiteral("1021"), QStringLiteral("上下"));
    m_gapH = addNumber(form, QStringLiteral("1022"), QStringLiteral("左右"));
    m_cutTop = addNumber(form, QStringLiteral("1024"), QStringLiteral("切り取り線 上"));
    m_cutLeft = addNumber(form, QStringLiteral("1025"), QStringLiteral("切り取り線 左"));
    m_cutBottom = addNumber(form, QStringLiteral("1026"), QStringLiteral("切り取り線 下"));
    m_cutRight = addNumber(form, QStringLiteral("1028"), QStringLiteral("切り取り線 右"));
}

void CPropSpace::Load(const CPaperInfo* block)
{
    if (!block)
        return;
    setNumber(m_top, block->m_fTop);
    setNumber(m_left, block->m_fLeft);
    setNumber(m_gapV, block->m_fGapV);
    setNumber(m_gapH, block->m_fGapH);
    setNumber(m_cutTop, block->m_fCutTop);
    setNumber(m_cutLeft, block->m_fCutLeft);
    setNumber(m_cutBottom, block->m_fCutBottom);
    setNumber(m_cutRight, block->m_fCutRight);
}

void CPropSpace::Save(CPaperInfo* block) const
{
    if (!block)
        return;
    readNumber(m_top, block->m_fTop, 0, 500);
    readNumber(m_left, block->m_fLeft, 0, 500);
    readNumber(m_gapV, block->m_fGapV, 0, 500);
    readNumber(m_gapH, block->m_fGapH, 0, 500);
    readNumber(m_cutTop, block->m_fCutTop, -500, 500);
    readNumber(m_cutLeft, block->m_fCutLeft, -500, 500);
    readNumber(m_cutBottom, block->m_fCutBottom, -500, 500);
    readNumber(m_cutRight, block->m_fCutRight, -500, 500);
}

CPropMultiLine::CPropMultiLine(QWidget* parent) : CKemEditerPage(parent)
{
    setWindowTitle(QStringLiteral("複数行"));
    auto* form = new QFormLayout(this);
    m_count = addNumber(form, QStringLiteral("1090"), QStringLiteral("行数(線の数)"));
    m_spacing = addNumber(form, QStringLiteral("1091"), QStringLiteral("行間(重要 正確に!!!)"));
    m_left = addNumber(form, QStringLiteral("1025"), QStringLiteral("余白左(シール基準)"));
    m_length = addNumber(form, QStringLiteral("1028"), QStringLiteral("ラインの長さ"));
    m_top = addNumber(form, QStringLiteral("1024"), QStringLiteral("余白上(一番上の線)"));
    m_direction = AddCombo(form, QStringLiteral("1287"), QStringLiteral("方向"), false);
    m_direction->addItems({QStringLiteral("正立"), QStringLiteral("時計回り"), QStringLiteral("倒立"),
                           QStringLiteral("反時計回り")});
    connect(m_direction, &QComboBox::currentIndexChanged, this, [this] { emit edited(true); });
}

void CPropMultiLine::Load(const CPaperInfo* block)
{
    if (!block)
        return;
    QSignalBlocker blocker(m_direction);
    setNumber(m_count, block->m_fLineCount);
    setNumber(m_spacing, block->m_fLineSpacing);
    setNumber(m_left, block->m_fLineLeft);
    setNumber(m_length, block->m_fLineLength);
    setNumber(m_top, block->m_fLineTop);
    m_direction->setCurrentIndex(qBound(0, int(block->m_nRotation), 3));
}

void CPropMultiLine::Save(CPaperInfo* block) const
{
    if (!block)
        return;
    const double big = 1e6;
    readNumber(m_count, block->m_fLineCount, -big, big);
    readNumber(m_spacing, block->m_fLineSpacing, -big, big);
    readNumber(m_left, block->m_fLineLeft, -big, big);
    readNumber(m_length, block->m_fLineLength, -big, big);
    readNumber(m_top, block->m_fLineTop, -big, big);
    block->m_nRotation = m_direction->currentIndex();
}
