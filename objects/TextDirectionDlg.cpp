#include "objects/TextDirectionDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The sample: the text in the dialog's font, turned by its escapement,
// starting at the middle of the area.
class CDirectionSample : public QWidget {
public:
    CDirectionSample(QWidget* parent, const LOGFONT* font)
        : QWidget(parent)
        , m_font(font)
    {
        setMinimumSize(120, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        LOGFONT f = *m_font;
        f.lfHeight = -25;
        QFont font = LogFontToQFont(f);
        painter.setFont(font);
        painter.translate(width() / 2, height() / 2);
        painter.rotate(-m_font->lfEscapement / 10.0);
        const QFontMetrics metrics(font);
        painter.drawText(0, metrics.ascent(), CTextDirDlg::Sample());
    }

private:
    const LOGFONT* m_font;
};

}  // namespace

CTextDirDlg::CTextDirDlg(const LOGFONT& font, QWidget* parent)
    : QDialog(parent)
    , m_font(font)
{
    setWindowTitle(QStringLiteral("テキストの方向"));
    auto* column = new QVBoxLayout(this);
    auto* writing = new QGroupBox(QStringLiteral("書き方"), this);
    auto* writingRow = new QHBoxLayout(writing);
    m_horizontal = new QRadioButton(QStringLiteral("横書き"), writing);
    m_horizontal->setObjectName(QStringLiteral("1025"));
    m_vertical = new QRadioButton(QStringLiteral("縦書き"), writing);
    m_vertical->setObjectName(QStringLiteral("1024"));
    writingRow->addWidget(m_horizontal);
    writingRow->addWidget(m_vertical);
    column->addWidget(writing);

    auto* angles = new QHBoxLayout;
    const struct {
        int id;
        const char* text;
        int tenths;
    } buttons[] = {{1229, "0度", 0}, {1226, "90度", 900}, {1227, "180度", 1800}, {1228, "270度", 2700}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::number(b.id));
        button->setAutoDefault(false);
        const int tenths = b.tenths;
        connect(button, &QPushButton::clicked, this, [this, tenths] { SetEscapement(tenths); });
        angles->addWidget(button);
    }
    column->addLayout(angles);

    m_preview = new CDirectionSample(this, &m_font);
    m_preview->setObjectName(QStringLiteral("1006"));
    column->addWidget(m_preview, 1);

    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(box);

    m_nWriting = IsVerticalFace(m_font) ? 1 : 0;
    (m_nWriting ? m_vertical : m_horizontal)->setChecked(true);
    connect(m_vertical, &QRadioButton::clicked, this, [this] { SetWriting(1); });
    connect(m_horizontal, &QRadioButton::clicked, this, [this] { SetWriting(0); });
}

void CTextDirDlg::SetEscapement(int tenths)
{
    m_font.lfEscapement = tenths;
    m_preview->update();
}

void CTextDirDlg::SetWriting(int vertical)
{
    QString face = GetFaceName(m_font);
    if (vertical && !face.startsWith(u'@'))
        face.prepend(u'@');
    else if (!vertical && face.startsWith(u'@'))
        face.remove(0, 1);
    // SetFaceName keeps the face within 31 bytes.
    SetFaceName(m_font, face);
    m_nWriting = vertical ? 1 : 0;
    (m_nWriting ? m_vertical : m_horizontal)->setChecked(true);
    m_preview->update();
}
