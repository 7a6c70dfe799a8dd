#include "document/LogFontChooser.h"

#include "common/ColorBox.h"
#include "objects/ScreenFaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr LONG kBoldWeight = 700;
constexpr LONG kNormalWeight = 400;

std::function<bool(LOGFONT&, COLORREF&)>& Runner()
{
    static std::function<bool(LOGFONT&, COLORREF&)> runner;
    return runner;
}

// The Windows faces the stored texts name first (their IPA stand-ins draw
// them), then the Japanese faces installed, then the others, as the text
// dialogs collect them (without vertical "@" faces: index lines run across).
QStringList FaceNames()
{
    const ScreenFaces screen = ScreenFaces::Collect();
    QStringList all = QStringList{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"),
                                  QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝")} +
                      screen.japanese + screen.others;
    // The Windows faces are in the sorted Japanese group too; they stay first.
    all.removeDuplicates();
    return all;
}

QCheckBox* AddCheck(QHBoxLayout* row, const QString& text, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    row->addWidget(box);
    return box;
}

}  // namespace

CLogFontChooser::CLogFontChooser(const LOGFONT& font, COLORREF color, QWidget* parent)
    : QDialog(parent), m_font(font)
{
    setWindowTitle(QStringLiteral("フォント"));
    m_face = new QComboBox(this);
    m_face->setEditable(true);
    m_face->addItems(FaceNames());
    m_face->setCurrentText(GetFaceName(font));

    auto* effects = new QHBoxLayout;
    m_bold = AddCheck(effects, QStringLiteral("太字"), font.lfWeight > kNormalWeight, this);
    m_italic = AddCheck(effects, QStringLiteral("斜体"), font.lfItalic != 0, this);
    m_strikeOut = AddCheck(effects, QStringLiteral("打ち消し線"), font.lfStrikeOut != 0, this);
    m_underline = AddCheck(effects, QStringLiteral("下線"), font.lfUnderline != 0, this);

    m_color = new CColorBox(this);
    m_color->SetColor(color);
    m_color->setFixedSize(48, 20);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("フォント名"), m_face);
    form->addRow(QStringLiteral("文字飾り"), effects);
    form->addRow(QStringLiteral("色"), m_color);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

LOGFONT CLogFontChooser::GetLogFont() const
{
    LOGFONT font = m_font;
    SetFaceName(font, m_face->currentText());
    const bool wasBold = m_font.lfWeight > kNormalWeight;
    if (m_bold->isChecked() != wasBold)
        font.lfWeight = m_bold->isChecked() ? kBoldWeight : kNormalWeight;
    font.lfItalic = m_italic->isChecked() ? 1 : 0;
    font.lfStrikeOut = m_strikeOut->isChecked() ? 1 : 0;
    font.lfUnderline = m_underline->isChecked() ? 1 : 0;
    return font;
}

COLORREF CLogFontChooser::GetColor() const
{
    return m_color->GetColor();
}

bool RunLogFontChooser(LOGFONT& font, COLORREF& color, QWidget* parent)
{
    if (Runner())
        return Runner()(font, color);
    CLogFontChooser chooser(font, color, parent);
    if (chooser.exec() != QDialog::Accepted)
        return false;
    font = chooser.GetLogFont();
    color = chooser.GetColor();
    return true;
}

void SetLogFontChooserRunner(std::function<bool(LOGFONT&, COLORREF&)> runner)
{
    Runner() = std::move(runner);
}
