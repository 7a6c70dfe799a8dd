#include "paper/PropMultiLine.h"

#include "paper/LayoutSample.h"
#include "paper/PaperInfo.h"

#include <QComboBox>
#include <QLineEdit>

CPropMultiLine::CPropMultiLine(QWidget* parent) : CPropMultiLine(QStringLiteral("複数行"), parent) {}

CPropMultiLine::CPropMultiLine(const QString& caption, QWidget* parent)
    : CPaperTargetPage<CPaperInfo>(caption, parent), m_sample(new CLayoutSample(this))
{
    const std::pair<int, const char16_t*> fields[] = {
        {1090, u"行数(線の数)"},       {1091, u"行間(重要 正確に!!!)"}, {1025, u"余白左(シール基準)"},
        {1028, u"ラインの長さ"},       {1024, u"余白上(一番上の線)"},
    };
    // The sample's modes follow the fields' order: count, spacing, left, length, top.
    for (int mode = 0; mode < int(std::size(fields)); ++mode) {
        QLineEdit* field = AddNumber(fields[mode].first, QString::fromUtf16(fields[mode].second), 0, 0);
        OnFocus(field, [this, mode] { m_sample->SetMode(mode, true); });
    }
    m_direction = AddCombo(1287, QStringLiteral("方向"), false);
    m_direction->addItems({QStringLiteral("正立"), QStringLiteral("時計回り"), QStringLiteral("倒立"),
                           QStringLiteral("反時計回り")});
    connect(m_direction, &QComboBox::activated, this, [this] { emit edited(false); });
    m_sample->setObjectName(QStringLiteral("1240"));
    m_sample->setFixedSize(150, 95);
    AddRow(m_sample, QString(), nullptr);
}

void CPropMultiLine::Exchange(CDataExchange& dx, CPaperInfo& block)
{
    DDX_FloatSkipEmpty(&dx, 1090, block.m_fLineCount);
    DDX_FloatSkipEmpty(&dx, 1091, block.m_fLineSpacing);
    DDX_FloatSkipEmpty(&dx, 1025, block.m_fLineLeft);
    DDX_FloatSkipEmpty(&dx, 1028, block.m_fLineLength);
    DDX_FloatSkipEmpty(&dx, 1024, block.m_fLineTop);
    // A direction outside the list (a damaged file) stays until one is chosen.
    if (!dx.m_bSaveAndValidate) {
        const QSignalBlocker blocker(m_direction);
        m_direction->setCurrentIndex(block.m_nRotation >= 0 && block.m_nRotation < 4 ? block.m_nRotation : -1);
    } else if (m_direction->currentIndex() >= 0) {
        block.m_nRotation = m_direction->currentIndex();
    }
}
