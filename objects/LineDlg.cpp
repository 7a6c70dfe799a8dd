#include "objects/LineDlg.h"

#include "common/ColorBox.h"
#include "common/DialogData.h"
#include "common/Geometry.h"
#include "objects/KindDlgHelpers.h"
#include "objects/ViewContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace {

std::function<bool(CLineDlgData&)>& Runner()
{
    static std::function<bool(CLineDlgData&)> runner;
    return runner;
}

// The curl's parameters: label, maximum of the slider.
struct CurlParameter {
    const char* label;
    int maximum;
};
constexpr CurlParameter kCurl[3] = {{"角度", 60}, {"高さ", 50}, {"幅", 35}};

int EditValue(const QLineEdit* edit, int previous)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : previous;
}

// A picture of the style for the style list, drawn by a line of that kind.
QIcon StyleIcon(int kind)
{
    QImage image(41, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        CNolLine line;
        line.m_style.m_nKind = kind;
        line.m_style.m_nPenWidth = 1;
        line.m_style.m_nCurlHeight = 6;
        line.m_rcPosition = {3, 9, 38, 9};
        CViewContext context;
        line.Draw(&painter, &context);
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

void SetLineDialogRunner(std::function<bool(CLineDlgData&)> runner) { Runner() = std::move(runner); }

bool RunLineDialog(CLineDlgData& data)
{
    if (Runner())
        return Runner()(data);
    CLineDlg dialog(data, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data = dialog.GetData();
    return true;
}

CLineDlg::SliderEdit CLineDlg::addSlider(QGridLayout* grid, int row, const QString& text, int labelId, int sliderId,
                                         int editId, int maximum, int value)
{
    SliderEdit parts;
    QWidget* parent = grid->parentWidget();
    parts.label = new QLabel(text, parent);
    if (labelId)
        parts.label->setObjectName(QString::number(labelId));
    parts.slider = new QSlider(Qt::Horizontal, parent);
    parts.slider->setObjectName(QString::number(sliderId));
    parts.slider->setRange(0, maximum);
    parts.slider->setValue(value);
    parts.edit = new QLineEdit(QString::number(value), parent);
    parts.edit->setObjectName(QString::number(editId));
    parts.edit->setMaximumWidth(50);
    grid->addWidget(parts.label, row, 0);
    grid->addWidget(parts.slider, row, 1);
    grid->addWidget(parts.edit, row, 2);
    QLineEdit* edit = parts.edit;
    QSlider* slider = parts.slider;
    connect(slider, &QSlider::valueChanged, this, [this, edit](int v) {
        edit->setText(QString::number(v));
        RefreshControls();
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit, slider] {
        bool ok = false;
        const int v = edit->text().toInt(&ok);
        if (ok) {
            const QSignalBlocker block(slider);
            slider->setValue(v);
        }
        UpdatePreview();
    });
    return parts;
}

CLineDlg::CLineDlg(const CLineDlgData& data, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
{
    setWindowTitle(QStringLiteral("ラインオブジェクトの設定"));
    const CLineStyle& s = data.m_style;
    auto* layout = new QGridLayout(this);

    auto* lineGroup = new QGroupBox(QStringLiteral("線の設定"), this);
    auto* lineGrid = new QGridLayout(lineGroup);
    m_pen = new CColorBox(lineGroup);
    m_pen->setObjectName(QStringLiteral("1274"));
    m_pen->setMinimumSize(40, 20);
    m_pen->SetColor(s.m_crPen);
    lineGrid->addWidget(new QLabel(QStringLiteral("線の色"), lineGroup), 0, 0);
    lineGrid->addWidget(m_pen, 0, 1);
    m_penWidth = new QLineEdit(lineGroup);
    m_penWidth->setObjectName(QStringLiteral("1090"));
    m_penWidth->setMaximumWidth(60);
    auto* spin = new CUpDown(m_penWidth, 0, 1000, lineGroup);
    spin->setObjectName(QStringLiteral("1273"));
    lineGrid->addWidget(new QLabel(QStringLiteral("線の太さ"), lineGroup), 1, 0);
    lineGrid->addWidget(m_penWidth, 1, 1);
    lineGrid->addWidget(spin, 1, 2);
    m_kind = new QComboBox(lineGroup);
    m_kind->setObjectName(QStringLiteral("1329"));
    m_kind->setIconSize(QSize(41, 18));
    m_kind->addItem(StyleIcon(CLineStyle::kindStraight), QStringLiteral("普通の直線"));
    m_kind->addItem(StyleIcon(CLineStyle::kindCurly), QStringLiteral("くるくる"));
    m_kind->setCurrentIndex(s.m_nKind == CLineStyle::kindCurly ? 1 : 0);
    lineGrid->addWidget(new QLabel(QStringLiteral("線のスタイル"), lineGroup), 2, 0);
    lineGrid->addWidget(m_kind, 2, 1, 1, 2);
    auto* curlGrid = new QGridLayout;
    lineGrid->addLayout(curlGrid, 3, 0, 1, 3);
    const int curlValues[3] = {s.m_nCurlAngle, s.m_nCurlHeight, s.m_nCurlWidth};
    for (int i = 0; i < 3; ++i)
        m_curl[i] = addSlider(curlGrid, i, QString::fromUtf8(kCurl[i].label), 1053 + i, 1330 + i, 1157 + i,
                              kCurl[i].maximum, curlValues[i]);
    layout->addWidget(lineGroup, 0, 0);

    auto* arrowGroup = new QGroupBox(QStringLiteral("矢印の設定"), this);
    auto* arrowGrid = new QGridLayout(arrowGroup);
    m_arrowStart = new QCheckBox(QStringLiteral("始点"), arrowGroup);
    m_arrowStart->setObjectName(QStringLiteral("1333"));
    m_arrowStart->setChecked(s.m_bArrowStart != 0);
    m_arrowEnd = new QCheckBox(QStringLiteral("終点"), arrowGroup);
    m_arrowEnd->setObjectName(QStringLiteral("1334"));
    m_arrowEnd->setChecked(s.m_bArrowEnd != 0);
    arrowGrid->addWidget(m_arrowStart, 0, 0);
    arrowGrid->addWidget(m_arrowEnd, 0, 1);
    auto* headGrid = new QGridLayout;
    arrowGrid->addLayout(headGrid, 1, 0, 1, 3);
    const char* headLabels[3] = {"角度", "長さ", "太さ"};
    const int headMaximum[3] = {60, 200, 100};
    const int headValues[3] = {s.m_nArrowAngle, s.m_nArrowLength, s.m_nArrowWidth};
    for (int i = 0; i < 3; ++i)
        m_arrow[i] = addSlider(headGrid, i, QString::fromUtf8(headLabels[i]), 0, 1335 + i, 1160 + i, headMaximum[i],
                               headValues[i]);
    m_arrowFilled = new QCheckBox(QStringLiteral("矢印の中を塗りつぶす"), arrowGroup);
    m_arrowFilled->setObjectName(QStringLiteral("1338"));
    m_arrowFilled->setChecked(s.m_bArrowFilled != 0);
    m_arrowLineColor = new QCheckBox(QStringLiteral("線と同じ色"), arrowGroup);
    m_arrowLineColor->setObjectName(QStringLiteral("1339"));
    m_arrowLineColor->setChecked(s.m_bArrowLineColor != 0);
    m_arrowFill = new CColorBox(arrowGroup);
    m_arrowFill->setObjectName(QStringLiteral("1275"));
    m_arrowFill->setMinimumSize(40, 20);
    m_arrowFill->SetColor(s.m_crArrowFill);
    arrowGrid->addWidget(m_arrowFilled, 2, 0, 1, 3);
    arrowGrid->addWidget(m_arrowLineColor, 3, 0, 1, 2);
    arrowGrid->addWidget(m_arrowFill, 3, 2);
    layout->addWidget(arrowGroup, 1, 0);

    m_preview = new CPreviewStatic(this);
    m_preview->setObjectName(QStringLiteral("1006"));
    m_preview->setFixedSize(200, 120);
    layout->addWidget(m_preview, 0, 1, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 2, 0, 1, 2);

    UpdateDialogData(this, false, [this](CDataExchange& dx) { exchange(dx, m_data.m_style); });

    connect(m_penWidth, &QLineEdit::textChanged, this, &CLineDlg::UpdatePreview);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CLineDlg::RefreshControls);
    for (QCheckBox* check : {m_arrowStart, m_arrowEnd, m_arrowFilled, m_arrowLineColor})
        connect(check, &QCheckBox::toggled, this, &CLineDlg::RefreshControls);
    for (CColorBox* box : {m_pen, m_arrowFill})
        connect(box, &CColorBox::colorChanged, this, &CLineDlg::UpdatePreview);
    RefreshControls();
}

CLineDlg::~CLineDlg() = default;

void CLineDlg::exchange(CDataExchange& dx, CLineStyle& s) const
{
    DDX_IntSkipEmpty(&dx, 1090, s.m_nPenWidth);
    // The straight line shows its curl edits empty; an empty edit keeps the value.
    const bool curly = dx.m_bSaveAndValidate ? m_kind->currentIndex() == CLineStyle::kindCurly
                                             : s.m_nKind == CLineStyle::kindCurly;
    if (curly || dx.m_bSaveAndValidate) {
        DDX_IntSkipEmpty(&dx, 1157, s.m_nCurlAngle);
        DDX_IntSkipEmpty(&dx, 1158, s.m_nCurlHeight);
        DDX_IntSkipEmpty(&dx, 1159, s.m_nCurlWidth);
    }
    DDX_IntSkipEmpty(&dx, 1160, s.m_nArrowAngle);
    DDX_IntSkipEmpty(&dx, 1161, s.m_nArrowLength);
    DDX_IntSkipEmpty(&dx, 1162, s.m_nArrowWidth);
}

CLineStyle CLineDlg::ReadControls() const
{
    CLineStyle s = m_data.m_style;
    s.m_crPen = m_pen->GetColor();
    s.m_nPenWidth = EditValue(m_penWidth, s.m_nPenWidth);
    s.m_nKind = std::max(0, m_kind->currentIndex());
    int* curl[3] = {&s.m_nCurlAngle, &s.m_nCurlHeight, &s.m_nCurlWidth};
    int* head[3] = {&s.m_nArrowAngle, &s.m_nArrowLength, &s.m_nArrowWidth};
    for (int i = 0; i < 3; ++i) {
        *curl[i] = EditValue(m_curl[i].edit, *curl[i]);
        *head[i] = EditValue(m_arrow[i].edit, *head[i]);
    }
    s.m_bArrowStart = m_arrowStart->isChecked() ? 1 : 0;
    s.m_bArrowEnd = m_arrowEnd->isChecked() ? 1 : 0;
    s.m_bArrowFilled = m_arrowFilled->isChecked() ? 1 : 0;
    s.m_bArrowLineColor = m_arrowLineColor->isChecked() ? 1 : 0;
    s.m_crArrowFill = m_arrowFill->GetColor();
    return s;
}

void CLineDlg::RefreshControls()
{
    const bool curly = m_kind->currentIndex() == CLineStyle::kindCurly;
    for (int i = 0; i < 3; ++i) {
        SliderEdit& p = m_curl[i];
        if (curly) {
            p.label->setText(QString::fromUtf8(kCurl[i].label));
            if (p.edit->text().isEmpty())
                p.edit->setText(QString::number(p.slider->value()));
        } else {
            p.label->clear();
            p.edit->clear();
        }
        p.label->setEnabled(curly);
        p.slider->setEnabled(curly);
        p.edit->setEnabled(curly);
    }
    const bool arrows = m_arrowStart->isChecked() || m_arrowEnd->isChecked();
    for (SliderEdit& p : m_arrow) {
        p.label->setEnabled(arrows);
        p.slider->setEnabled(arrows);
        p.edit->setEnabled(arrows);
    }
    m_arrowFilled->setEnabled(arrows);
    m_arrowLineColor->setEnabled(arrows);
    m_arrowFill->setEnabled(arrows && !m_arrowLineColor->isChecked());
    UpdatePreview();
}

void CLineDlg::UpdatePreview()
{
    const QRect client = m_preview->contentsRect();
    if (client.isEmpty())
        return;
    QImage image(client.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CNolLine line;
        line.m_style = ReadControls();
        const double zoom = m_data.m_dPreviewZoom > 0 ? m_data.m_dPreviewZoom : 1.0;
        const int margin = 20 + TruncToInt(line.m_style.m_nPenWidth * zoom);
        line.m_rcPosition = {margin, margin, client.width() - margin, client.height() - margin};
        line.SetZoom(zoom);
        CViewContext context;
        context.m_pDC = &painter;
        line.Draw(&painter, &context);
    }
    m_preview->SetImage(image);
}

void CLineDlg::accept()
{
    CLineStyle s = ReadControls();
    s.m_nPenWidth = m_data.m_style.m_nPenWidth;
    s.m_nCurlAngle = m_data.m_style.m_nCurlAngle;
    s.m_nCurlHeight = m_data.m_style.m_nCurlHeight;
    s.m_nCurlWidth = m_data.m_style.m_nCurlWidth;
    s.m_nArrowAngle = m_data.m_style.m_nArrowAngle;
    s.m_nArrowLength = m_data.m_style.m_nArrowLength;
    s.m_nArrowWidth = m_data.m_style.m_nArrowWidth;
    if (!UpdateDialogData(this, true, [this, &s](CDataExchange& dx) { exchange(dx, s); }))
        return;
    m_data.m_style = s;
    QDialog::accept();
}
