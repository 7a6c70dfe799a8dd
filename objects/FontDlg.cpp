#include "objects/FontDlg.h"

#include "common/Geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <cmath>

namespace {

std::function<bool(CFontDlgData&)>& Runner()
{
    static std::function<bool(CFontDlgData&)> runner;
    return runner;
}

// Logical height of a point size on the 96-dpi screen the program measures in.
LONG PointsToHeight(int points)
{
    return -MulDiv(points, 96, 72);
}

}  // namespace

void SetFontDialogRunner(std::function<bool(CFontDlgData&)> runner)
{
    Runner() = std::move(runner);
}

bool RunFontDialog(CFontDlgData& data)
{
    if (Runner())
        return Runner()(data);
    // A drag under way holds the mouse: no dialog then.
    if (QWidget::mouseGrabber())
        return false;
    CFontDlg dialog(data, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.GetData();
    return true;
}

CFontDlg::CFontDlg(const CFontDlgData& data, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
{
    setWindowTitle(QStringLiteral("挿入するテキストの設定"));
    auto* form = new QFormLayout(this);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("1000"));
    QString text = data.m_attr.m_strText;
    m_text->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    form->addRow(QStringLiteral("テキスト"), m_text);

    m_face = new QComboBox(this);
    m_face->setObjectName(QStringLiteral("1186"));
    m_face->setEditable(true);
    const QString face = GetFaceName(data.m_font);
    QStringList faces{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ 明朝"),
                      QStringLiteral("ＭＳ Ｐ明朝")};
    QStringList all = faces;
    for (const QString& f : faces)
        all.prepend(QStringLiteral("@") + f);
    all.append(QFontDatabase::families());
    m_face->addItems(all);
    m_face->setCurrentText(face);
    form->addRow(QStringLiteral("フォント"), m_face);

    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("1187"));
    m_size->setRange(1, 999);
    int points = 0;
    FontHeightToPoints(data.m_font.lfHeight, &points);
    m_initialPoints = std::max(1, points);
    m_size->setValue(m_initialPoints);
    form->addRow(QStringLiteral("サイズ"), m_size);

    m_angle = new QSpinBox(this);
    m_angle->setObjectName(QStringLiteral("1180"));
    m_angle->setRange(0, 360);
    m_angle->setValue(data.m_nAngleDegrees);
    form->addRow(QStringLiteral("角度"), m_angle);

    m_location = new QComboBox(this);
    m_location->setObjectName(QStringLiteral("1190"));
    m_location->addItems({QStringLiteral("左揃え"), QStringLiteral("右揃え"), QStringLiteral("中央揃え"),
                          QStringLiteral("均等割付")});
    m_location->setCurrentIndex(std::clamp(data.m_attr.m_nTextLocation, 0, 3));
    form->addRow(QStringLiteral("配置"), m_location);

    m_keepAspect = new QCheckBox(QStringLiteral("縦横比保護"), this);
    m_keepAspect->setChecked(data.m_attr.m_bKeepAspect != 0);
    m_circle = new QCheckBox(QStringLiteral("円に沿った文字にする"), this);
    m_circle->setChecked(data.m_attr.m_bCircleText != 0);
    m_mirror = new QCheckBox(QStringLiteral("鏡文字"), this);
    m_mirror->setChecked(data.m_attr.m_bMirror != 0);
    form->addRow(m_keepAspect);
    form->addRow(m_circle);
    form->addRow(m_mirror);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

CFontDlgData CFontDlg::GetData() const
{
    CFontDlgData data = m_data;
    QString text = m_text->toPlainText();
    data.m_attr.m_strText = text.replace(u'\n', QStringLiteral("\r\n"));
    if (!m_face->currentText().isEmpty())
        SetFaceName(data.m_font, m_face->currentText());
    data.m_bSizeChanged = m_size->value() != m_initialPoints;
    if (data.m_bSizeChanged)
        data.m_font.lfHeight = PointsToHeight(m_size->value());
    data.m_bAngleChanged = m_angle->value() != m_data.m_nAngleDegrees;
    data.m_nAngleDegrees = m_angle->value();
    data.m_attr.m_nTextLocation = m_location->currentIndex();
    data.m_attr.m_bKeepAspect = m_keepAspect->isChecked() ? 1 : 0;
    data.m_attr.m_bCircleText = m_circle->isChecked() ? 1 : 0;
    data.m_attr.m_bMirror = m_mirror->isChecked() ? 1 : 0;
    return data;
}
